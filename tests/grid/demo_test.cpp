// A picture of the grid at work: coloured rows, a column sorted by the header, and an open
// edit box with a new value. Written as grid_demo.png into the test's folder in the build tree.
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
    EXPECT_GT(picture.Count(RGB(255, 236, 200)), 100);  // the orange row is on the screen
    PressKey(VK_ESCAPE);
}

}  // namespace
}  // namespace gridtest
