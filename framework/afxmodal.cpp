// The modal message loop and the pre-translation walk that lets a window and its parents
// see keyboard and mouse messages before they are dispatched.
#include "afxwin.h"

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;  // the window may be gone now
        if (hWnd == hWndStop) break;
    }
    return FALSE;
}

BOOL CWnd::ContinueModal() { return m_bContinueModal && !AfxHasPendingException(); }

void CWnd::EndModalLoop(int nResult) {
    m_nModalResult = nResult;
    m_bContinueModal = FALSE;
    if (m_hWnd) ::PostMessageW(m_hWnd, WM_NULL, 0, 0);  // wakes the loop if it waits
}

int CWnd::RunModalLoop() {
    HWND hWndSelf = m_hWnd;
    MSG msg;
    while (ContinueModal()) {
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));  // leave WM_QUIT for the outer loop
            break;
        }
        if (!WalkPreTranslateTree(hWndSelf, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) DeleteTempMap();  // idle
        if (!::IsWindow(hWndSelf)) break;
    }
    m_bContinueModal = FALSE;
    return m_nModalResult;
}
