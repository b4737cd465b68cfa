#include "test_window.h"

#include <commctrl.h>

#include "user_input.h"

namespace testsupport {
namespace {

const wchar_t kClassName[] = L"TestSupportWindow";

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void RegisterClassOnce() {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = TestWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
}

}  // namespace

void InitCommonControlsOnce() {
    static const bool done = [] {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        return InitCommonControlsEx(&init) != FALSE;
    }();
    (void)done;
}

HWND SharedTestFrame(int clientWidth, int clientHeight, int x, int y) {
    InitCommonControlsOnce();
    RegisterClassOnce();
    static HWND frame = nullptr;
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT rc{0, 0, clientWidth, clientHeight};
    AdjustWindowRect(&rc, style, FALSE);
    if (!frame) {
        frame = CreateWindowExW(0, kClassName, L"test", style, x, y, rc.right - rc.left,
                                rc.bottom - rc.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(frame, SW_SHOW);
    } else {
        SetWindowPos(frame, nullptr, x, y, rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetForegroundWindow(frame);
    SetActiveWindow(frame);
    return frame;
}

TestWindow::TestWindow(int clientWidth, int clientHeight, int x, int y) {
    const HWND frame = SharedTestFrame(clientWidth, clientHeight, x, y);
    m_hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0,
                             clientWidth, clientHeight, frame, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(m_hwnd, SW_SHOW);
    SetFocus(m_hwnd);
    UpdateWindow(m_hwnd);
    PumpMessages();
}

TestWindow::~TestWindow() {
    if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
    PumpMessages();
}

HWND TestWindow::CreateChild(const wchar_t* windowClass, int id, const RECT& rect, DWORD style,
                             DWORD exStyle, const wchar_t* text) const {
    return CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, m_hwnd,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

LRESULT TestWindow::Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    LRESULT result = 0;
    if (self && self->m_handler && self->m_handler(hwnd, message, wParam, lParam, &result)) return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

namespace {

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return TestWindow::Dispatch(hwnd, message, wParam, lParam);
}

}  // namespace

}  // namespace testsupport
