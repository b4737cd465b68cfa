// Row and selection colours, read back from the grid painted into a memory bitmap.
#include "grid_fixture.h"

using namespace testsupport;

namespace gridtest {
namespace {

class PaintTest : public GridTest {
protected:
    // A background pixel of a cell: just inside its left edge, half way down.
    COLORREF Background(const Bitmap& picture, int nItem, int nSubItem) const {
        CRect rc;
        m_grid.GetSubItemRect(nItem, nSubItem, LVIR_LABEL, rc);
        return picture.At(rc.left + 3, (rc.top + rc.bottom) / 2);
    }
    CRect RowRect(int nItem) const {
        CRect rc;
        m_grid.GetItemRect(nItem, &rc, LVIR_BOUNDS);
        return rc;
    }
    void Colour(int nItem, COLORREF crText, COLORREF crBack) {
        m_grid.SetItemData(nItem, reinterpret_cast<DWORD_PTR>(new GRIDROWCOLORS{crText, crBack, 0}));
    }
};

const COLORREF kRed = RGB(200, 0, 0);
const COLORREF kCream = RGB(255, 240, 200);
const COLORREF kBlue = RGB(0, 0, 220);
const COLORREF kMint = RGB(210, 255, 220);

TEST_F(PaintTest, RowsShowTheirColoursAndSelectedRowsTheHighlightWithOrWithoutFocus) {
    Fill({{L"#", LVCFMT_LEFT, 30}, {L"Text", LVCFMT_LEFT, 120}, {L"C", LVCFMT_LEFT, 80}},
         {{L"1", L"WWWWWW", L""}, {L"2", L"WWWWWW", L""}, {L"3", L"WWWWWW", L""}, {L"4", L"WWWWWW", L""}});
    Colour(0, kRed, kCream);
    Colour(2, CLR_DEFAULT, CLR_DEFAULT);
    Colour(3, kBlue, kMint);
    m_grid.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    m_grid.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);

    for (HWND focus : {m_grid.m_hWnd, m_hWndOther}) {
        SCOPED_TRACE(focus == m_grid.m_hWnd ? "grid focused" : "focus elsewhere");
        ::SetFocus(focus);
        PumpMessages();
        const Bitmap picture = PrintToBitmap(m_grid.m_hWnd);
        ASSERT_FALSE(picture.Empty());
        for (int column : {1, 2}) {
            EXPECT_EQ(Background(picture, 0, column), kCream) << column;
            EXPECT_EQ(Background(picture, 1, column), highlight) << column;
            EXPECT_EQ(Background(picture, 2, column), window) << column;
            EXPECT_EQ(Background(picture, 3, column), highlight) << column;  // selection wins
        }
        EXPECT_GT(picture.Count(kRed, RowRect(0)), 10);
        EXPECT_EQ(picture.Count(kBlue, RowRect(3)), 0);
        EXPECT_GT(picture.Count(::GetSysColor(COLOR_HIGHLIGHTTEXT), RowRect(1)), 10);
    }
}

// A tab in a cell's text is not drawn: the cell looks exactly like one holding the text
// without it, in a right-aligned and a left-aligned column, selected or not.
TEST_F(PaintTest, TabsInACellAreNotDrawn) {
    Fill({{L"#", LVCFMT_LEFT, 30}, {L"Right", LVCFMT_RIGHT, 110}, {L"Left", LVCFMT_LEFT, 110}},
         {{L"1", L"\t8.35043e-05", L"\t8.35043e-05"}, {L"2", L"8.35043e-05", L"8.35043e-05"},
          {L"3", L"\t8.35043e-05", L"\t8.35043e-05"}, {L"4", L"8.35043e-05", L"8.35043e-05"}});
    m_grid.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    m_grid.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    PumpMessages();
    const Bitmap picture = PrintToBitmap(m_grid.m_hWnd);
    ASSERT_FALSE(picture.Empty());
    for (int column : {1, 2})
        for (int row : {0, 2}) {
            SCOPED_TRACE("column " + std::to_string(column) + ", row " + std::to_string(row));
            CRect withTab, without;
            m_grid.GetSubItemRect(row, column, LVIR_BOUNDS, withTab);
            m_grid.GetSubItemRect(row + 1, column, LVIR_BOUNDS, without);
            int nDiffering = 0, nInk = 0;
            std::string firstDiff;
            const COLORREF back = picture.At(withTab.left + 2, withTab.top + 2);
            for (int y = 1; y < withTab.Height() - 1; ++y)
                for (int x = 1; x < withTab.Width() - 1; ++x) {
                    const COLORREF a = picture.At(withTab.left + x, withTab.top + y);
                    const COLORREF b = picture.At(without.left + x, without.top + y);
                    if (b != back) ++nInk;
                    if (a != b && firstDiff.empty()) firstDiff = std::to_string(x) + "," + std::to_string(y);
                    nDiffering += a != b;
                }
            EXPECT_GT(nInk, 20) << "no text drawn";
            EXPECT_EQ(nDiffering, 0) << "first at " << firstDiff;
        }
}

}  // namespace
}  // namespace gridtest
