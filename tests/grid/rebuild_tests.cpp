// A parent that rebuilds every row while the grid waits for its answer, as the calibration
// dialog does: inside GCN_BEGINEDIT (from a double-click) it switches a flag, deletes all
// rows with their colour records and inserts them again; inside GCN_ENDEDIT it does the
// same and then selects the edited row, which sends a nested GCN_SELCHANGED. The grid must
// come out of both with the parent's rows, no edit box left, and its own state sound.
#include "grid_fixture.h"
#include "real_input.h"

using namespace testsupport;

namespace gridtest {
namespace {

class RebuildTest : public GridTest {
protected:
    // The rows as the parent holds them; the grid shows a copy.
    std::vector<std::vector<std::wstring>> m_data = {
        {L"1", L"Да", L"12.5"}, {L"2", L"Нет", L"7"}, {L"3", L"Да", L"abc"}};
    int m_nRebuilds = 0;

    void Rebuild() {
        const int nRows = m_grid.GetItemCount();
        for (int i = 0; i < nRows; ++i) delete reinterpret_cast<GRIDROWCOLORS*>(m_grid.GetItemData(i));
        m_grid.DeleteAllItems();
        for (size_t r = 0; r < m_data.size(); ++r) {
            const int nItem = m_grid.InsertItem(static_cast<int>(r), m_data[r][0].c_str());
            m_grid.SetItemData(nItem, reinterpret_cast<DWORD_PTR>(new GRIDROWCOLORS{CLR_DEFAULT, CLR_DEFAULT, 0}));
            for (size_t c = 1; c < m_data[r].size(); ++c)
                m_grid.SetItemText(nItem, static_cast<int>(c), m_data[r][c].c_str());
        }
        ++m_nRebuilds;
    }

    void TearDown() override {
        desktop::ParkCursor();  // a cursor left over the list keeps sending it moves
        PumpMessages();
        GridTest::TearDown();
    }

    void SetUp() override {
        GridTest::SetUp();
        Fill({{L"#", LVCFMT_LEFT, 30}, {L"Исп.", LVCFMT_RIGHT, 60}, {L"Площадь", LVCFMT_RIGHT, 90}}, {});
        Rebuild();
        m_nRebuilds = 0;
        m_parent.m_hook = [this](NMHDR* pNMHDR, LRESULT* pResult) {
            const auto* pCell = reinterpret_cast<const NMGRIDCELL*>(pNMHDR);
            switch (pNMHDR->code) {
            case GCN_BEGINEDIT:
                if (pCell->iSubItem != 1) {
                    *pResult = 1;
                    return true;
                }
                m_data[pCell->iItem][1] = m_data[pCell->iItem][1] == L"Да" ? L"Нет" : L"Да";
                Rebuild();
                *pResult = 0;  // the flag is switched, never typed
                return true;
            case GCN_ENDEDIT: {
                m_data[pCell->iItem][pCell->iSubItem] = m_grid.GetItemText(pCell->iItem, pCell->iSubItem).GetString();
                m_data[pCell->iItem][pCell->iSubItem] += L"!";  // the parent's own rendering of it
                Rebuild();
                for (int i = m_grid.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_grid.GetNextItem(i, LVNI_SELECTED))
                    m_grid.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
                m_grid.SetItemState(pCell->iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                m_grid.EnsureVisible(pCell->iItem, TRUE);
                *pResult = 1;
                return true;
            }
            default: return false;
            }
        };
    }
};

TEST_F(RebuildTest, RowsRebuiltInsideBeginEditFromARealDoubleClick) {
    FocusRow(1);
    ASSERT_TRUE(desktop::SendDoubleClick(m_grid.m_hWnd, CellPoint(1, 1)));
    PumpFor(150);
    EXPECT_TRUE(ContainsInOrder({"parent WM_NOTIFY id=1001 GCN_DBLCLK item=1 sub=1",
                                 "parent WM_NOTIFY id=1001 GCN_BEGINEDIT item=1 sub=1"},
                                Log()));
    EXPECT_EQ(m_nRebuilds, 1);
    EXPECT_FALSE(EditBox());
    EXPECT_EQ(ColumnTexts(1), (std::vector<std::wstring>{L"Да", L"Да", L"Да"}));
    EXPECT_EQ(::GetFocus(), m_grid.m_hWnd);

    // The grid goes on working: the next double-click on the same cell switches it back.
    FocusRow(1);
    ASSERT_TRUE(desktop::SendDoubleClick(m_grid.m_hWnd, CellPoint(1, 1)));
    PumpFor(150);
    EXPECT_EQ(m_nRebuilds, 2);
    EXPECT_EQ(Text(1, 1), L"Нет");
    for (int i = 0; i < m_grid.GetItemCount(); ++i) EXPECT_NE(m_grid.GetItemData(i), 0u) << "row " << i;
}

TEST_F(RebuildTest, RowsRebuiltInsideEndEditWithANestedSelectionChange) {
    HWND hEdit = OpenEditor(2, 2);
    ASSERT_TRUE(hEdit);
    TypeText(L"42");
    PressKey(VK_RETURN);
    PumpMessages();
    EXPECT_SEQUENCE(Log(), {"edit WM_CHAR '4'", "edit WM_CHAR '2'", "edit WM_CHAR '\\r'",
                            "edit WM_KILLFOCUS to=grid",
                            "grid WM_NOTIFY id=9801 LVN_ENDLABELEDITW item=2 sub=2 text=\"42\"",
                            "parent WM_NOTIFY id=1001 GCN_ENDEDIT item=2 sub=2",
                            "parent WM_NOTIFY id=1001 GCN_SELCHANGED item=2 sub=0",
                            "edit WM_DESTROY", "edit WM_NCDESTROY", "grid WM_SETFOCUS from=edit"});
    EXPECT_EQ(m_nRebuilds, 1);
    EXPECT_FALSE(EditBox());
    EXPECT_EQ(ColumnTexts(2), (std::vector<std::wstring>{L"12.5", L"7", L"42!"}));
    EXPECT_EQ(m_grid.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), UINT(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(m_grid.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(m_grid.GetNextItem(2, LVNI_SELECTED), -1);

    // And the next edit of another row works on the rebuilt rows.
    ASSERT_TRUE(OpenEditor(0, 2));
    TypeText(L"5");
    PressKey(VK_RETURN);
    PumpMessages();
    EXPECT_EQ(ColumnTexts(2), (std::vector<std::wstring>{L"5!", L"7", L"42!"}));
    EXPECT_EQ(m_nRebuilds, 2);
}

}  // namespace
}  // namespace gridtest
