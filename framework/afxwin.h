// CWnd: the framework's object for a window handle, with the handle maps that find the
// object of a handle.
#pragma once
#include "afxstate.h"
#include "afxstr.h"

class AFX_API CWnd {
public:
    CWnd() noexcept = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The object of a window: the permanent one if the window is attached to an object,
    // otherwise a temporary wrapper owned by the framework (null for a null handle).
    static CWnd* FromHandle(HWND hWnd);
    // The permanent object of a window, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Deletes the calling thread's temporary wrappers.
    static void DeleteTempMap();

    BOOL Attach(HWND hWndNew);
    HWND Detach();
    HWND GetSafeHwnd() const noexcept { return this ? m_hWnd : nullptr; }
    operator HWND() const noexcept { return GetSafeHwnd(); }

    HWND m_hWnd = nullptr;
};
