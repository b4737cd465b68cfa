// Attaching and creating, the stretch column, the grid's run-time class, and the clean-up
// of row colour records.
#include <cstdlib>
#include <new>

#include "grid_fixture.h"

using namespace testsupport;

// Remembers whether chosen blocks were released, to see the grid delete its row records.
namespace {
void* g_tracked[4] = {};
bool g_released[4] = {};
}  // namespace

void operator delete(void* p) noexcept {
    for (int i = 0; i < 4; ++i)
        if (p && g_tracked[i] == p) g_released[i] = true;
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace gridtest {
namespace {

TEST_F(GridTest, AttachingMakesAReportWithExactlyGridLinesFullRowSelectAndInfoTips) {
    HWND hList = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_ICON, 0, 220, 200, 80,
                                   m_parent.m_hWnd, reinterpret_cast<HMENU>(1003), nullptr, nullptr);
    ::SendMessageW(hList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_HEADERDRAGDROP);
    CGridCtrl grid;
    ASSERT_TRUE(grid.SubclassWindow(hList));
    EXPECT_EQ(grid.GetStyle() & LVS_TYPEMASK, DWORD(LVS_REPORT));
    EXPECT_EQ(grid.GetExtendedStyle(), DWORD(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP));
    grid.DestroyWindow();
}

TEST_F(GridTest, CreatingAddsReportStyleAndGridLinesToWhatTheListViewHas) {
    HWND hPlain = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 220, 200, 80, m_parent.m_hWnd,
                                    reinterpret_cast<HMENU>(1004), nullptr, nullptr);
    const DWORD plainExStyle = static_cast<DWORD>(::SendMessageW(hPlain, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    CGridCtrl grid;
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE | LVS_SHOWSELALWAYS, CRect(0, 220, 200, 300), &m_parent, 1005));
    EXPECT_EQ(grid.GetStyle() & (LVS_TYPEMASK | LVS_SHOWSELALWAYS), DWORD(LVS_REPORT | LVS_SHOWSELALWAYS));
    EXPECT_EQ(grid.GetExtendedStyle(), plainExStyle | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    EXPECT_EQ(grid.GetDlgCtrlID(), 1005);
    grid.DestroyWindow();
    ::DestroyWindow(hPlain);
}

TEST_F(GridTest, StretchColumnFillsTheWidthOnResize) {
    const int scrollBar = ::GetSystemMetrics(SM_CXVSCROLL);
    const struct {
        const char* name;
        int stretch;
        int rows;
        std::vector<int> widths;
        int stretchWidthAfter;  // for the grid resized to 500 pixels
    } cases[] = {
        {"no stretch column", -1, 3, {30, 80, 80, 80}, 80},
        {"rows fit on the page", 3, 3, {30, 80, 80, 80}, 500 - 7 - 190},
        {"more rows than a page", 3, 40, {30, 80, 80, 80}, 500 - 7 - 190 - scrollBar},
        {"stretch in the middle", 1, 3, {30, 80, 80, 80}, 500 - 7 - 190},
        {"others wider than the room", 3, 3, {200, 200, 200, 50}, 50},
        {"others exactly as wide", 3, 3, {193, 200, 100, 50}, 50},
        {"no such column", 9, 3, {30, 80, 80, 80}, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<std::wstring>> rows;
        for (int i = 0; i < c.rows; ++i) rows.push_back({L"r", L"a", L"b", L"c"});
        Fill({{L"#", LVCFMT_LEFT, c.widths[0]}, {L"A", LVCFMT_RIGHT, c.widths[1]}, {L"B", LVCFMT_RIGHT, c.widths[2]},
              {L"C", LVCFMT_RIGHT, c.widths[3]}},
             rows);
        m_grid.m_nStretchColumn = c.stretch;
        m_grid.MoveWindow(10, 10, 500, 200);
        const int column = c.stretch >= 0 && c.stretch < 4 ? c.stretch : 3;
        EXPECT_EQ(m_grid.GetColumnWidth(column), c.stretchWidthAfter);
        for (int i = 0; i < 4; ++i)
            if (i != column) {
                EXPECT_EQ(m_grid.GetColumnWidth(i), c.widths[i]) << i;
            }
        m_grid.m_nStretchColumn = -1;
        m_grid.MoveWindow(10, 10, 420, 200);
    }
}

TEST_F(GridTest, DestroyingTheWindowDeletesTheRowColourRecordsStillPresent) {
    FillStandard();
    m_grid.InsertItem(3, L"4");
    for (int i = 0; i < 4; ++i) g_released[i] = false;
    for (int i : {0, 1, 3}) {
        auto* pColors = new GRIDROWCOLORS{CLR_DEFAULT, RGB(255, 255, 200), 0};
        g_tracked[i] = pColors;
        m_grid.SetItemData(i, reinterpret_cast<DWORD_PTR>(pColors));
    }
    g_tracked[2] = nullptr;  // row 2 keeps null item data
    m_parent.DestroyWindow();
    for (int i : {0, 1, 3}) EXPECT_TRUE(g_released[i]) << i;
    for (void*& p : g_tracked) p = nullptr;
}

// A cell's text comes back whole at any length: around the first buffer's 256 characters and
// around each doubling of it, in the first column and in another.
TEST_F(GridTest, ACellsTextComesBackWholeAtAnyLength) {
    FillStandard();
    for (const int nLength : {254, 255, 256, 257, 510, 511, 512, 1025, 5000}) {
        std::wstring text(static_cast<std::size_t>(nLength), L'7');
        text[0] = L'А';
        text.back() = L'Я';
        for (const int nSubItem : {0, 2}) {
            ASSERT_TRUE(m_grid.SetItemText(1, nSubItem, text.c_str()));
            const CString read = m_grid.GetItemText(1, nSubItem);
            EXPECT_EQ(read.GetLength(), nLength) << "column " << nSubItem;
            EXPECT_TRUE(std::wstring(read.GetString()) == text) << nLength << " characters in column " << nSubItem;
        }
    }
}

}  // namespace
}  // namespace gridtest
