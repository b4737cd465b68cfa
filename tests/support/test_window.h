// A plain window for hosting controls in tests: shown, in the active top-level window, with
// the focus. It is a child filling the client area of one top-level frame that the program
// keeps (so that tests need not wait for Wine to take a top-level window off the display).
#pragma once
#include <windows.h>

#include <functional>

namespace testsupport {

// Registers the common control classes (list view, header, ...) once per process.
void InitCommonControlsOnce();

// One top-level frame for the whole program, shown and active, with its top-left corner at
// (x, y) and resized to the client size asked for on each call. Under Wine without a window
// manager, hiding or destroying a shown top-level window waits about two seconds for the X
// server; a test's windows made as children of this frame (WS_CHILD) go away at once.
HWND SharedTestFrame(int clientWidth, int clientHeight, int x = 40, int y = 40);

class TestWindow {
public:
    // Optional handler: returns true when it handled the message and set *result.
    using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT* result)>;

    // A window of the given size; the frame's top-left corner is put at (x, y) on the screen.
    // Its class has CS_DBLCLKS.
    explicit TestWindow(int clientWidth = 480, int clientHeight = 320, int x = 40, int y = 40);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Hwnd() const { return m_hwnd; }
    // Called for every message before DefWindowProc (for example to answer WM_NOTIFY).
    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    // Creates a child control of a window class ("Edit", WC_LISTVIEWW ...) with an ID.
    HWND CreateChild(const wchar_t* windowClass, int id, const RECT& rect, DWORD style,
                     DWORD exStyle = 0, const wchar_t* text = L"") const;

    // The window procedure's body: the handler of the window's object, then DefWindowProc.
    static LRESULT Dispatch(HWND, UINT, WPARAM, LPARAM);

private:
    HWND m_hwnd = nullptr;
    Handler m_handler;
};

}  // namespace testsupport
