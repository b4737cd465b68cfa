// A framework parent window hosting a grid attached to a list view (as a dialog attaches
// one), the parent's answers to the grid's notifications, and a message log of the parent,
// the grid and the edit box.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GridCtrl.h"
#include "GridCtrlEditCell.h"
#include "test_support.h"

namespace gridtest {

constexpr UINT kGridId = 1001;

// The grid's parent: answers each GCN_* code from a table (and optionally through a hook
// that may act on the grid, as a real parent does), and leaves everything else alone.
class CTestParent : public CWnd {
public:
    // Answer of the parent for a code; codes not in the table are answered with 0.
    std::map<UINT, LRESULT> m_answers;
    // Called for every GCN_* notification before the table; returns true when it answered.
    std::function<bool(NMHDR*, LRESULT*)> m_hook;
    // LVN_ITEMCHANGED notifications that reached the parent's own message map.
    std::vector<NMLISTVIEW> m_itemChanges;

protected:
    afx_msg void OnGridNotify(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

struct Column {
    const wchar_t* heading;
    int format;
    int width;
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces columns and rows: rows[i][j] is the text of row i, column j.
    void Fill(const std::vector<Column>& columns, const std::vector<std::vector<std::wstring>>& rows);
    // The standard table: "#", "A" (right), "B" (right), "C" (centre); three rows.
    void FillStandard();
    // The centre of a cell, in the grid's client coordinates.
    POINT CellPoint(int nItem, int nSubItem) const;
    // The column of the texts, top to bottom.
    std::vector<std::wstring> ColumnTexts(int nSubItem) const;
    std::wstring Text(int nItem, int nSubItem) const;
    // The edit box over a cell, or null.
    HWND EditBox() const { return ::GetDlgItem(m_grid.m_hWnd, IDC_GRID_EDITCELL); }
    // Focuses row nItem with a click, then clears the log.
    void FocusRow(int nItem);
    // Opens the edit box on a cell by a double-click on the focused row, then clears the log.
    HWND OpenEditor(int nItem, int nSubItem);
    // The log, without entries of windows other than parent, grid and edit.
    const std::vector<std::string>& Log() const { return m_rec.Entries(); }

    // One parent window for all tests of the program (created again after a test destroyed it).
    static CTestParent& SharedParent();
    CTestParent& m_parent = SharedParent();
    CGridCtrl m_grid;
    HWND m_hWndOther = nullptr;  // a second control that can take the focus
    testsupport::MessageRecorder m_rec;
    HHOOK m_hHook = nullptr;
    DWORD m_editCreateStyle = 0;  // window style the last edit box was created with
};

}  // namespace gridtest
