// The framework's window procedure, window creation through a creation hook, subclassing,
// and the default processing of messages.
#include <algorithm>
#include <exception>

#include "afximpl.h"
#include "afxlayout.h"

namespace {

// The message being processed on this thread, for Default().
thread_local MSG t_lastMsg = {};
// The object that the next window created on this thread belongs to.
thread_local CWnd* t_pWndInit = nullptr;
// The first exception thrown by a handler and not yet thrown again.
thread_local std::exception_ptr t_pendingException;
// Framework calls in progress on this thread that throw such an exception again.
thread_local int t_nRethrowingCalls = 0;

// Makes a message the thread's current one for the length of its processing.
class CurrentMessageScope {
public:
    CurrentMessageScope(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) : m_saved(t_lastMsg) {
        t_lastMsg.hwnd = hWnd;
        t_lastMsg.message = nMsg;
        t_lastMsg.wParam = wParam;
        t_lastMsg.lParam = lParam;
    }
    ~CurrentMessageScope() { t_lastMsg = m_saved; }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    MSG m_saved;
};

// The framework's plain window class: a window whose behaviour is all in its message map.
const wchar_t kPlainWndClass[] = L"CalibFxWnd";

void RegisterPlainClass() {
    static const ATOM s_atom = [] {
        WNDCLASSW wc = {};
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kPlainWndClass;
        return ::RegisterClassW(&wc);
    }();
    (void)s_atom;
}

}  // namespace

// Binds the first window created after CreateEx armed it to the waiting object, before the
// window sees its first message, and routes the window through AfxWndProc.
LRESULT CALLBACK AfxCbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_CREATEWND && t_pWndInit) {
        CWnd* pWnd = t_pWndInit;
        t_pWndInit = nullptr;
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        if (pWnd->Attach(hWnd)) {
            pWnd->m_pModuleState = AfxGetModuleState();
            auto pfnOld = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
            if (pfnOld != &AfxWndProc) pWnd->m_pfnSuper = pfnOld;
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

AfxCreationHook::AfxCreationHook(CWnd* pWnd)
    : m_pSaved(t_pWndInit), m_hHook(::SetWindowsHookExW(WH_CBT, &AfxCbtFilterHook, nullptr, ::GetCurrentThreadId())) {
    t_pWndInit = pWnd;
}

AfxCreationHook::~AfxCreationHook() {
    t_pWndInit = m_pSaved;
    if (m_hHook) ::UnhookWindowsHookEx(m_hHook);
}


// A window still routed here after its object went (another procedure was put in front of
// ours, so the object could not hand the original back) gets its class's procedure.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd) return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
    const auto pfnClass = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(hWnd, GCLP_WNDPROC));
    if (pfnClass && pfnClass != &AfxWndProc) return ::CallWindowProcW(pfnClass, hWnd, nMsg, wParam, lParam);
    return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    AFX_MAINTAIN_STATE2 state(pWnd->m_pModuleState ? pWnd->m_pModuleState : AfxGetModuleState());
    CurrentMessageScope current(hWnd, nMsg, wParam, lParam);
    try {
        return pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (...) {
        AfxKeepPendingException(std::current_exception());
        // Creation stops: WM_NCCREATE fails with FALSE, WM_CREATE with -1.
        return nMsg == WM_CREATE ? -1 : 0;
    }
}

void AfxKeepPendingException(std::exception_ptr pException) {
    if (!t_pendingException) t_pendingException = pException;
}

void AfxRethrowPendingException() {
    if (!t_pendingException) return;
    std::exception_ptr pending = t_pendingException;
    t_pendingException = nullptr;
    std::rethrow_exception(pending);
}

BOOL AfxHasPendingException() { return t_pendingException ? TRUE : FALSE; }

AfxRethrowingCall::AfxRethrowingCall() {
    if (t_nRethrowingCalls++ == 0) t_pendingException = nullptr;  // left over: nobody throws it now
}

AfxRethrowingCall::~AfxRethrowingCall() { --t_nRethrowingCalls; }

const MSG* CWnd::GetCurrentMessage() { return &t_lastMsg; }

LRESULT CWnd::Default() { return DefWindowProc(t_lastMsg.message, t_lastMsg.wParam, t_lastMsg.lParam); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// The dynamic layout places the children before the window's own WM_SIZE handler runs, and
// keeps the window from being made smaller than it was when the layout was made.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE && m_pDynamicLayout && wParam != SIZE_MINIMIZED) m_pDynamicLayout->Adjust();
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
    if (message == WM_GETMINMAXINFO && m_pDynamicLayout) {  // no handler of this message destroys
        auto* pInfo = reinterpret_cast<MINMAXINFO*>(lParam);
        const CSize minSize = m_pDynamicLayout->GetMinSize();
        pInfo->ptMinTrackSize.x = std::max(pInfo->ptMinTrackSize.x, minSize.cx);
        pInfo->ptMinTrackSize.y = std::max(pInfo->ptMinTrackSize.y, minSize.cy);
    }
    return lResult;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) {
        RegisterPlainClass();
        cs.lpszClass = kPlainWndClass;
    }
    return TRUE;
}

void CWnd::PreSubclassWindow() {}
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
void CWnd::PostNcDestroy() {}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | (pParentWnd ? WS_CHILD : 0), rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, SafeHwnd(pParentWnd),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    if (m_hWnd) return FALSE;
    AfxRethrowingCall call;
    CREATESTRUCT cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    HWND hWnd;
    {
        AfxCreationHook hook(this);
        hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                 cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    }
    AfxRethrowPendingException();
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!::IsWindow(hWnd) || !Attach(hWnd)) return FALSE;
    m_pModuleState = AfxGetModuleState();
    PreSubclassWindow();
    auto pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (pfnOld != &AfxWndProc) m_pfnSuper = pfnOld;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND hWndControl = ::GetDlgItem(SafeHwnd(pParent), static_cast<int>(nID));
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    if (!m_hWnd) return nullptr;
    if (m_pfnSuper) ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// --- default handlers: the original procedure's behaviour ---
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() {
    Default();
    Detach();
    EnableDynamicLayout(FALSE);
    PostNcDestroy();  // may delete the object: nothing follows
}
void CWnd::OnPaint() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
