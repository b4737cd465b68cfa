// Where the dynamic layout puts an item for a growth of its host, without windows.
#include <gtest/gtest.h>

#include "afxlayout.h"

namespace {

using Layout = CMFCDynamicLayout;

TEST(DynamicLayout, ItemsMoveAndGrowByTheirShareOfTheGrowth) {
    const CRect item(10, 20, 110, 70);
    const struct {
        const char* name;
        Layout::MoveSettings move;
        Layout::SizeSettings size;
        CSize growth;
        CRect expected;
    } cases[] = {
        {"no ratios", Layout::MoveNone(), Layout::SizeNone(), CSize(200, 200), item},
        {"follows the bottom-right corner", Layout::MoveHorizontalAndVertical(100, 100), Layout::SizeNone(),
         CSize(40, 200), CRect(50, 220, 150, 270)},
        {"takes half the height", Layout::MoveNone(), Layout::SizeVertical(50), CSize(40, 200), CRect(10, 20, 110, 170)},
        {"moves down half and grows half", Layout::MoveVertical(50), Layout::SizeVertical(50), CSize(0, 200),
         CRect(10, 120, 110, 270)},
        {"right edge only", Layout::MoveHorizontal(100), Layout::SizeNone(), CSize(33, 200), CRect(43, 20, 143, 70)},
        {"shares round to the nearest pixel", Layout::MoveHorizontal(50), Layout::SizeHorizontal(50), CSize(3, 0),
         CRect(12, 20, 113, 70)},
        {"far edge of move half and grow half ends with the edge", Layout::MoveVertical(50), Layout::SizeVertical(50),
         CSize(0, 1), CRect(10, 21, 110, 71)},
        {"ratios are cut to 0..100", Layout::MoveHorizontalAndVertical(250, -5), Layout::SizeHorizontalAndVertical(-1, 300),
         CSize(10, 10), CRect(20, 20, 120, 80)},
        {"shrinking moves nothing back", Layout::MoveHorizontalAndVertical(100, 100), Layout::SizeHorizontalAndVertical(100, 100),
         CSize(-30, -50), item},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect rc = Layout::ItemRect(item, c.move, c.size, c.growth);
        EXPECT_EQ(rc, c.expected) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    }
}

// Layout data that does not fit its format makes no layout, before any window is looked at.
TEST(DynamicLayout, RejectsDataOfAnotherVersionOrSize) {
    const WORD version1[] = {1, 0, 0, 0, 0};
    const WORD ragged[] = {0, 0, 0, 0};
    CWnd host;  // no window: data that passes the checks would still fail on the host
    EXPECT_FALSE(Layout::LoadResource(&host, version1, sizeof version1));
    EXPECT_FALSE(Layout::LoadResource(&host, ragged, sizeof ragged));
    EXPECT_FALSE(Layout::LoadResource(&host, ragged, 1));
    EXPECT_FALSE(Layout::LoadResource(&host, nullptr, 0));
    EXPECT_EQ(host.GetDynamicLayout(), nullptr);
}

}  // namespace
