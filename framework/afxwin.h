// CWnd: the framework's object for a window. A window created through Create/CreateEx, or an
// existing window taken over with SubclassWindow, has its messages routed through the
// framework's window procedure to the object's message map, under the module state that was
// current when the object took the window. Unhandled messages go to the window's original
// procedure (Default / DefWindowProc). The handle maps find the object of a handle.
#pragma once
#include <exception>

#include "afxmsg.h"
#include "afxobj.h"
#include "afxstate.h"
#include "afxstr.h"

class CDataExchange;
class CMFCDynamicLayout;

// The object that owns a message map. Windows are the only message targets here.
class AFX_API CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    virtual const AFX_MSGMAP* GetMessageMap() const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};

class AFX_API CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd() noexcept = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // --- handle maps ---
    // The object of a window: the permanent one if the window is attached to an object,
    // otherwise a temporary wrapper owned by the framework (null for a null handle).
    // Temporary wrappers live until the calling thread's message loop is idle.
    static CWnd* FromHandle(HWND hWnd);
    // The permanent object of a window, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Deletes the calling thread's temporary wrappers.
    static void DeleteTempMap();

    BOOL Attach(HWND hWndNew);
    // Lets go of the window; a window whose messages were routed here gets its original
    // procedure back, unless another procedure was put in front of ours since.
    HWND Detach();
    HWND GetSafeHwnd() const noexcept { return m_hWnd; }
    // The handle of a window object that may be null.
    static HWND SafeHwnd(const CWnd* pWnd) noexcept { return pWnd ? pWnd->m_hWnd : nullptr; }
    operator HWND() const noexcept { return GetSafeHwnd(); }

    // --- creating and taking over windows ---
    // Creates a child (or, without a parent, a top-level) window of a registered class; a
    // null class name means the framework's own plain window class.
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID);
    BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x, int y,
                          int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    // Routes an existing window's messages through this object (PreSubclassWindow first).
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Gives the window its original procedure back and detaches it.
    HWND UnsubclassWindow();

    // --- data exchange (afxdd.h) ---
    // Runs DoDataExchange: FALSE puts the variables into the controls, TRUE reads and checks
    // the controls. FALSE when a check failed (the user was told; CUserException); other
    // exceptions, such as a control that does not exist, go on to the caller.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // --- dynamic layout (afxlayout.h) ---
    // The layout that moves and sizes the children on WM_SIZE, or null.
    CMFCDynamicLayout* GetDynamicLayout() const { return m_pDynamicLayout; }
    BOOL IsDynamicLayoutEnabled() const { return m_pDynamicLayout != nullptr; }
    // TRUE gives the window an empty layout for its present size (one it has is kept); FALSE
    // removes the layout.
    void EnableDynamicLayout(BOOL bEnable = TRUE);
    // Reads the layout resource of this name (type "AFX_DIALOG_LAYOUT") for the window's
    // children in their order. TRUE when it was read or there is none; FALSE when it cannot
    // be read (the window is left without a layout).
    BOOL LoadDynamicLayoutResource(LPCWSTR lpszResourceName);

    // --- overridables ---
    // Moves data between the controls and the variables (DDX_ functions); nothing here.
    virtual void DoDataExchange(CDataExchange* pDX);
    // Adjusts the creation parameters; FALSE cancels the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called by SubclassWindow once the window is attached and before its messages are
    // routed here (windows made by Create/CreateEx have PreCreateWindow instead).
    virtual void PreSubclassWindow();
    // Keyboard and mouse messages of the message loops pass here first, for this window and
    // each of its parents; TRUE means the message was handled and is not dispatched.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Called after the window's last message; the object may delete itself here.
    virtual void PostNcDestroy();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A message this window sent to its parent, handed back: TRUE when handled here.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // The current message passed to the original procedure.
    LRESULT Default();
    // Offers the current message to the permanent object of hWndChild (its reflected
    // handlers); TRUE when the child handled it.
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    // Offers the message to this window's reflected handlers (WM_REFLECT_BASE + message).
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The message being processed on the calling thread.
    static const MSG* GetCurrentMessage();

    // --- modal loop ---
    // Runs a message loop while ContinueModal; each message is first offered to the
    // PreTranslateMessage of the window it is for and of that window's parents. The caller
    // arms the loop (m_bContinueModal TRUE) before anything that may end it runs, so that an
    // EndModalLoop called early (from OnInitDialog) is kept; an ended loop returns at once.
    int RunModalLoop();
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);
    // PreTranslateMessage of pMsg's window and its parents, up to hWndStop (or the top).
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    // --- thin wrappers (one call each) ---
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void SetDlgItemText(int nID, LPCWSTR lpszString) { ::SetDlgItemTextW(m_hWnd, nID, lpszString); }
    // The text of a child control, whatever its length; returns that length.
    int GetDlgItemText(int nID, CString& rString) const;
    int GetDlgItemText(int nID, LPWSTR lpStr, int nMaxCount) const {
        return static_cast<int>(::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount));
    }
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
    }
    // The window's big (ICON_BIG) or small icon; returns the one it replaced.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon) {
        return reinterpret_cast<HICON>(
            SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
    }
    HICON GetIcon(BOOL bBigIcon) const {
        return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL));
    }
    // Stops drawing in this window until UnlockWindowUpdate; one window at a time in the
    // system can be locked, so FALSE when another one is.
    BOOL LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
    void UnlockWindowUpdate() { ::LockWindowUpdate(nullptr); }
    CWnd* SetFocus() const { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    void SetWindowText(LPCWSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE) {
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
    }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
        return ::SetWindowPos(m_hWnd, SafeHwnd(pWndInsertAfter), x, y, cx, cy, nFlags);
    }
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    void SetFont(HFONT hFont, BOOL bRedraw = TRUE) {
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), bRedraw);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse) { return ::SetTimer(m_hWnd, nIDEvent, nElapse, nullptr); }

    // --- scroll bars, mouse capture, placement; default handlers of erasing, the middle
    // --- button and capture changes (afxwinscroll.cpp) ---
    // nBar: SB_HORZ, SB_VERT or SB_BOTH (ShowScrollBar) of the window's own scroll bars.
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) {
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
    }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
    int GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
    // Fills the members that nMask names (SIF_TRACKPOS: the 32-bit position of a dragged thumb).
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE) {
        lpScrollInfo->cbSize = sizeof(SCROLLINFO);
        return ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    }
    // Whether the window's style shows the scroll bar (WS_HSCROLL for SB_HORZ, WS_VSCROLL for SB_VERT).
    BOOL IsScrollBarShown(int nBar) const;
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    static BOOL ReleaseCapture() { return ::ReleaseCapture(); }
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);

public:
    HWND m_hWnd = nullptr;

protected:
    // Default handlers: the original procedure's behaviour. Derived classes put their own in
    // their message maps and call these for the base behaviour.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    // Original processing, then the object lets go of the handle and of its dynamic layout,
    // and PostNcDestroy runs.
    afx_msg void OnNcDestroy();
    afx_msg void OnPaint();
    afx_msg void OnClose();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg UINT OnGetDlgCode();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);

    // Typed temporary wrapper of a handle: the permanent object if it is a T, else a
    // temporary T (for thin wrappers such as a list view's header control). Wrappers of
    // other types handed out for the same window stay valid.
    template <class T>
    static T* FromHandleAs(HWND hWnd);
    static CWnd* FromHandleTemp(HWND hWnd, CWnd* (*pfnNew)(), bool (*pfnIsA)(CWnd*));

    // Looks up (message, code, id) in the map chain; null when no entry.
    const AFX_MSGMAP_ENTRY* FindEntry(UINT nMessage, UINT nCode, UINT nID) const;
    // Calls a plain-message entry with the unpacked arguments and returns the result.
    LRESULT DispatchEntry(const AFX_MSGMAP_ENTRY& entry, WPARAM wParam, LPARAM lParam);
    // Calls WM_NOTIFY entries for (message, code, id): TRUE when one handled it.
    BOOL DispatchNotify(UINT nMessage, NMHDR* pNMHDR, LRESULT* pResult);

    WNDPROC m_pfnSuper = nullptr;                  // original procedure, called by Default
    AFX_MODULE_STATE* m_pModuleState = nullptr;    // module state the window runs under
    int m_nModalResult = 0;
    BOOL m_bContinueModal = FALSE;
    CMFCDynamicLayout* m_pDynamicLayout = nullptr;  // owned

    friend class CMFCDynamicLayout;
    friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    friend LRESULT CALLBACK AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

template <class T>
T* CWnd::FromHandleAs(HWND hWnd) {
    return static_cast<T*>(FromHandleTemp(
        hWnd, []() -> CWnd* { return new T; }, [](CWnd* p) { return dynamic_cast<T*>(p) != nullptr; }));
}

// The framework's window procedure: finds the object of the window and calls WindowProc
// under the object's module state.
AFX_API LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
AFX_API LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// An exception thrown by a handler cannot travel through the system's window code, so the
// window procedure keeps it and answers the message with 0 (WM_CREATE: -1); the framework's
// own calls (creation, the modal loop) throw it again when control is back in C++ code.
AFX_API void AfxRethrowPendingException();
AFX_API BOOL AfxHasPendingException();
