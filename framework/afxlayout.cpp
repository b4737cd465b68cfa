#include "afxlayout.h"

#include <algorithm>
#include <memory>

namespace {

int Ratio(int nRatio) { return std::clamp(nRatio, 0, 100); }
int Share(int nGrowth, int nRatio) { return ::MulDiv(nGrowth, nRatio, 100); }

}  // namespace

CMFCDynamicLayout::MoveSettings CMFCDynamicLayout::MoveHorizontalAndVertical(int nXRatio, int nYRatio) noexcept {
    return {Ratio(nXRatio), Ratio(nYRatio)};
}

CMFCDynamicLayout::SizeSettings CMFCDynamicLayout::SizeHorizontalAndVertical(int nXRatio, int nYRatio) noexcept {
    return {Ratio(nXRatio), Ratio(nYRatio)};
}

CRect CMFCDynamicLayout::ItemRect(const CRect& rcOriginal, MoveSettings move, SizeSettings size,
                                  CSize growth) noexcept {
    const int cx = std::max(0, static_cast<int>(growth.cx));
    const int cy = std::max(0, static_cast<int>(growth.cy));
    // The far edges move by the share of the move and size ratios together, rounded once, so
    // that an item moving down half and growing half ends where one that follows the edge
    // does.
    return CRect(rcOriginal.left + Share(cx, move.m_nXRatio), rcOriginal.top + Share(cy, move.m_nYRatio),
                 rcOriginal.right + Share(cx, move.m_nXRatio + size.m_nXRatio),
                 rcOriginal.bottom + Share(cy, move.m_nYRatio + size.m_nYRatio));
}

BOOL CMFCDynamicLayout::Create(CWnd* pHostWnd) {
    HWND hWndHost = CWnd::SafeHwnd(pHostWnd);
    if (!::IsWindow(hWndHost)) return FALSE;
    m_hWndHost = hWndHost;
    m_items.clear();
    CRect rc;
    ::GetClientRect(hWndHost, &rc);
    m_sizeOriginal = CSize(rc.Width(), rc.Height());
    ::GetWindowRect(hWndHost, &rc);
    m_sizeMinWindow = CSize(rc.Width(), rc.Height());
    return TRUE;
}

CSize CMFCDynamicLayout::Growth() const {
    CRect rc;
    ::GetClientRect(m_hWndHost, &rc);
    return CSize(rc.Width() - m_sizeOriginal.cx, rc.Height() - m_sizeOriginal.cy);
}

CRect CMFCDynamicLayout::ChildRect(HWND hWnd) const {
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(nullptr, m_hWndHost, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// The item's rectangle at no growth: where it stands now, less what the present growth
// gives it, so that an item added to a grown host still keeps its place.
BOOL CMFCDynamicLayout::AddItem(HWND hWnd, MoveSettings move, SizeSettings size) {
    if (!m_hWndHost || !hWnd || ::GetParent(hWnd) != m_hWndHost) return FALSE;
    const CRect rcNow = ChildRect(hWnd);
    const CRect rcGrown = ItemRect(rcNow, move, size, Growth());
    const CRect rcOriginal(2 * rcNow.left - rcGrown.left, 2 * rcNow.top - rcGrown.top, 2 * rcNow.right - rcGrown.right,
                           2 * rcNow.bottom - rcGrown.bottom);
    const Item item{hWnd, rcOriginal, move, size};
    auto it = std::find_if(m_items.begin(), m_items.end(), [hWnd](const Item& i) { return i.hWnd == hWnd; });
    if (it != m_items.end())
        *it = item;
    else
        m_items.push_back(item);
    return TRUE;
}

BOOL CMFCDynamicLayout::AddItem(UINT nID, MoveSettings move, SizeSettings size) {
    return AddItem(::GetDlgItem(m_hWndHost, static_cast<int>(nID)), move, size);
}

BOOL CMFCDynamicLayout::HasItem(HWND hWnd) const {
    return std::any_of(m_items.begin(), m_items.end(), [hWnd](const Item& i) { return i.hWnd == hWnd; });
}

void CMFCDynamicLayout::Adjust() {
    if (!::IsWindow(m_hWndHost) || m_items.empty()) return;
    const CSize growth = Growth();
    HDWP hDwp = ::BeginDeferWindowPos(static_cast<int>(m_items.size()));
    bool bMoved = false;
    for (const Item& item : m_items) {
        if (!::IsWindow(item.hWnd)) continue;
        const CRect rc = ItemRect(item.rcOriginal, item.move, item.size, growth);
        if (rc == ChildRect(item.hWnd)) continue;
        bMoved = true;
        const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS;
        if (hDwp) hDwp = ::DeferWindowPos(hDwp, item.hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), nFlags);
        if (!hDwp) ::SetWindowPos(item.hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), nFlags);
    }
    if (hDwp) ::EndDeferWindowPos(hDwp);
    // Group boxes and labels draw over their parent: the whole host is drawn once afresh.
    if (bMoved) ::RedrawWindow(m_hWndHost, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

BOOL CMFCDynamicLayout::LoadResource(CWnd* pHostWnd, const void* lpResource, DWORD dwSize) {
    if (!pHostWnd || !lpResource || dwSize < sizeof(WORD) || (dwSize - sizeof(WORD)) % (4 * sizeof(WORD)) != 0)
        return FALSE;
    const auto* pWords = static_cast<const WORD*>(lpResource);
    if (pWords[0] != 0) return FALSE;  // the only version there is
    const size_t nEntries = (dwSize - sizeof(WORD)) / (4 * sizeof(WORD));

    auto pLayout = std::make_unique<CMFCDynamicLayout>();
    if (!pLayout->Create(pHostWnd)) return FALSE;
    HWND hWndChild = ::GetWindow(pHostWnd->m_hWnd, GW_CHILD);
    for (size_t i = 0; i < nEntries; ++i, hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        if (!hWndChild) return FALSE;
        const WORD* pEntry = pWords + 1 + 4 * i;
        const MoveSettings move = MoveHorizontalAndVertical(pEntry[0], pEntry[1]);
        const SizeSettings size = SizeHorizontalAndVertical(pEntry[2], pEntry[3]);
        if (!move.IsNone() || !size.IsNone()) pLayout->AddItem(hWndChild, move, size);
    }
    delete pHostWnd->m_pDynamicLayout;
    pHostWnd->m_pDynamicLayout = pLayout.release();
    return TRUE;
}

// --- the host window's side ---

void CWnd::EnableDynamicLayout(BOOL bEnable) {
    if (!bEnable) {
        delete m_pDynamicLayout;
        m_pDynamicLayout = nullptr;
        return;
    }
    if (m_pDynamicLayout) return;
    auto pLayout = std::make_unique<CMFCDynamicLayout>();
    if (pLayout->Create(this)) m_pDynamicLayout = pLayout.release();
}

BOOL CWnd::LoadDynamicLayoutResource(LPCWSTR lpszResourceName) {
    static const wchar_t kLayoutType[] = L"AFX_DIALOG_LAYOUT";
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, kLayoutType);
    HRSRC hRes = ::FindResourceW(hInst, lpszResourceName, kLayoutType);
    if (!hRes) return TRUE;  // no layout
    HGLOBAL hData = ::LoadResource(hInst, hRes);
    const void* pData = hData ? ::LockResource(hData) : nullptr;
    return CMFCDynamicLayout::LoadResource(this, pData, ::SizeofResource(hInst, hRes));
}
