#include "modal_answer.h"

#include <algorithm>

namespace testsupport {
namespace {

ModalAnswerer* g_current = nullptr;

std::wstring TextOf(HWND hwnd) {
    wchar_t text[1024] = L"";
    GetWindowTextW(hwnd, text, 1024);
    return text;
}

bool IsDialogWindow(HWND hwnd) {
    wchar_t name[16] = L"";
    GetClassNameW(hwnd, name, 16);
    return std::wstring(name) == L"#32770" && IsWindowVisible(hwnd);
}

BOOL CALLBACK CollectDialog(HWND hwnd, LPARAM dialogs) {
    if (IsDialogWindow(hwnd)) reinterpret_cast<std::vector<HWND>*>(dialogs)->push_back(hwnd);
    return TRUE;
}

}  // namespace

ModalAnswerer::ModalAnswerer(int answer) : m_answer(answer) {
    g_current = this;
    m_timer = SetTimer(nullptr, 0, 20, OnTimer);
}

ModalAnswerer::~ModalAnswerer() {
    KillTimer(nullptr, m_timer);
    if (g_current == this) g_current = nullptr;
}

void CALLBACK ModalAnswerer::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_current) g_current->AnswerOpenDialogs();
}

void ModalAnswerer::AnswerOpenDialogs() {
    std::vector<HWND> dialogs;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    for (HWND dialog : dialogs) {
        if (std::find(m_seen.begin(), m_seen.end(), dialog) != m_seen.end()) continue;
        m_seen.push_back(dialog);
        AnsweredDialog answered{TextOf(dialog), {}};
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t name[16] = L"";
            GetClassNameW(child, name, 16);
            const std::wstring text = TextOf(child);
            if (std::wstring(name) == L"Static" && !text.empty())
                answered.text += (answered.text.empty() ? L"" : L"\n") + text;
        }
        m_answered.push_back(answered);
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(m_answer, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, m_answer)));
    }
}

}  // namespace testsupport
