// Opening, committing and cancelling an edit, as a person does it: double-clicks, typing,
// Enter, Escape, clicks elsewhere, scrolling.
#include <functional>

#include "grid_fixture.h"

using namespace testsupport;

namespace gridtest {
namespace {

using Sequence = std::vector<std::string>;

// The log of an edit of cell (1, 2) ("y") that ends through the grid taking the focus back.
// The characters include the one that ends the edit ('\\r' or U+001B), which reaches the box.
Sequence EndedBy(const Sequence& chars, const std::string& reportedText, bool parentAsked) {
    Sequence log;
    for (const std::string& ch : chars) log.push_back("edit WM_CHAR " + ch);
    log.push_back("edit WM_KILLFOCUS to=grid");
    log.push_back("grid WM_NOTIFY id=9801 LVN_ENDLABELEDITW item=1 sub=2 text=" + reportedText);
    if (parentAsked) log.push_back("parent WM_NOTIFY id=1001 GCN_ENDEDIT item=1 sub=2");
    log.push_back("edit WM_DESTROY");
    log.push_back("edit WM_NCDESTROY");
    log.push_back("grid WM_SETFOCUS from=edit");
    return log;
}

TEST_F(GridTest, DoubleClickOnTheFocusedRowOpensTheEditBoxOnTheClickedCell) {
    FillStandard();
    FocusRow(1);
    DoubleClick(m_grid.m_hWnd, CellPoint(1, 2));
    EXPECT_SEQUENCE(Log(), {"parent WM_NOTIFY id=1001 GCN_DBLCLK item=1 sub=2",
                            "parent WM_NOTIFY id=1001 GCN_BEGINEDIT item=1 sub=2",
                            "grid WM_KILLFOCUS to=edit",
                            "edit WM_SETFOCUS from=grid"});
    HWND hEdit = EditBox();
    ASSERT_TRUE(hEdit);
    EXPECT_EQ(::GetFocus(), hEdit);
    wchar_t text[16] = {};
    ::GetWindowTextW(hEdit, text, 16);
    EXPECT_STREQ(text, L"y");
    DWORD selStart = 1, selEnd = 0;
    ::SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
    EXPECT_EQ(selStart, 0u);
    EXPECT_EQ(selEnd, 1u);
    EXPECT_EQ(::SendMessageW(hEdit, WM_GETFONT, 0, 0), ::SendMessageW(m_grid.m_hWnd, WM_GETFONT, 0, 0));
}

TEST_F(GridTest, DoubleClickReportedForARowWithoutTheFocusOnlySelectsAndFocusesIt) {
    FillStandard();
    FocusRow(0);
    // The second half of a double-click arriving on another row (the first click went to row 0).
    ::PostMessageW(m_grid.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(CellPoint(2, 1).x, CellPoint(2, 1).y));
    PostMouseUp(m_grid.m_hWnd, CellPoint(2, 1));
    PumpMessages();
    EXPECT_SEQUENCE(Log(), {"parent WM_NOTIFY id=1001 GCN_DBLCLK item=2 sub=1",
                            "parent WM_NOTIFY id=1001 GCN_SELCHANGED item=2 sub=0"});
    EXPECT_FALSE(EditBox());
    EXPECT_EQ(m_grid.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), UINT(LVIS_SELECTED | LVIS_FOCUSED));
}

// The focus state decides, not the selection: a double-click reported for the focused row
// edits even when the row is not selected; on a selected row without the focus it only
// focuses the row.
TEST_F(GridTest, DoubleClickEditsTheFocusedRowWhateverItsSelection) {
    const struct {
        const char* name;
        int focused;
        int selected;
        bool edits;
        Sequence log;
    } cases[] = {
        {"focused, not selected", 1, 2, true,
         {"parent WM_NOTIFY id=1001 GCN_DBLCLK item=1 sub=2", "parent WM_NOTIFY id=1001 GCN_BEGINEDIT item=1 sub=2"}},
        {"selected, not focused", 0, 1, false, {"parent WM_NOTIFY id=1001 GCN_DBLCLK item=1 sub=2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FillStandard();
        ::SetFocus(m_grid.m_hWnd);
        for (int i = 0; i < 3; ++i) m_grid.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
        m_grid.SetItemState(c.selected, LVIS_SELECTED, LVIS_SELECTED);
        m_grid.SetItemState(c.focused, LVIS_FOCUSED, LVIS_FOCUSED);
        PumpMessages();
        m_rec.Clear();
        ::PostMessageW(m_grid.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(CellPoint(1, 2).x, CellPoint(1, 2).y));
        PostMouseUp(m_grid.m_hWnd, CellPoint(1, 2));
        PumpMessages();
        Sequence notifications;
        for (const std::string& entry : Log())
            if (entry.rfind("parent WM_NOTIFY", 0) == 0) notifications.push_back(entry);
        EXPECT_TRUE(SequenceEquals(c.log, notifications));
        EXPECT_EQ(EditBox() != nullptr, c.edits);
        EXPECT_EQ(m_grid.GetItemState(1, LVIS_FOCUSED), UINT(LVIS_FOCUSED));
        if (HWND hEdit = EditBox()) ::SendMessageW(hEdit, WM_KEYDOWN, VK_ESCAPE, 0);
        PumpMessages();
    }
}

TEST_F(GridTest, DoubleClickBelowTheLastRowDoesNothing) {
    FillStandard();
    FocusRow(2);
    POINT below = CellPoint(2, 1);
    below.y += 60;
    DoubleClick(m_grid.m_hWnd, below);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log()[0].rfind("parent WM_NOTIFY id=1001 GCN_DBLCLK item=-1", 0), 0u) << m_rec.Text();
    for (const std::string& entry : Log()) EXPECT_EQ(entry.find("GCN_BEGINEDIT"), std::string::npos) << entry;
    EXPECT_FALSE(EditBox());
}

TEST_F(GridTest, ParentStopsTheDoubleClickThroughTheRecordsResult) {
    FillStandard();
    m_parent.m_hook = [](NMHDR* pNMHDR, LRESULT*) {
        if (pNMHDR->code != GCN_DBLCLK) return false;
        *reinterpret_cast<NMGRIDDBLCLK*>(pNMHDR)->pResult = 1;
        return true;
    };
    FocusRow(1);
    DoubleClick(m_grid.m_hWnd, CellPoint(1, 2));
    EXPECT_SEQUENCE(Log(), {"parent WM_NOTIFY id=1001 GCN_DBLCLK item=1 sub=2"});
    EXPECT_FALSE(EditBox());
}

TEST_F(GridTest, ParentRefusingTheEditOpensNothing) {
    FillStandard();
    m_parent.m_answers[GCN_BEGINEDIT] = 0;
    FocusRow(1);
    DoubleClick(m_grid.m_hWnd, CellPoint(1, 2));
    EXPECT_SEQUENCE(Log(), {"parent WM_NOTIFY id=1001 GCN_DBLCLK item=1 sub=2",
                            "parent WM_NOTIFY id=1001 GCN_BEGINEDIT item=1 sub=2"});
    EXPECT_FALSE(EditBox());
    EXPECT_EQ(::GetFocus(), m_grid.m_hWnd);
}

struct Ending {
    const char* name;
    std::function<void()> act;
    Sequence expected;
    std::wstring cellAfter;
};

TEST_F(GridTest, EndingsOfAnEditReportOnceAndAskTheParentOnlyForAChangedText) {
    const Ending endings[] = {
        {"typed text and Enter", [] { TypeText(L"42"); PressKey(VK_RETURN); },
         EndedBy({"'4'", "'2'", "'\\r'"}, "\"42\"", true), L"42"},
        {"Enter without a change", [] { PressKey(VK_RETURN); }, EndedBy({"'\\r'"}, "\"y\"", false), L"y"},
        {"typed text and Escape", [] { TypeText(L"42"); PressKey(VK_ESCAPE); },
         EndedBy({"'4'", "'2'", "U+001B"}, "null", false), L"y"},
        {"only the letter case changed", [] { TypeText(L"Y"); PressKey(VK_RETURN); },
         EndedBy({"'Y'", "'\\r'"}, "\"Y\"", true), L"Y"},
        {"all text deleted and Enter", [] { PressKey(VK_DELETE); PressKey(VK_RETURN); },
         EndedBy({"'\\r'"}, "\"\"", true), L""},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        FillStandard();
        ASSERT_TRUE(OpenEditor(1, 2));
        ending.act();
        EXPECT_TRUE(SequenceEquals(ending.expected, Log()));
        EXPECT_EQ(Text(1, 2), ending.cellAfter);
        EXPECT_FALSE(EditBox());
        EXPECT_EQ(::GetFocus(), m_grid.m_hWnd);
    }
}

TEST_F(GridTest, RefusedTextIsReplacedByThePreviousOne) {
    FillStandard();
    std::wstring seenDuringQuestion;
    m_parent.m_hook = [&](NMHDR* pNMHDR, LRESULT* pResult) {
        if (pNMHDR->code != GCN_ENDEDIT) return false;
        seenDuringQuestion = Text(1, 2);
        *pResult = 0;
        return true;
    };
    ASSERT_TRUE(OpenEditor(1, 2));
    TypeText(L"bad");
    PressKey(VK_RETURN);
    EXPECT_EQ(seenDuringQuestion, L"bad");  // the new text is in the cell while the parent decides
    EXPECT_EQ(Text(1, 2), L"y");
}

TEST_F(GridTest, ApprovingParentMayRewriteTheCellMeanwhile) {
    FillStandard();
    m_parent.m_hook = [&](NMHDR* pNMHDR, LRESULT* pResult) {
        if (pNMHDR->code != GCN_ENDEDIT) return false;
        m_grid.SetItemText(1, 2, L"7.000");
        *pResult = 1;
        return true;
    };
    ASSERT_TRUE(OpenEditor(1, 2));
    TypeText(L"7");
    PressKey(VK_RETURN);
    EXPECT_EQ(Text(1, 2), L"7.000");
}

TEST_F(GridTest, ClickOnAnotherCellCommitsTheEditBeforeTheSelectionMoves) {
    FillStandard();
    ASSERT_TRUE(OpenEditor(1, 2));
    TypeText(L"5");
    Click(m_grid.m_hWnd, CellPoint(2, 1));
    Sequence expected = EndedBy({"'5'"}, "\"5\"", true);
    expected.push_back("parent WM_NOTIFY id=1001 GCN_SELCHANGED item=2 sub=0");
    EXPECT_TRUE(SequenceEquals(expected, Log()));
    EXPECT_EQ(Text(1, 2), L"5");
}

TEST_F(GridTest, FocusMovingToAnotherControlCommits) {
    FillStandard();
    ASSERT_TRUE(OpenEditor(1, 2));
    TypeText(L"6");
    ::SetFocus(m_hWndOther);  // what a click on the other control or Tab in a dialog does
    PumpMessages();
    EXPECT_SEQUENCE(Log(), {"edit WM_CHAR '6'", "edit WM_KILLFOCUS to=other",
                            "grid WM_NOTIFY id=9801 LVN_ENDLABELEDITW item=1 sub=2 text=\"6\"",
                            "parent WM_NOTIFY id=1001 GCN_ENDEDIT item=1 sub=2", "edit WM_DESTROY",
                            "edit WM_NCDESTROY"});
    EXPECT_EQ(Text(1, 2), L"6");
}

class ScrollingGridTest : public GridTest {
protected:
    void FillMany() {
        std::vector<std::vector<std::wstring>> rows;
        for (int i = 0; i < 40; ++i) rows.push_back({std::to_wstring(i), std::to_wstring(i * 10), L"t"});
        Fill({{L"#", LVCFMT_LEFT, 40}, {L"A", LVCFMT_RIGHT, 80}, {L"B", LVCFMT_LEFT, 80}}, rows);
    }
};

TEST_F(ScrollingGridTest, ScrollBarCommitsTheEditBeforeTheRowsMove) {
    FillMany();
    int topIndexDuringQuestion = -1;
    m_parent.m_hook = [&](NMHDR* pNMHDR, LRESULT* pResult) {
        if (pNMHDR->code != GCN_ENDEDIT) return false;
        topIndexDuringQuestion = m_grid.GetTopIndex();
        *pResult = 1;
        return true;
    };
    ASSERT_TRUE(OpenEditor(0, 1));
    TypeText(L"9");
    Scroll(m_grid.m_hWnd, SB_VERT, SB_LINEDOWN);
    EXPECT_SEQUENCE(Log(), {"edit WM_CHAR '9'", "grid WM_VSCROLL SB_LINEDOWN", "edit WM_KILLFOCUS to=grid",
                            "grid WM_NOTIFY id=9801 LVN_ENDLABELEDITW item=0 sub=1 text=\"9\"",
                            "parent WM_NOTIFY id=1001 GCN_ENDEDIT item=0 sub=1", "edit WM_DESTROY",
                            "edit WM_NCDESTROY", "grid WM_SETFOCUS from=edit", "grid WM_VSCROLL SB_ENDSCROLL"});
    EXPECT_EQ(topIndexDuringQuestion, 0);
    EXPECT_EQ(m_grid.GetTopIndex(), 1);
    EXPECT_EQ(Text(0, 1), L"9");
}

TEST_F(ScrollingGridTest, WheelCommitsTheEditBeforeTheRowsMove) {
    FillMany();
    ASSERT_TRUE(OpenEditor(0, 1));
    TypeText(L"8");
    Wheel(m_grid.m_hWnd, -WHEEL_DELTA);  // the pointer over the rows
    EXPECT_TRUE(ContainsInOrder({"edit WM_KILLFOCUS to=grid",
                                 "grid WM_NOTIFY id=9801 LVN_ENDLABELEDITW item=0 sub=1 text=\"8\"",
                                 "parent WM_NOTIFY id=1001 GCN_ENDEDIT item=0 sub=1", "edit WM_NCDESTROY"},
                                Log()));
    EXPECT_FALSE(EditBox());
    EXPECT_GT(m_grid.GetTopIndex(), 0);
    EXPECT_EQ(Text(0, 1), L"8");
}

TEST_F(GridTest, CopyAndPasteWorkOnTheEditBoxText) {
    FillStandard();
    ASSERT_TRUE(OpenEditor(0, 1));  // "12.5", all selected
    PressKey('C', kCtrl);
    TypeText(L"x");
    PressKey('V', kCtrl);
    PressKey(VK_RETURN);
    EXPECT_EQ(Text(0, 1), L"x12.5");
}

TEST_F(GridTest, EditCellRefusesCellsThatCannotBeEditedWithoutAskingTheParent) {
    FillStandard();
    const struct {
        int item, subItem;
    } cells[] = {{-1, 0}, {0, -1}, {3, 0}, {99, 1}, {0, 4}, {1, 100}};
    for (const auto& cell : cells) {
        SCOPED_TRACE(std::to_string(cell.item) + "," + std::to_string(cell.subItem));
        m_rec.Clear();
        EXPECT_EQ(m_grid.EditCell(cell.item, cell.subItem), nullptr);
        EXPECT_SEQUENCE(Log(), {});
        EXPECT_FALSE(EditBox());
    }
}

TEST_F(GridTest, EditBoxLiesOverTheCellWithTheColumnsAlignment) {
    FillStandard();
    const struct {
        int subItem;
        DWORD align;
    } columns[] = {{0, ES_LEFT}, {1, ES_RIGHT}, {2, ES_RIGHT}, {3, ES_CENTER}};
    for (const auto& column : columns) {
        SCOPED_TRACE(column.subItem);
        CGridCtrlEditCell* pEdit = m_grid.EditCell(1, column.subItem);
        ASSERT_TRUE(pEdit);
        EXPECT_EQ(pEdit->GetDlgCtrlID(), int(IDC_GRID_EDITCELL));
        // The style asked for at creation (the edit control turns WS_BORDER into its own frame).
        EXPECT_EQ(m_editCreateStyle, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | column.align);
        CRect rcCell, rcEdit;
        m_grid.GetSubItemRect(1, column.subItem, LVIR_LABEL, rcCell);
        pEdit->GetWindowRect(&rcEdit);
        ::MapWindowPoints(nullptr, m_grid.m_hWnd, reinterpret_cast<POINT*>(&rcEdit), 2);
        EXPECT_EQ(rcEdit, CRect(rcCell.left, rcCell.top - 2, rcCell.right, rcCell.bottom + 2));
        EXPECT_EQ(pEdit->m_iItem, 1);
        EXPECT_EQ(pEdit->m_iSubItem, column.subItem);
        PressKey(VK_ESCAPE);
        EXPECT_FALSE(EditBox());
    }
}

// The grid's edit limit caps what the box takes by typing, not the text it starts with; with
// no limit the box keeps the edit control's own.
TEST_F(GridTest, EditBoxTakesAtMostTheGridsEditLimit) {
    FillStandard();
    CGridCtrlEditCell* pEdit = m_grid.EditCell(1, 2);
    ASSERT_TRUE(pEdit);
    const LRESULT lDefault = pEdit->SendMessage(EM_GETLIMITTEXT);
    PressKey(VK_ESCAPE);
    EXPECT_GT(lDefault, 1000);

    const int nInitLength = m_grid.GetItemText(1, 2).GetLength();
    m_grid.m_nEditLimit = nInitLength + 2;
    pEdit = m_grid.EditCell(1, 2);
    ASSERT_TRUE(pEdit);
    EXPECT_EQ(pEdit->SendMessage(EM_GETLIMITTEXT), nInitLength + 2);
    pEdit->SetSel(-1, -1);  // after the whole text, which the box keeps
    TypeText(L"1234");
    CString strText;
    pEdit->GetWindowText(strText);
    EXPECT_EQ(strText, m_grid.GetItemText(1, 2) + L"12");
    PressKey(VK_ESCAPE);
    m_grid.m_nEditLimit = 0;
}

// The focus leaves the box while every window is still whole: one commit, then the box goes.
TEST_F(GridTest, DestroyingTheParentWhileEditingCommitsOnceAndFreesTheBox) {
    FillStandard();
    ASSERT_TRUE(OpenEditor(1, 2));
    TypeText(L"3");
    m_parent.DestroyWindow();
    PumpMessages();
    EXPECT_SEQUENCE(Log(), {"edit WM_CHAR '3'", "edit WM_KILLFOCUS to=none",
                            "grid WM_NOTIFY id=9801 LVN_ENDLABELEDITW item=1 sub=2 text=\"3\"",
                            "parent WM_NOTIFY id=1001 GCN_ENDEDIT item=1 sub=2", "edit WM_DESTROY",
                            "edit WM_NCDESTROY"});
}

TEST_F(GridTest, ParentDestroyingTheGridWhileAnsweringTheEditEndsEverythingCleanly) {
    FillStandard();
    m_parent.m_hook = [&](NMHDR* pNMHDR, LRESULT* pResult) {
        if (pNMHDR->code != GCN_ENDEDIT) return false;
        m_grid.DestroyWindow();
        *pResult = 1;
        return true;
    };
    ASSERT_TRUE(OpenEditor(1, 2));
    TypeText(L"4");
    PressKey(VK_RETURN);
    EXPECT_TRUE(ContainsInOrder({"parent WM_NOTIFY id=1001 GCN_ENDEDIT item=1 sub=2", "edit WM_NCDESTROY"}, Log()));
    EXPECT_EQ(m_grid.m_hWnd, nullptr);
}

TEST_F(GridTest, SelectionReportsTheNewRowAndPassesOtherItemChangesOn) {
    FillStandard();
    FocusRow(0);
    m_parent.m_itemChanges.clear();
    PressKey(VK_DOWN);
    EXPECT_SEQUENCE(Log(), {"parent WM_NOTIFY id=1001 GCN_SELCHANGED item=1 sub=0"});
    // Row 0 losing selection and focus reached the parent's own map; row 1 becoming
    // selected did not.
    bool sawDeselect = false;
    for (const NMLISTVIEW& change : m_parent.m_itemChanges) {
        EXPECT_FALSE((change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED)) << change.iItem;
        if (change.iItem == 0 && (change.uOldState & LVIS_SELECTED)) sawDeselect = true;
    }
    EXPECT_TRUE(sawDeselect);
}

TEST_F(GridTest, ContextMenuPointFromTheMouseAndFromTheKeyboard) {
    FillStandard();
    FocusRow(0);
    POINT client = CellPoint(1, 1);
    POINT screen = client;
    ::ClientToScreen(m_grid.m_hWnd, &screen);
    ::SendMessageW(m_grid.m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_grid.m_hWnd), MAKELPARAM(screen.x, screen.y));
    POINT origin = {0, 0};
    ::ClientToScreen(m_grid.m_hWnd, &origin);
    // The menu key and Shift+F10 reach the window as WM_CONTEXTMENU at (-1, -1).
    ::SendMessageW(m_grid.m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_grid.m_hWnd), MAKELPARAM(-1, -1));
    EXPECT_SEQUENCE(Log(), {"parent WM_NOTIFY id=1001 GCN_CONTEXTMENU (" + std::to_string(screen.x) + "," +
                                std::to_string(screen.y) + ")",
                            "parent WM_NOTIFY id=1001 GCN_CONTEXTMENU (" + std::to_string(origin.x + 5) + "," +
                                std::to_string(origin.y + 5) + ")"});
}

}  // namespace
}  // namespace gridtest
