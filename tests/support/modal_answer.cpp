#include "modal_answer.h"

#include <algorithm>
#include <map>

namespace testsupport {
namespace {

thread_local std::map<UINT_PTR, ModalAnswerer*> t_answerers;

std::wstring TextOf(HWND hwnd) {
    wchar_t text[1024] = L"";
    GetWindowTextW(hwnd, text, 1024);
    return text;
}

BOOL CALLBACK CollectBox(HWND hwnd, LPARAM boxes) {
    if (IsWindowVisible(hwnd) && desktop::IsSystemDialog(hwnd)) reinterpret_cast<std::vector<HWND>*>(boxes)->push_back(hwnd);
    return TRUE;
}

AnsweredDialog Describe(HWND box) {
    AnsweredDialog described{TextOf(box), {}};
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = L"";
        GetClassNameW(child, name, 16);
        const std::wstring text = TextOf(child);
        if (std::wstring(name) == L"Static" && !text.empty())
            described.text += (described.text.empty() ? L"" : L"\n") + text;
    }
    return described;
}

}  // namespace

ModalAnswerer::ModalAnswerer(int answer, std::wstring title, std::wstring text)
    : ModalAnswerer(answer, [title, text](const AnsweredDialog& box) {
          return box.title == title && (text.empty() || box.text == text);
      }) {}

ModalAnswerer::ModalAnswerer(int answer, Predicate isTheBox) : m_answer(answer), m_isTheBox(std::move(isTheBox)) {
    m_timer = SetTimer(nullptr, 0, 20, OnTimer);
    t_answerers[m_timer] = this;
}

ModalAnswerer::~ModalAnswerer() {
    KillTimer(nullptr, m_timer);
    t_answerers.erase(m_timer);
}

void CALLBACK ModalAnswerer::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = t_answerers.find(id);
    if (it != t_answerers.end()) it->second->AnswerOpenBoxes();
}

void ModalAnswerer::AnswerOpenBoxes() {
    std::vector<HWND> boxes;
    EnumThreadWindows(GetCurrentThreadId(), CollectBox, reinterpret_cast<LPARAM>(&boxes));
    for (HWND box : boxes) {
        if (std::find(m_seen.begin(), m_seen.end(), box) != m_seen.end()) continue;
        const AnsweredDialog described = Describe(box);
        if (!m_isTheBox(described)) continue;  // looked at again on the next tick
        m_seen.push_back(box);
        m_answered.push_back(described);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(m_answer, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, m_answer)));
    }
}

}  // namespace testsupport
