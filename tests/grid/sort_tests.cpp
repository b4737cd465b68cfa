// Header clicks: the parent's answer decides whether and how rows sort; arrows follow.
#include <memory>
#include <string>

#include "grid_fixture.h"

using namespace testsupport;

namespace gridtest {
namespace {

class SortTest : public GridTest {
protected:
    HWND Header() const { return m_grid.GetHeaderCtrl()->m_hWnd; }
    void ClickHeader(int nColumn) {
        CRect rc;
        m_grid.GetHeaderCtrl()->GetItemRect(nColumn, &rc);
        Click(Header(), rc.CenterPoint());
    }
    // The sort arrow of each column: '^' up, 'v' down, '-' none.
    std::string Arrows() const {
        std::string arrows;
        CHeaderCtrl* pHeader = m_grid.GetHeaderCtrl();
        for (int i = 0; i < pHeader->GetItemCount(); ++i) {
            HDITEMW hdi = {};
            hdi.mask = HDI_FORMAT;
            pHeader->GetItem(i, &hdi);
            arrows += (hdi.fmt & HDF_SORTUP) ? '^' : (hdi.fmt & HDF_SORTDOWN) ? 'v' : '-';
        }
        return arrows;
    }
    void FillSortable() {
        Fill({{L"#", LVCFMT_LEFT, 30}, {L"Number", LVCFMT_RIGHT, 80}, {L"Text", LVCFMT_LEFT, 80},
              {L"Date", LVCFMT_LEFT, 120}},
             {{L"1", L"10", L"b", L"2024-01-05"},
              {L"2", L"9", L"a", L"1899-12-29 18:00"},
              {L"3", L"abc", L"C", L"1899-12-29 06:00"}});
    }
    using Texts = std::vector<std::wstring>;
};

TEST_F(SortTest, ParentAnsweringEachSortTypeOrdersTheRowsAndShowsTheArrow) {
    const struct {
        const char* name;
        int column;
        LRESULT answer;
        Texts ascending;
        Texts descending;
    } cases[] = {
        {"number, abc counts as 0", 1, GRID_SORT_NUMBER, {L"abc", L"9", L"10"}, {L"10", L"9", L"abc"}},
        {"text, case-insensitive", 2, GRID_SORT_TEXT, {L"a", L"b", L"C"}, {L"C", L"b", L"a"}},
        {"any other answer sorts as text", 2, 42, {L"a", L"b", L"C"}, {L"C", L"b", L"a"}},
        {"date, before 1899-12-30 too", 3, GRID_SORT_DATE,
         {L"1899-12-29 06:00", L"1899-12-29 18:00", L"2024-01-05"},
         {L"2024-01-05", L"1899-12-29 18:00", L"1899-12-29 06:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FillSortable();
        m_grid.m_nSortColumn = -1;
        m_parent.m_answers[GCN_SORTTYPE] = c.answer;
        const std::string col = std::to_string(c.column);

        ClickHeader(c.column);
        EXPECT_SEQUENCE(Log(), {"parent WM_NOTIFY id=1001 GCN_SORTTYPE col=" + col + " value=1"});
        EXPECT_EQ(ColumnTexts(c.column), c.ascending);
        std::string arrows = "----";
        arrows[c.column] = '^';
        EXPECT_EQ(Arrows(), arrows);
        EXPECT_EQ(m_grid.m_nSortType, int(c.answer));

        m_rec.Clear();
        ClickHeader(c.column);
        EXPECT_SEQUENCE(Log(), {"parent WM_NOTIFY id=1001 GCN_SORTTYPE col=" + col + " value=0"});
        EXPECT_EQ(ColumnTexts(c.column), c.descending);
        arrows[c.column] = 'v';
        EXPECT_EQ(Arrows(), arrows);
    }
}

TEST_F(SortTest, ClickOnAnotherColumnSortsAscendingAndMovesTheArrow) {
    FillSortable();
    m_parent.m_answers[GCN_SORTTYPE] = GRID_SORT_NUMBER;
    ClickHeader(1);
    ClickHeader(1);
    EXPECT_EQ(Arrows(), "-v--");
    m_parent.m_answers[GCN_SORTTYPE] = GRID_SORT_TEXT;
    m_rec.Clear();
    ClickHeader(2);
    EXPECT_SEQUENCE(Log(), {"parent WM_NOTIFY id=1001 GCN_SORTTYPE col=2 value=1"});
    EXPECT_EQ(Arrows(), "--^-");
    EXPECT_EQ(ColumnTexts(2), (Texts{L"a", L"b", L"C"}));
}

TEST_F(SortTest, ParentAnsweringNoneNeverReordersNorShowsArrowsButTheDirectionStillFlips) {
    FillSortable();
    m_parent.m_answers[GCN_SORTTYPE] = GRID_SORT_NONE;
    ClickHeader(1);
    ClickHeader(1);
    ClickHeader(2);
    EXPECT_SEQUENCE(Log(), {"parent WM_NOTIFY id=1001 GCN_SORTTYPE col=1 value=1",
                            "parent WM_NOTIFY id=1001 GCN_SORTTYPE col=1 value=0",
                            "parent WM_NOTIFY id=1001 GCN_SORTTYPE col=2 value=1"});
    EXPECT_EQ(ColumnTexts(1), (Texts{L"10", L"9", L"abc"}));
    EXPECT_EQ(Arrows(), "----");
    EXPECT_EQ(m_grid.m_nSortColumn, 2);
    EXPECT_TRUE(m_grid.m_bSortAscending);
}

TEST_F(SortTest, NoDateRowComparesEqualToEveryRow) {
    Fill({{L"#", LVCFMT_LEFT, 30}, {L"Date", LVCFMT_LEFT, 120}},
         {{L"1", L"2024-01-05"}, {L"2", L"not a date"}});
    m_parent.m_answers[GCN_SORTTYPE] = GRID_SORT_DATE;
    ClickHeader(1);
    EXPECT_EQ(ColumnTexts(1), (Texts{L"2024-01-05", L"not a date"}));
    ClickHeader(1);
    EXPECT_EQ(ColumnTexts(1), (Texts{L"2024-01-05", L"not a date"}));
}

TEST_F(SortTest, RowColoursTravelWithTheirRows) {
    FillSortable();
    auto* pColors = new GRIDROWCOLORS{RGB(1, 2, 3), RGB(4, 5, 6), 0};
    m_grid.SetItemData(0, reinterpret_cast<DWORD_PTR>(pColors));  // row "10"
    m_parent.m_answers[GCN_SORTTYPE] = GRID_SORT_NUMBER;
    ClickHeader(1);
    ASSERT_EQ(Text(2, 1), L"10");
    EXPECT_EQ(m_grid.GetItemData(2), reinterpret_cast<DWORD_PTR>(pColors));
    EXPECT_EQ(m_grid.GetItemData(0), 0u);
}

TEST_F(SortTest, HeaderClickWhileEditingCommitsBeforeTheRowsMove) {
    FillSortable();
    m_parent.m_answers[GCN_SORTTYPE] = GRID_SORT_NUMBER;
    ASSERT_TRUE(OpenEditor(0, 2));  // row "10", text "b"
    TypeText(L"q");
    ClickHeader(1);
    EXPECT_TRUE(ContainsInOrder({"grid WM_NOTIFY id=9801 LVN_ENDLABELEDITW item=0 sub=2 text=\"q\"",
                                 "parent WM_NOTIFY id=1001 GCN_ENDEDIT item=0 sub=2",
                                 "parent WM_NOTIFY id=1001 GCN_SORTTYPE col=1 value=1"},
                                Log()));
    EXPECT_FALSE(EditBox());
    EXPECT_EQ(ColumnTexts(1), (Texts{L"abc", L"9", L"10"}));
    EXPECT_EQ(Text(2, 2), L"q");  // the edited text stayed with its row
}

// A grid made from its run-time class starts as a person expects: nothing sorted, no column
// stretching when it is resized, and the first click on a header sorts that column ascending.
TEST_F(GridTest, GridMadeByItsRuntimeClassStartsUnsortedUnstretchedAndSortsAscendingFirst) {
    const CRuntimeClass* pClass = RUNTIME_CLASS(CGridCtrl);
    EXPECT_STREQ(pClass->m_lpszClassName, "CGridCtrl");
    EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CListCtrl)));
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    auto* pGrid = dynamic_cast<CGridCtrl*>(pObject.get());
    ASSERT_TRUE(pGrid);
    EXPECT_EQ(pGrid->GetRuntimeClass(), pClass);
    EXPECT_EQ(pGrid->m_hWnd, nullptr);

    m_grid.DestroyWindow();  // the new grid takes the fixture grid's place and identifier
    HWND hList = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 420, 200,
                                   m_parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kGridId)), nullptr,
                                   nullptr);
    ASSERT_TRUE(pGrid->SubclassWindow(hList));
    pGrid->InsertColumn(0, L"#", LVCFMT_LEFT, 30);
    pGrid->InsertColumn(1, L"A", LVCFMT_RIGHT, 80);
    const wchar_t* values[] = {L"12.5", L"7", L"100"};
    for (int i = 0; i < 3; ++i) {
        pGrid->InsertItem(i, std::to_wstring(i + 1).c_str());
        pGrid->SetItemText(i, 1, values[i]);
    }
    auto texts = [pGrid] {
        std::vector<std::wstring> t;
        for (int i = 0; i < pGrid->GetItemCount(); ++i) t.push_back(pGrid->GetItemText(i, 1).GetString());
        return t;
    };
    auto arrows = [pGrid] {
        int n = 0;
        for (int i = 0; i < 2; ++i) {
            HDITEMW hdi = {};
            hdi.mask = HDI_FORMAT;
            pGrid->GetHeaderCtrl()->GetItem(i, &hdi);
            if (hdi.fmt & (HDF_SORTUP | HDF_SORTDOWN)) ++n;
        }
        return n;
    };
    EXPECT_EQ(arrows(), 0);
    pGrid->MoveWindow(10, 10, 500, 200);
    EXPECT_EQ(pGrid->GetColumnWidth(0), 30);
    EXPECT_EQ(pGrid->GetColumnWidth(1), 80);

    m_parent.m_answers[GCN_SORTTYPE] = GRID_SORT_NUMBER;
    CRect rcHeader;
    pGrid->GetHeaderCtrl()->GetItemRect(1, &rcHeader);
    Click(pGrid->GetHeaderCtrl()->m_hWnd, rcHeader.CenterPoint());
    EXPECT_EQ(texts(), (std::vector<std::wstring>{L"7", L"12.5", L"100"}));
    HDITEMW hdi = {};
    hdi.mask = HDI_FORMAT;
    pGrid->GetHeaderCtrl()->GetItem(1, &hdi);
    EXPECT_TRUE(hdi.fmt & HDF_SORTUP);
    pGrid->DestroyWindow();
}

}  // namespace
}  // namespace gridtest
