// A picture of the grid at work: coloured rows, a column sorted by the header, and an open
// edit box with a new value. Written as grid_demo.png into the test's folder in the build tree,
// and checked for what a person sees in it: the rows in the sorted order with their colours,
// the sort arrow, and the edit box over its cell showing the text typed.
#include <cstdlib>

#include "grid_fixture.h"

using namespace testsupport;

namespace gridtest {
namespace {

TEST_F(GridTest, DemonstrationScreenshot) {
    Fill({{L"#", LVCFMT_LEFT, 30}, {L"Исп.", LVCFMT_RIGHT, 50}, {L"Время, мин", LVCFMT_RIGHT, 90},
          {L"Площадь", LVCFMT_RIGHT, 90}, {L"Количество", LVCFMT_RIGHT, 100}},
         {{L"1", L"Да", L"3.512", L"1520.4", L"0.50"},
          {L"2", L"Нет", L"3.498", L"3011.9", L"1.00"},
          {L"3", L"Да", L"3.505", L"6120.0", L"2.00"},
          {L"4", L"Да", L"3.501", L"752.1", L"0.25"},
          {L"5", L"Да", L"3.507", L"12010.7", L"4.00"}});
    m_grid.SetItemData(1, reinterpret_cast<DWORD_PTR>(new GRIDROWCOLORS{RGB(128, 128, 128), RGB(235, 235, 235), 0}));
    m_grid.SetItemData(3, reinterpret_cast<DWORD_PTR>(new GRIDROWCOLORS{RGB(160, 0, 0), RGB(255, 236, 200), 0}));
    m_grid.SetItemData(4, reinterpret_cast<DWORD_PTR>(new GRIDROWCOLORS{RGB(0, 90, 0), RGB(215, 245, 215), 0}));
    m_grid.m_nStretchColumn = 4;
    m_grid.FitStretchColumn();
    m_parent.m_answers[GCN_SORTTYPE] = GRID_SORT_NUMBER;

    CRect rcHeader;
    m_grid.GetHeaderCtrl()->GetItemRect(3, &rcHeader);
    Click(m_grid.GetHeaderCtrl()->m_hWnd, rcHeader.CenterPoint());  // sort by area, ascending
    ASSERT_EQ(Text(0, 3), L"752.1");
    HWND hEdit = OpenEditor(3, 4);  // row "3": the grey row "2" keeps its colours
    ASSERT_TRUE(hEdit);
    TypeText(L"1.25");
    PumpFor(200);

    EXPECT_TRUE(SaveScreenshot(m_parent.m_hWnd, L"grid_demo.png", true));
    const Bitmap picture = CaptureFromScreen(m_parent.m_hWnd);
    ASSERT_FALSE(picture.Empty());

    // The grid's rectangles in the parent's client coordinates, where the picture has them.
    auto inParent = [this](CRect rc) {
        ::MapWindowPoints(m_grid.m_hWnd, m_parent.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    auto cell = [&](int nItem, int nSubItem) {
        CRect rc;
        m_grid.GetSubItemRect(nItem, nSubItem, LVIR_LABEL, rc);
        return inParent(rc);
    };
    // Rows top to bottom, sorted by area: each row's background, and its text colour when it
    // has one of its own. Row "3" is the one being edited: selected, so highlighted.
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    const struct {
        const wchar_t* number;
        const wchar_t* area;
        COLORREF back;
        COLORREF text;
    } rows[] = {
        {L"4", L"752.1", RGB(255, 236, 200), RGB(160, 0, 0)},
        {L"1", L"1520.4", window, CLR_NONE},
        {L"2", L"3011.9", RGB(235, 235, 235), RGB(128, 128, 128)},
        {L"3", L"6120.0", ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHTTEXT)},
        {L"5", L"12010.7", RGB(215, 245, 215), RGB(0, 90, 0)},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(i, 0), rows[i].number);
        EXPECT_EQ(Text(i, 3), rows[i].area);
        const CRect time = cell(i, 2);  // right-aligned: its left part is background
        EXPECT_EQ(picture.At(time.left + 3, time.CenterPoint().y), rows[i].back);
        if (rows[i].text != CLR_NONE) {
            EXPECT_GT(picture.Count(rows[i].text, cell(i, 3)), 5);
        }
    }
    HDITEMW hdi = {};
    hdi.mask = HDI_FORMAT;
    m_grid.GetHeaderCtrl()->GetItem(3, &hdi);
    EXPECT_TRUE(hdi.fmt & HDF_SORTUP);

    // The edit box lies over the amount cell of row "3", white on the highlighted row, with
    // the typed text in the window text colour.
    CRect rcEdit;
    ::GetWindowRect(hEdit, &rcEdit);
    ::MapWindowPoints(nullptr, m_parent.m_hWnd, reinterpret_cast<POINT*>(&rcEdit), 2);
    const CRect amount = cell(3, 4);
    EXPECT_TRUE(::IsWindowVisible(hEdit));
    EXPECT_LE(std::abs(rcEdit.CenterPoint().y - amount.CenterPoint().y), 2);
    EXPECT_GE(rcEdit.left, amount.left - 2);
    EXPECT_LE(rcEdit.right, amount.right + 2);
    EXPECT_EQ(picture.At(rcEdit.left + 3, rcEdit.CenterPoint().y), window);
    EXPECT_GT(picture.Count(::GetSysColor(COLOR_WINDOWTEXT), rcEdit), 10);
    EXPECT_EQ(picture.Count(::GetSysColor(COLOR_HIGHLIGHT), rcEdit), 0);
    wchar_t typed[16] = L"";
    ::GetWindowTextW(hEdit, typed, 16);
    EXPECT_STREQ(typed, L"1.25");
    PressKey(VK_ESCAPE);
}

}  // namespace
}  // namespace gridtest
