// CWnd's handle maps and the wrappers that are more than one call.
#include "afxwin.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

// Permanent map: windows attached to objects, for all threads.
std::mutex g_permanentLock;
std::map<HWND, CWnd*>& PermanentMap() {
    static std::map<HWND, CWnd*> map;
    return map;
}

// Temporary map: wrappers made by FromHandle, per thread.
thread_local std::map<HWND, std::unique_ptr<CWnd>> t_tempMap;

}  // namespace

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

// An object that goes before its window gives the window its original procedure back, so
// that the window keeps working without it.
CWnd::~CWnd() {
    if (!m_hWnd) return;
    if (m_pfnSuper && FromHandlePermanent(m_hWnd) == this &&
        ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&AfxWndProc))
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    std::lock_guard<std::mutex> lock(g_permanentLock);
    auto it = PermanentMap().find(hWnd);
    return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandleTemp(HWND hWnd, CWnd* (*pfnNew)(), bool (*pfnIsA)(CWnd*)) {
    if (!hWnd) return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) {
        if (pfnIsA(pWnd)) return pWnd;
    }
    std::unique_ptr<CWnd>& slot = t_tempMap[hWnd];
    if (!slot || !pfnIsA(slot.get())) {
        if (slot) slot->m_hWnd = nullptr;
        slot.reset(pfnNew());
        slot->m_hWnd = hWnd;  // temporary wrappers stay out of the permanent map
    }
    return slot.get();
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    return FromHandleTemp(hWnd, []() { return new CWnd; }, [](CWnd*) { return true; });
}

void CWnd::DeleteTempMap() {
    for (auto& entry : t_tempMap) entry.second->m_hWnd = nullptr;
    t_tempMap.clear();
}

BOOL CWnd::Attach(HWND hWndNew) {
    if (!hWndNew || m_hWnd) return FALSE;
    std::lock_guard<std::mutex> lock(g_permanentLock);
    CWnd*& slot = PermanentMap()[hWndNew];
    if (slot) return FALSE;  // one object per window
    slot = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd) {
        std::lock_guard<std::mutex> lock(g_permanentLock);
        auto it = PermanentMap().find(hWnd);
        if (it != PermanentMap().end() && it->second == this) PermanentMap().erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}

namespace {

// Changes the bits of a style word (GWL_STYLE or GWL_EXSTYLE); with nFlags, the frame is
// told with SetWindowPos. FALSE when nothing changed.
BOOL ModifyStyleWord(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, nIndex));
    const DWORD dwNew = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNew) return FALSE;
    ::SetWindowLongW(hWnd, nIndex, static_cast<LONG>(dwNew));
    if (nFlags) ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleWord(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleWord(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

void CWnd::GetWindowText(CString& rString) const {
    const int nLength = ::GetWindowTextLengthW(m_hWnd);
    wchar_t* pBuffer = rString.GetBuffer(nLength);
    ::GetWindowTextW(m_hWnd, pBuffer, nLength + 1);
    rString.ReleaseBuffer();
}
