// CGridCtrl: a report-view list control with in-place cell editing approved by the parent,
// header sorting on the parent's answer, row and selection colours, a stretch column, and
// the GCN_* notifications to the parent (GridNotify.h). All texts live in the list view.
#pragma once
#include "afxcmn.h"

#include "GridNotify.h"

class CGridCtrlEditCell;

class CGridCtrl : public CListCtrl {
    DECLARE_DYNCREATE(CGridCtrl)
public:
    CGridCtrl() noexcept = default;
    ~CGridCtrl() override;

    // Opens the edit box on a cell once the row is scrolled into view and the parent agreed
    // (GCN_BEGINEDIT). Null when the row cannot be shown, an index is negative, the column
    // does not exist, the parent refuses or the box cannot be created. The edit box owns
    // itself: the pointer is valid until its window is gone.
    CGridCtrlEditCell* EditCell(int nItem, int nSubItem);
    // Widens m_nStretchColumn so that all columns fill the control (no-op when it is -1).
    void FitStretchColumn();
    // LVM_SORTITEMSEX callback: rows lParam1 and lParam2 in column m_nSortColumn of the grid
    // lParamSort, by m_nSortType, negated when descending.
    static int CALLBACK CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

    int m_nSortColumn = -1;         // column of the last header click, -1 none
    BOOL m_bSortAscending = TRUE;   // direction of the last header click
    int m_nSortType = GRID_SORT_NONE;  // the parent's answer to the last click
    int m_nStretchColumn = -1;      // column that absorbs the free width, -1 none
    int m_nEditLimit = 0;           // longest text the edit box takes, 0 the edit control's own

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnHeaderEndDrag(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnHeaderBeginTrack(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnHeaderEndTrack(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnRestoreWidth(WPARAM wParam, LPARAM lParam);

    // Fills the record's header (grid window, control ID, code) and sends it to the parent.
    // False when the grid's window was destroyed meanwhile: the caller must stop then.
    bool NotifyParent(UINT nCode, NMHDR& hdr, LRESULT* pAnswer = nullptr);
    bool NotifyCell(UINT nCode, int iItem, int iSubItem, LRESULT* pAnswer = nullptr);
    bool NotifyColumn(UINT nCode, int iColumn, int iValue, LRESULT* pAnswer = nullptr);
    // Takes the keyboard focus, which ends a running edit, before the view moves.
    void TakeFocusFromEdit();
    // Shows the sort arrow on one column and clears the others.
    void SetSortArrow(int nColumn, BOOL bAscending);
    int GetColumnCount() const;
    bool DrawCellWithoutTabs(const NMLVCUSTOMDRAW& draw);
    // The room the list view leaves between a cell's edges and its text, in pixels.
    static constexpr int kCellTextMargin = 5;

    DECLARE_MESSAGE_MAP()

private:
    // Width of the column being resized when the resize began: the header applies widths
    // while the divider moves, so a width the parent refuses at the end is undone from here.
    int m_nTrackStartWidth = -1;
};

// Posted by the grid to itself: set column wParam back to width lParam once the header has
// finished its own handling of the mouse release.
constexpr UINT WM_GRID_RESTOREWIDTH = WM_APP + 0x2649;
