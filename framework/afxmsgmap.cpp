// Message-map dispatch: plain messages, WM_COMMAND and WM_NOTIFY, and the reflection of a
// control's own notifications back to the control before its parent handles them.
#include "afxctrl.h"
#include "afxgdi.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY s_entries[] = {{0, 0, 0, 0, AfxSig_end, AfxHandler()}};
    static const AFX_MSGMAP s_map = {nullptr, &s_entries[0]};
    return &s_map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

const AFX_MSGMAP_ENTRY* CWnd::FindEntry(UINT nMessage, UINT nCode, UINT nID) const {
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nSig != AfxSig_end; ++p) {
            if (p->nMessage == nMessage && p->nCode == nCode && nID >= p->nID && nID <= p->nLastID) return p;
        }
    }
    return nullptr;
}

namespace {
// Signed client or screen coordinates packed into an LPARAM.
CPoint PointOf(LPARAM lParam) { return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))); }
}  // namespace

LRESULT CWnd::DispatchEntry(const AFX_MSGMAP_ENTRY& entry, WPARAM wParam, LPARAM lParam) {
    const AfxHandler& h = entry.pfn;
    switch (entry.nSig) {
    case AfxSig_vv:
        (this->*h.pfn_vv)();
        return 0;
    case AfxSig_iC:
        return (this->*h.pfn_iC)(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case AfxSig_vW:
        (this->*h.pfn_vW)(FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    case AfxSig_vwww:
        (this->*h.pfn_vwww)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case AfxSig_vwii:
        (this->*h.pfn_vwii)(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        return 0;
    case AfxSig_vwwS:
        (this->*h.pfn_vwwS)(LOWORD(wParam), HIWORD(wParam), FromHandleAs<CScrollBar>(reinterpret_cast<HWND>(lParam)));
        return 0;
    case AfxSig_vWp:
        (this->*h.pfn_vWp)(FromHandle(reinterpret_cast<HWND>(wParam)), PointOf(lParam));
        return 0;
    case AfxSig_vwp:
        (this->*h.pfn_vwp)(static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    case AfxSig_bwsp:
        return (this->*h.pfn_bwsp)(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), PointOf(lParam));
    case AfxSig_vw:
        (this->*h.pfn_vw)(static_cast<UINT_PTR>(wParam));
        return 0;
    case AfxSig_uv:
        return (this->*h.pfn_uv)();
    case AfxSig_bWww:
        return (this->*h.pfn_bWww)(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
    case AfxSig_bv:
        return (this->*h.pfn_bv)();
    case AfxSig_lwl:
        return (this->*h.pfn_lwl)(wParam, lParam);
    case AfxSig_bD: {
        CDC dc(reinterpret_cast<HDC>(wParam));
        return (this->*h.pfn_bD)(&dc);
    }
    case AfxSig_vWl:
        (this->*h.pfn_vW)(FromHandle(reinterpret_cast<HWND>(lParam)));
        return 0;
    default:
        return 0;
    }
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        LRESULT lResult = 0;
        if (!OnNotify(wParam, lParam, &lResult)) return FALSE;
        *pResult = lResult;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindEntry(message, 0, 0);
    if (!pEntry) return FALSE;
    *pResult = DispatchEntry(*pEntry, wParam, lParam);  // the object may be gone now
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (hWndCtrl && ReflectLastMsg(hWndCtrl)) return TRUE;
    // Accelerators (code 1) reach the same handlers as menu commands (code 0).
    const AFX_MSGMAP_ENTRY* pEntry = FindEntry(WM_COMMAND, hWndCtrl ? nCode : 0, nID);
    if (!pEntry || pEntry->nSig != AfxSigCmd_v) return FALSE;
    (this->*pEntry->pfn.pfn_vv)();
    return TRUE;
}

BOOL CWnd::DispatchNotify(UINT nMessage, NMHDR* pNMHDR, LRESULT* pResult) {
    const UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    const UINT nCode = pNMHDR->code;
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->nSig != AfxSig_end; ++p) {
            if (p->nMessage != nMessage || p->nCode != nCode) continue;
            if (nMessage == WM_NOTIFY && (nID < p->nID || nID > p->nLastID)) continue;
            switch (p->nSig) {
            case AfxSigNotify_v:
                (this->*p->pfn.pfn_vN)(pNMHDR, pResult);
                return TRUE;
            case AfxSigNotify_b:
                if ((this->*p->pfn.pfn_bN)(pNMHDR, pResult)) return TRUE;
                break;
            case AfxSigNotify_EX:
                if ((this->*p->pfn.pfn_bwN)(nID, pNMHDR, pResult)) return TRUE;
                break;
            default:
                break;
            }
        }
    }
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR->hwndFrom && ReflectLastMsg(pNMHDR->hwndFrom, pResult)) return TRUE;
    return DispatchNotify(WM_NOTIFY, pNMHDR, pResult);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    CWnd* pChild = FromHandlePermanent(hWndChild);
    if (!pChild) return FALSE;
    const MSG* pMsg = GetCurrentMessage();
    return pChild->OnChildNotify(pMsg->message, pMsg->wParam, pMsg->lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_NOTIFY) {
        LRESULT lTemp = 0;
        return DispatchNotify(WM_NOTIFY + WM_REFLECT_BASE, reinterpret_cast<NMHDR*>(lParam), pResult ? pResult : &lTemp);
    }
    if (message == WM_COMMAND) {
        const AFX_MSGMAP_ENTRY* pEntry = FindEntry(WM_COMMAND + WM_REFLECT_BASE, HIWORD(wParam), 0);
        if (!pEntry || pEntry->nSig != AfxSigCmd_v) return FALSE;
        (this->*pEntry->pfn.pfn_vv)();
        if (pResult) *pResult = 0;
        return TRUE;
    }
    return FALSE;
}
