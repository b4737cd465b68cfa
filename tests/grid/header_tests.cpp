// Column resizing and reordering through the header, with the parent's protocol.
#include "grid_fixture.h"

using namespace testsupport;

namespace gridtest {
namespace {

class HeaderTest : public GridTest {
protected:
    HWND Header() const { return m_grid.GetHeaderCtrl()->m_hWnd; }
    // The divider at the right edge of a column, in header coordinates.
    POINT Divider(int nColumn) const {
        CRect rc;
        m_grid.GetHeaderCtrl()->GetItemRect(nColumn, &rc);
        return POINT{rc.right - 1, rc.Height() / 2};
    }
    void DragDivider(int nColumn, int dx) {
        const POINT from = Divider(nColumn);
        Drag(Header(), from, POINT{from.x + dx, from.y});
    }
    // A notification as the header sends it to the list view (for what a mouse cannot do).
    LRESULT SendHeaderNotify(UINT code, int nColumn, UINT mask, int cxy, int iOrder) {
        HDITEMW item = {};
        item.mask = mask;
        item.cxy = cxy;
        item.iOrder = iOrder;
        NMHEADERW nm = {};
        nm.hdr.hwndFrom = Header();
        nm.hdr.idFrom = 0;
        nm.hdr.code = code;
        nm.iItem = nColumn;
        nm.pitem = &item;
        return ::SendMessageW(m_grid.m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
    }
    std::vector<int> Order() {
        std::vector<int> order(4);
        ::SendMessageW(m_grid.m_hWnd, LVM_GETCOLUMNORDERARRAY, 4, reinterpret_cast<LPARAM>(order.data()));
        return order;
    }
    void DragColumn(int nFrom, int nTo) {
        CRect rcFrom, rcTo;
        m_grid.GetHeaderCtrl()->GetItemRect(nFrom, &rcFrom);
        m_grid.GetHeaderCtrl()->GetItemRect(nTo, &rcTo);
        Drag(Header(), rcFrom.CenterPoint(), POINT{rcTo.right - 5, rcTo.Height() / 2}, 8);
    }
};

TEST_F(HeaderTest, ResizeByTheDividerAsksTheParentAtStartAndEnd) {
    const struct {
        const char* name;
        LRESULT beginAnswer, endAnswer;
        std::vector<std::string> log;
        int widthAfter;
    } cases[] = {
        {"allowed", 0, 0,
         {"parent WM_NOTIFY id=1001 GCN_BEGINTRACK col=1 value=0", "parent WM_NOTIFY id=1001 GCN_ENDTRACK col=1 value=110"},
         110},
        {"refused at the start", 1, 0, {"parent WM_NOTIFY id=1001 GCN_BEGINTRACK col=1 value=0"}, 80},
        {"new width refused", 0, 1,
         {"parent WM_NOTIFY id=1001 GCN_BEGINTRACK col=1 value=0", "parent WM_NOTIFY id=1001 GCN_ENDTRACK col=1 value=110"},
         80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FillStandard();
        m_parent.m_answers[GCN_BEGINTRACK] = c.beginAnswer;
        m_parent.m_answers[GCN_ENDTRACK] = c.endAnswer;
        DragDivider(1, 30);
        EXPECT_TRUE(SequenceEquals(c.log, Log()));
        EXPECT_EQ(m_grid.GetColumnWidth(1), c.widthAfter);
    }
}

TEST_F(HeaderTest, ZeroWidthColumnRefusesResizingWithoutAskingTheParent) {
    FillStandard();
    m_grid.SetColumnWidth(2, 0);
    m_rec.Clear();
    EXPECT_EQ(SendHeaderNotify(HDN_BEGINTRACKW, 2, HDI_WIDTH, 0, 0), TRUE);
    EXPECT_EQ(SendHeaderNotify(HDN_BEGINTRACKA, 2, HDI_WIDTH, 0, 0), TRUE);
    EXPECT_EQ(SendHeaderNotify(HDN_ENDTRACKW, 2, HDI_WIDTH, 40, 0), 0);
    EXPECT_SEQUENCE(Log(), {});
}

TEST_F(HeaderTest, EndOfResizeRefitsTheStretchColumn) {
    FillStandard();  // widths 30 + 80 + 80 + 80 in a 420-pixel grid
    m_grid.m_nStretchColumn = 3;
    DragDivider(1, 30);
    CRect rc;
    m_grid.GetWindowRect(&rc);
    // The header applies the width while the divider moves, so the fit sees the new width.
    EXPECT_EQ(m_grid.GetColumnWidth(3), rc.Width() - 7 - (30 + 110 + 80));
    EXPECT_EQ(m_grid.GetColumnWidth(1), 110);
}

TEST_F(HeaderTest, ColumnDropAsksTheParentWhichMayRefuse) {
    const struct {
        const char* name;
        LRESULT answer;
        std::vector<int> orderAfter;
    } cases[] = {
        {"refused", 1, {0, 1, 2, 3}},
        {"left to the list view", 0, {0, 2, 1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FillStandard();
        m_grid.SetExtendedStyle(m_grid.GetExtendedStyle() | LVS_EX_HEADERDRAGDROP);
        m_parent.m_answers[GCN_ENDDRAG] = c.answer;
        m_rec.Clear();
        DragColumn(1, 2);
        EXPECT_SEQUENCE(Log(), {"parent WM_NOTIFY id=1001 GCN_ENDDRAG col=1 value=2"});
        EXPECT_EQ(Order(), c.orderAfter);
    }
}

TEST_F(HeaderTest, DropOfAZeroWidthColumnOrWithoutAnOrderIsNotOffered) {
    FillStandard();
    m_grid.SetColumnWidth(2, 0);
    m_parent.m_answers[GCN_ENDDRAG] = 1;
    m_rec.Clear();
    SendHeaderNotify(HDN_ENDDRAG, 2, HDI_ORDER, 0, 1);
    SendHeaderNotify(HDN_ENDDRAG, 1, HDI_WIDTH, 80, 0);
    EXPECT_SEQUENCE(Log(), {});
}

// The scroll bar's width is left only when there are more rows than a page holds: rows that
// exactly fill the page bring no scroll bar and take nothing from the stretch column.
TEST_F(GridTest, StretchColumnLeavesRoomForAScrollBarOnlyWhenThereIsOne) {
    const int scrollBar = ::GetSystemMetrics(SM_CXVSCROLL);
    const std::vector<Column> columns = {{L"#", LVCFMT_LEFT, 30}, {L"A", LVCFMT_RIGHT, 80}, {L"B", LVCFMT_RIGHT, 80},
                                         {L"C", LVCFMT_RIGHT, 80}};
    Fill(columns, {{L"r", L"a", L"b", L"c"}});
    m_grid.MoveWindow(10, 10, 500, 200);
    const int page = m_grid.GetCountPerPage();
    ASSERT_GT(page, 2);
    for (const auto& [extra, width] : {std::pair{-1, 500 - 7 - 190}, std::pair{0, 500 - 7 - 190},
                                       std::pair{1, 500 - 7 - 190 - scrollBar}}) {
        SCOPED_TRACE(page + extra);
        Fill(columns, std::vector<std::vector<std::wstring>>(page + extra, {L"r", L"a", L"b", L"c"}));
        m_grid.m_nStretchColumn = 3;
        m_grid.FitStretchColumn();
        EXPECT_EQ(m_grid.GetColumnWidth(3), width);
        EXPECT_EQ((m_grid.GetStyle() & WS_VSCROLL) != 0, extra > 0);
        m_grid.m_nStretchColumn = -1;
    }
}

}  // namespace
}  // namespace gridtest
