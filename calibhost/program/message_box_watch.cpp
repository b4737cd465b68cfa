#include "message_box_watch.h"

#include <algorithm>

namespace calibhost {
namespace {

thread_local MessageBoxWatch* t_pWatch = nullptr;

std::wstring WindowText(HWND hWnd) {
    wchar_t buffer[1024] = L"";
    ::GetWindowTextW(hWnd, buffer, static_cast<int>(sizeof buffer / sizeof buffer[0]));
    return buffer;
}

// The message box's text is the non-empty text of its static controls.
BOOL CALLBACK CollectStaticText(HWND hChild, LPARAM lParam) {
    wchar_t className[32] = L"";
    ::GetClassNameW(hChild, className, 32);
    if (_wcsicmp(className, L"Static") == 0) {
        const std::wstring text = WindowText(hChild);
        auto& out = *reinterpret_cast<std::wstring*>(lParam);
        if (!text.empty()) out += out.empty() ? text : L"\n" + text;
    }
    return TRUE;
}

}  // namespace

MessageBoxWatch::MessageBoxWatch()
    : m_hook(::SetWindowsHookExW(WH_CBT, &CbtProc, nullptr, ::GetCurrentThreadId())) {
    t_pWatch = this;
}

MessageBoxWatch::~MessageBoxWatch() {
    if (m_hook) ::UnhookWindowsHookEx(m_hook);
    t_pWatch = nullptr;
}

// On the activation of a dialog-class window (a message box is one) records its texts and
// posts the OK button's click, which ends it.
LRESULT CALLBACK MessageBoxWatch::CbtProc(int code, WPARAM wParam, LPARAM lParam) {
    MessageBoxWatch* self = t_pWatch;
    if (code == HCBT_ACTIVATE && self) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        wchar_t className[32] = L"";
        ::GetClassNameW(hWnd, className, 32);
        const bool isDialog = wcscmp(className, L"#32770") == 0;
        if (isDialog && std::find(self->m_answered.begin(), self->m_answered.end(), hWnd) == self->m_answered.end()) {
            ShownMessageBox box;
            box.caption = WindowText(hWnd);
            ::EnumChildWindows(hWnd, &CollectStaticText, reinterpret_cast<LPARAM>(&box.text));
            box.topmost = (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            self->m_shown.push_back(box);
            self->m_answered.push_back(hWnd);
            ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace calibhost
