#include "GridCtrl.h"

#include <string>

#include "GridCtrlEditCell.h"
#include "GridSort.h"

IMPLEMENT_DYNCREATE(CGridCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CGridCtrl, CListCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClick)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDITW, OnEndLabelEdit)
    ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGED, OnItemChanged)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
    ON_NOTIFY_EX(HDN_ENDDRAG, 0, OnHeaderEndDrag)
    ON_NOTIFY_EX(HDN_BEGINTRACKA, 0, OnHeaderBeginTrack)
    ON_NOTIFY_EX(HDN_BEGINTRACKW, 0, OnHeaderBeginTrack)
    ON_NOTIFY_EX(HDN_ENDTRACKA, 0, OnHeaderEndTrack)
    ON_NOTIFY_EX(HDN_ENDTRACKW, 0, OnHeaderEndTrack)
    ON_MESSAGE(WM_GRID_RESTOREWIDTH, OnRestoreWidth)
END_MESSAGE_MAP()

CGridCtrl::~CGridCtrl() = default;

// --- attaching and creating ---

// A list view of a dialog template becomes a report with grid lines, whole-row selection
// and tool tips for cut texts; no other extended style stays.
void CGridCtrl::PreSubclassWindow() {
    ModifyStyle(0, LVS_REPORT);
    SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    CListCtrl::PreSubclassWindow();
}

BOOL CGridCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= LVS_REPORT;
    return CListCtrl::PreCreateWindow(cs);
}

// The list view creates itself first; grid lines and whole-row selection join whatever
// extended style it has.
int CGridCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    const int nResult = CListCtrl::OnCreate(lpCreateStruct);
    if (nResult == 0) SetExtendedStyle(GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    return nResult;
}

// The row colour records of the rows still present go with the window.
void CGridCtrl::OnDestroy() {
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; ++i) delete reinterpret_cast<GRIDROWCOLORS*>(GetItemData(i));
    CListCtrl::OnDestroy();
}

// --- notifications to the parent ---

bool CGridCtrl::NotifyParent(UINT nCode, NMHDR& hdr, LRESULT* pAnswer) {
    HWND hWndSelf = m_hWnd;
    hdr.hwndFrom = hWndSelf;
    hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(hWndSelf));
    hdr.code = nCode;
    const LRESULT lAnswer = ::SendMessageW(::GetParent(hWndSelf), WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
    if (pAnswer) *pAnswer = lAnswer;
    return m_hWnd == hWndSelf && ::IsWindow(hWndSelf);
}

bool CGridCtrl::NotifyCell(UINT nCode, int iItem, int iSubItem, LRESULT* pAnswer) {
    NMGRIDCELL nm = {};
    nm.iItem = iItem;
    nm.iSubItem = iSubItem;
    return NotifyParent(nCode, nm.hdr, pAnswer);
}

bool CGridCtrl::NotifyColumn(UINT nCode, int iColumn, int iValue, LRESULT* pAnswer) {
    NMGRIDCOLUMN nm = {};
    nm.iColumn = iColumn;
    nm.iValue = iValue;
    return NotifyParent(nCode, nm.hdr, pAnswer);
}

// --- editing ---

int CGridCtrl::GetColumnCount() const {
    CHeaderCtrl* pHeader = GetHeaderCtrl();
    return pHeader ? pHeader->GetItemCount() : 0;
}

CGridCtrlEditCell* CGridCtrl::EditCell(int nItem, int nSubItem) {
    if (!EnsureVisible(nItem, TRUE)) return nullptr;
    if (nItem < 0 || nSubItem < 0) return nullptr;
    if (nSubItem >= GetColumnCount()) return nullptr;  // no such cell: the parent is not asked
    LRESULT lAnswer = 0;
    if (!NotifyCell(GCN_BEGINEDIT, nItem, nSubItem, &lAnswer) || lAnswer == 0) return nullptr;

    CRect rcCell;
    GetSubItemRect(nItem, nSubItem, LVIR_LABEL, rcCell);
    rcCell.top -= 2;
    rcCell.bottom += 2;

    LVCOLUMNW column = {};
    column.mask = LVCF_FMT;
    GetColumn(nSubItem, &column);
    DWORD dwAlign = 0;
    switch (column.fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
        dwAlign = ES_RIGHT;
        break;
    case LVCFMT_CENTER:
        dwAlign = ES_CENTER;
        break;
    default:
        break;
    }

    auto* pEdit = new CGridCtrlEditCell(nItem, nSubItem, GetItemText(nItem, nSubItem));
    pEdit = pEdit->CreateOver(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | dwAlign, rcCell, this,
                              IDC_GRID_EDITCELL);
    if (pEdit && m_nEditLimit > 0) pEdit->SetLimitText(static_cast<UINT>(m_nEditLimit));
    return pEdit;
}

// A double-click on the focused row edits the clicked cell; on another row it only selects
// and focuses that row, so that the next double-click edits. The parent may stop both.
void CGridCtrl::OnDblClick(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* pActivate = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    *pResult = 0;
    NMGRIDDBLCLK nm = {};
    nm.pActivate = pActivate;
    nm.pResult = pResult;
    if (!NotifyParent(GCN_DBLCLK, nm.hdr) || *pResult != 0) return;
    const int nItem = pActivate->iItem;
    if (nItem == -1) return;
    if (GetItemState(nItem, LVIS_FOCUSED) & LVIS_FOCUSED)
        EditCell(nItem, pActivate->iSubItem);
    else
        SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// The end of an edit (from the edit box, or the list view's own label editing): a changed
// text goes into the cell and the parent is asked; a refusal puts the old text back.
void CGridCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
    const LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(pNMHDR)->item;
    *pResult = 0;
    if (!item.pszText) return;  // cancelled
    const int nItem = item.iItem;
    const int nSubItem = item.iSubItem;
    const CString strOld = GetItemText(nItem, nSubItem);
    if (strOld.Compare(item.pszText) == 0) return;
    SetItemText(nItem, nSubItem, item.pszText);
    LRESULT lAnswer = 0;
    if (!NotifyCell(GCN_ENDEDIT, nItem, nSubItem, &lAnswer)) return;
    if (lAnswer == 0) SetItemText(nItem, nSubItem, strOld);
}

// --- selection, colours, menu ---

// A row that became selected is reported as GCN_SELCHANGED instead of the list view's own
// notification; every other item change goes on to the parent.
BOOL CGridCtrl::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pChange = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    *pResult = 0;
    const bool bBecameSelected = (pChange->uChanged & LVIF_STATE) && (pChange->uNewState & LVIS_SELECTED) &&
                                 !(pChange->uOldState & LVIS_SELECTED);
    if (!bBecameSelected) return FALSE;
    NotifyCell(GCN_SELCHANGED, pChange->iItem, pChange->iSubItem);
    return TRUE;
}

// Row colours from the row's GRIDROWCOLORS, and the highlight colours on every selected
// row, focused or not.
void CGridCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    const DWORD dwStage = pDraw->nmcd.dwDrawStage;
    if (dwStage != CDDS_ITEMPREPAINT && dwStage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return;
    const int nItem = static_cast<int>(pDraw->nmcd.dwItemSpec);
    if (const auto* pColors = reinterpret_cast<const GRIDROWCOLORS*>(GetItemData(nItem))) {
        pDraw->clrText = pColors->crText;
        pDraw->clrTextBk = pColors->crBack;
    }
    if (GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED) {
        pDraw->clrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        pDraw->clrTextBk = ::GetSysColor(COLOR_HIGHLIGHT);
    }
    if ((dwStage & CDDS_SUBITEM) && DrawCellWithoutTabs(*pDraw)) *pResult = CDRF_SKIPDEFAULT | CDRF_NOTIFYPOSTPAINT;
}

// A tab in a cell's text separates fields for whoever copies the text out; the list view
// would draw it as a box. Such a cell is drawn here, as the list view draws a cell, with the
// tabs left out. False for a cell without a tab, which the list view draws.
bool CGridCtrl::DrawCellWithoutTabs(const NMLVCUSTOMDRAW& draw) {
    const int nItem = static_cast<int>(draw.nmcd.dwItemSpec);
    const CString cell = GetItemText(nItem, draw.iSubItem);
    if (cell.Find(L'\t') < 0) return false;
    std::wstring text;
    for (const wchar_t* p = cell.GetString(); *p; ++p)
        if (*p != L'\t') text += *p;
    CRect rcCell;
    if (!GetSubItemRect(nItem, draw.iSubItem, LVIR_LABEL, rcCell)) return false;
    const HDC hDC = draw.nmcd.hdc;
    COLORREF crBack = draw.clrTextBk == CLR_DEFAULT ? GetTextBkColor() : draw.clrTextBk;
    if (crBack == CLR_DEFAULT) crBack = ::GetSysColor(COLOR_WINDOW);
    COLORREF crText = draw.clrText == CLR_DEFAULT ? GetTextColor() : draw.clrText;
    if (crText == CLR_DEFAULT) crText = ::GetSysColor(COLOR_WINDOWTEXT);
    if (crBack != CLR_NONE) {
        const COLORREF crOld = ::SetBkColor(hDC, crBack);
        ::ExtTextOutW(hDC, 0, 0, ETO_OPAQUE, &rcCell, nullptr, 0, nullptr);
        ::SetBkColor(hDC, crOld);
    }
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT;
    GetColumn(draw.iSubItem, &column);
    UINT nAlign = DT_LEFT;
    if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT) nAlign = DT_RIGHT;
    if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) nAlign = DT_CENTER;
    CRect rcText = rcCell;
    rcText.DeflateRect(kCellTextMargin, 0);
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF crOldText = ::SetTextColor(hDC, crText);
    ::DrawTextW(hDC, text.c_str(), static_cast<int>(text.size()), &rcText,
                nAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SetTextColor(hDC, crOldText);
    ::SetBkMode(hDC, nOldMode);
    return true;
}

// The parent shows any menu; the keyboard request (-1, -1) points just inside the client.
void CGridCtrl::OnContextMenu(CWnd*, CPoint pos) {
    if (pos.x == -1 && pos.y == -1) {
        pos = CPoint(0, 0);
        ClientToScreen(&pos);
        pos.Offset(5, 5);
    }
    NMGRIDPOINT nm = {};
    nm.pt = pos;
    NotifyParent(GCN_CONTEXTMENU, nm.hdr);
}

// --- scrolling and size ---

void CGridCtrl::TakeFocusFromEdit() {
    if (::GetFocus() != m_hWnd) SetFocus();
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    TakeFocusFromEdit();
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CGridCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    TakeFocusFromEdit();
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

// The wheel scrolls the rows without WM_VSCROLL; an open edit box is committed first, as
// for the scroll bar, so that it never floats over another row.
BOOL CGridCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    TakeFocusFromEdit();
    return CListCtrl::OnMouseWheel(nFlags, zDelta, pt);
}

// A click on the rows ends a running edit before the list view moves the selection, so that
// the parent hears of the edit first (the list view would take the focus only afterwards).
void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    TakeFocusFromEdit();
    CListCtrl::OnLButtonDown(nFlags, point);
}

void CGridCtrl::OnRButtonDown(UINT nFlags, CPoint point) {
    TakeFocusFromEdit();
    CListCtrl::OnRButtonDown(nFlags, point);
}

void CGridCtrl::OnSize(UINT nType, int cx, int cy) {
    CListCtrl::OnSize(nType, cx, cy);
    FitStretchColumn();
}

void CGridCtrl::FitStretchColumn() {
    if (m_nStretchColumn < 0) return;
    int nCount = 0;
    int nSum = 0;
    int nStretchWidth = 0;
    for (;; ++nCount) {
        LVCOLUMNW column = {};
        column.mask = LVCF_WIDTH;
        if (!GetColumn(nCount, &column)) break;
        nSum += column.cx;
        if (nCount == m_nStretchColumn) nStretchWidth = column.cx;
    }
    if (m_nStretchColumn >= nCount) return;
    const int nOthers = nSum - nStretchWidth;
    const int nScrollBar = GetItemCount() > GetCountPerPage() ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const int nAvailable = rcWindow.Width() - nScrollBar - 7;
    if (nOthers < nAvailable) SetColumnWidth(m_nStretchColumn, nAvailable - nOthers);
}

// --- sorting ---

// The direction flips on a second click on the same column; the parent says whether and how
// the column sorts.
void CGridCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
    const int nColumn = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    *pResult = 0;
    TakeFocusFromEdit();  // an open edit box names its row by index: commit before rows move
    m_bSortAscending = nColumn != m_nSortColumn ? TRUE : !m_bSortAscending;
    if (GetStyle() & LVS_NOSORTHEADER) return;
    m_nSortColumn = nColumn;
    LRESULT lAnswer = 0;
    if (!NotifyColumn(GCN_SORTTYPE, nColumn, m_bSortAscending ? 1 : 0, &lAnswer)) return;
    m_nSortType = static_cast<int>(lAnswer);
    if (m_nSortType == GRID_SORT_NONE || !GetHeaderCtrl()) return;
    SetSortArrow(nColumn, m_bSortAscending);
    SortItemsEx(&CGridCtrl::CompareItems, reinterpret_cast<DWORD_PTR>(this));
}

void CGridCtrl::SetSortArrow(int nColumn, BOOL bAscending) {
    CHeaderCtrl* pHeader = GetHeaderCtrl();
    const int nCount = pHeader->GetItemCount();
    for (int i = 0; i < nCount; ++i) {
        HDITEMW hdi = {};
        hdi.mask = HDI_FORMAT;
        pHeader->GetItem(i, &hdi);
        hdi.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (i == nColumn) hdi.fmt |= bAscending ? HDF_SORTUP : HDF_SORTDOWN;
        pHeader->SetItem(i, &hdi);
    }
}

int CALLBACK CGridCtrl::CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
    const auto* pGrid = reinterpret_cast<const CGridCtrl*>(lParamSort);
    const CString strFirst = pGrid->GetItemText(static_cast<int>(lParam1), pGrid->m_nSortColumn);
    const CString strSecond = pGrid->GetItemText(static_cast<int>(lParam2), pGrid->m_nSortColumn);
    const int nResult = grid::CompareCellTexts(strFirst, strSecond, pGrid->m_nSortType);
    return pGrid->m_bSortAscending ? nResult : -nResult;
}

// --- header protocols ---

// A column dropped at a new place: the parent may refuse (1); a hidden (zero-width) column
// is left to the list view without asking.
BOOL CGridCtrl::OnHeaderEndDrag(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pHeader = reinterpret_cast<NMHEADERW*>(pNMHDR);
    if (!pHeader->pitem || !(pHeader->pitem->mask & HDI_ORDER) || GetColumnWidth(pHeader->iItem) == 0) return FALSE;
    LRESULT lAnswer = 0;
    if (!NotifyColumn(GCN_ENDDRAG, pHeader->iItem, pHeader->pitem->iOrder, &lAnswer)) {
        *pResult = TRUE;
        return TRUE;
    }
    if (lAnswer != 1) return FALSE;
    *pResult = TRUE;
    return TRUE;
}

// The start of a column resize: a hidden column never opens; otherwise the parent decides.
BOOL CGridCtrl::OnHeaderBeginTrack(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pHeader = reinterpret_cast<NMHEADERW*>(pNMHDR);
    TakeFocusFromEdit();  // the edit box would stay where the old column was
    if (GetColumnWidth(pHeader->iItem) == 0) {
        *pResult = TRUE;
        return TRUE;
    }
    m_nTrackStartWidth = GetColumnWidth(pHeader->iItem);
    LRESULT lAnswer = 0;
    if (!NotifyColumn(GCN_BEGINTRACK, pHeader->iItem, 0, &lAnswer)) lAnswer = TRUE;
    *pResult = lAnswer;
    return TRUE;
}

// The end of a column resize: the parent may refuse the new width (1), and the column gets
// back the width it had when the resize began; otherwise the stretch column is refitted and
// the list view takes the width.
BOOL CGridCtrl::OnHeaderEndTrack(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    const auto* pHeader = reinterpret_cast<NMHEADERW*>(pNMHDR);
    if (!pHeader->pitem || !(pHeader->pitem->mask & HDI_WIDTH)) return FALSE;
    if (GetColumnWidth(pHeader->iItem) != 0) {
        LRESULT lAnswer = 0;
        if (!NotifyColumn(GCN_ENDTRACK, pHeader->iItem, pHeader->pitem->cxy, &lAnswer)) {
            *pResult = TRUE;
            return TRUE;
        }
        if (lAnswer == 1) {
            if (m_nTrackStartWidth >= 0) PostMessage(WM_GRID_RESTOREWIDTH, pHeader->iItem, m_nTrackStartWidth);
            m_nTrackStartWidth = -1;
            *pResult = TRUE;
            return TRUE;
        }
    }
    m_nTrackStartWidth = -1;
    FitStretchColumn();
    *pResult = 0;
    return FALSE;
}

LRESULT CGridCtrl::OnRestoreWidth(WPARAM wParam, LPARAM lParam) {
    const int nColumn = static_cast<int>(wParam);
    if (GetColumnWidth(nColumn) != static_cast<int>(lParam)) SetColumnWidth(nColumn, static_cast<int>(lParam));
    return 0;
}
