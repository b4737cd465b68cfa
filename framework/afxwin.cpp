// CWnd's handle maps and the wrappers that are more than one call.
#include "afxwin.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Permanent map: windows attached to objects, for all threads.
std::mutex g_permanentLock;
std::map<HWND, CWnd*>& PermanentMap() {
    static std::map<HWND, CWnd*> map;
    return map;
}

// Temporary map: wrappers made by FromHandle, per thread. A window may have wrappers of
// several types (FromHandleAs); each lives until DeleteTempMap, so that no pointer handed
// out before dangles.
thread_local std::map<HWND, std::vector<std::unique_ptr<CWnd>>> t_tempMap;

}  // namespace

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

// An object that goes before its window lets go of it (Detach gives the window its original
// procedure back), so that the window keeps working without it.
CWnd::~CWnd() {
    Detach();
    EnableDynamicLayout(FALSE);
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
    std::vector<std::unique_ptr<CWnd>>& wrappers = t_tempMap[hWnd];
    for (const std::unique_ptr<CWnd>& pWrapper : wrappers)
        if (pfnIsA(pWrapper.get())) return pWrapper.get();
    wrappers.emplace_back(pfnNew());
    wrappers.back()->m_hWnd = hWnd;  // temporary wrappers stay out of the permanent map
    return wrappers.back().get();
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    return FromHandleTemp(hWnd, []() { return new CWnd; }, [](CWnd*) { return true; });
}

void CWnd::DeleteTempMap() {
    for (auto& entry : t_tempMap)
        for (std::unique_ptr<CWnd>& pWrapper : entry.second) pWrapper->m_hWnd = nullptr;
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
        bool bAttached = false;
        {
            std::lock_guard<std::mutex> lock(g_permanentLock);
            auto it = PermanentMap().find(hWnd);
            if (it != PermanentMap().end() && it->second == this) {
                PermanentMap().erase(it);
                bAttached = true;
            }
        }
        // Unless another procedure was put in front of ours since, the window gets its
        // original one back.
        if (bAttached && m_pfnSuper &&
            ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&AfxWndProc))
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    }
    m_pfnSuper = nullptr;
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

namespace {

void WindowTextOf(HWND hWnd, CString& rString) {
    const int nLength = ::GetWindowTextLengthW(hWnd);
    wchar_t* pBuffer = rString.GetBuffer(nLength);
    ::GetWindowTextW(hWnd, pBuffer, nLength + 1);
    rString.ReleaseBuffer();
}

}  // namespace

void CWnd::GetWindowText(CString& rString) const { WindowTextOf(m_hWnd, rString); }

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    rString.Empty();
    if (HWND hWndItem = ::GetDlgItem(m_hWnd, nID)) WindowTextOf(hWndItem, rString);
    return rString.GetLength();
}
