// CGridCtrlEditCell: the single-line edit box laid over one grid cell for one edit. It shows
// the cell's text all selected; Enter commits, Escape cancels, any other loss of focus
// commits. It reports once, as LVN_ENDLABELEDITW sent to the grid, then destroys its window
// and deletes itself. Enter, Escape, Delete and Ctrl combinations stay inside the box even
// in a dialog (PreTranslateMessage).
#pragma once
#include "afxctrl.h"

class CGridCtrlEditCell : public CEdit {
public:
    CGridCtrlEditCell(int iItem, int iSubItem, const CString& strInitText);
    ~CGridCtrlEditCell() override;

    // Creates the window as a child of the grid. Returns this object, or null when the
    // window could not be created; the object is gone then.
    CGridCtrlEditCell* CreateOver(DWORD dwStyle, const RECT& rect, CWnd* pGrid, UINT nID);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_iItem;             // row of the edited cell
    int m_iSubItem;          // column of the edited cell
    CString m_strInitText;   // the cell's text when the edit began
    BOOL m_bEscape = FALSE;  // TRUE once Escape was pressed

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();

    DECLARE_MESSAGE_MAP()

private:
    // Sends the one report to the grid and destroys the window.
    void EndEdit();

    bool m_bEnded = false;          // the report went out, or the window is being destroyed
    bool* m_pbAlive = nullptr;      // set to false by the destructor while a caller watches
};
