// The chart in real windows under Wine: its window class, zooming with either button, the
// notifications its parent receives and the mouse messages re-posted to it, scrolling by
// whole ticks, 32-bit thumb positions, the state of the last paint read through the window
// handle, and painting again after a zero-width range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AutoCtrl.h"
#include "allocation_count.h"
#include "test_support.h"

using namespace testsupport;
using testsupport::FailingAllocation;

namespace {

constexpr UINT kChartId = 7;

class ChartWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterNotifyCode(ACN_ZOOMED, "ACN_ZOOMED");
        RegisterNotifyCode(ACN_HSCROLLED, "ACN_HSCROLLED");
        RegisterNotifyCode(ACN_VSCROLLED, "ACN_VSCROLLED");
        RegisterNotifyCode(ACN_ZOOMREJECTED, "ACN_ZOOMREJECTED");
    }
    void SetUp() override {
        ASSERT_TRUE(m_chart.Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 290),
                                   CWnd::FromHandle(m_parent.Hwnd()), kChartId));
        m_rec.Watch(m_parent.Hwnd(), "parent");
        m_rec.RecordDelivery(true);
        // What the chart sends and re-posts; the system's own messages to the parent (parent
        // notifications, activation, context menus from right-button ups) are left out.
        m_rec.SetFilter(OnlyMessages({WM_NOTIFY, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                                      WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP,
                                      WM_MBUTTONDBLCLK}));
    }
    void TearDown() override {
        m_rec.Unwatch(m_parent.Hwnd());
        m_chart.DestroyWindow();
        PumpMessages();
    }
    // Generated data: X 0..xMax and Y 0..yMax over 101 points, as a line.
    void AddLine(double yMax = 100, double xMax = 100) {
        m_chart.m_Series.emplace_back();
        CAutoSeries& s = m_chart.m_Series.back();
        s.m_nCount = 101;
        s.m_dDX = xMax / 100;
        s.m_dDY = yMax / 100;
        s.Update();
    }
    AUTOPAINTSTATE Paint() {
        ::InvalidateRect(m_chart.m_hWnd, nullptr, FALSE);
        ::UpdateWindow(m_chart.m_hWnd);
        PumpMessages();
        AUTOPAINTSTATE state = {};
        EXPECT_TRUE(::SendMessageW(m_chart.m_hWnd, ACM_GETPAINTSTATE, sizeof state, reinterpret_cast<LPARAM>(&state)));
        return state;
    }
    // The value under a client pixel, as the chart inverts its transforms.
    static double ValueX(const AUTOPAINTSTATE& s, int px) {
        return (px - s.rcPlot.left) * (s.dXMax - s.dXMin) / (s.rcPlot.right - s.rcPlot.left - 1) + s.dXMin;
    }
    static double ValueY(const AUTOPAINTSTATE& s, int py) {
        return s.dYMax - (py - s.rcPlot.top) * (s.dYMax - s.dYMin) / (s.rcPlot.bottom - s.rcPlot.top - 1);
    }
    std::string Notify(const char* code) const {
        return "parent WM_NOTIFY id=" + std::to_string(kChartId) + " " + code + " (sent)";
    }

    TestWindow m_parent{480, 320};
    CAutoCtrl m_chart;
    MessageRecorder m_rec;
};

TEST_F(ChartWindowTest, UsesAClassWithDoubleClicksAndFullRedrawAndErasesNothing) {
    const DWORD classStyle = static_cast<DWORD>(::GetClassLongW(m_chart.m_hWnd, GCL_STYLE));
    EXPECT_EQ(classStyle & (CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW), DWORD(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    wchar_t name[32] = L"";
    ::GetClassNameW(m_chart.m_hWnd, name, 32);
    EXPECT_NE(std::wstring(name), L"Static");
    EXPECT_TRUE(m_chart.GetStyle() & SS_NOTIFY);
    HDC dc = ::GetDC(m_chart.m_hWnd);
    EXPECT_EQ(::SendMessageW(m_chart.m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), TRUE);
    ::ReleaseDC(m_chart.m_hWnd, dc);
}

TEST_F(ChartWindowTest, ThePaintStateIsReadThroughTheWindowHandleWithTheRightSizeOnly) {
    AddLine();
    const AUTOPAINTSTATE state = Paint();
    EXPECT_GE(state.nPaints, 1u);
    EXPECT_EQ(CRect(state.rcPlot), CRect(m_chart.m_rcPlot));
    EXPECT_TRUE(state.bAutoX && state.bAutoY);
    EXPECT_EQ(state.dXMin, 0);
    EXPECT_EQ(state.dXMax, 100);
    EXPECT_EQ(state.dStepX, m_chart.m_dStepX);
    ASSERT_GT(state.nStoredX, 2);
    EXPECT_EQ(std::wstring(state.szTicksX[0]), L"0");
    EXPECT_EQ(std::wstring(state.szTicksX[state.nStoredX - 1]), L"100");
    EXPECT_FALSE(state.bHScroll || state.bVScroll);
    AUTOPAINTSTATE other = {};
    EXPECT_FALSE(::SendMessageW(m_chart.m_hWnd, ACM_GETPAINTSTATE, sizeof other - 1, reinterpret_cast<LPARAM>(&other)));
    EXPECT_EQ(other.nPaints, 0u);
}

TEST_F(ChartWindowTest, ALeftDragZoomsToTheRectangleAndTellsTheParentOnly) {
    AddLine();
    const AUTOPAINTSTATE before = Paint();
    const POINT from = {100, 60}, to = {250, 200};
    m_rec.Clear();
    Drag(m_chart.m_hWnd, from, to);
    EXPECT_SEQUENCE(m_rec.Entries(), {Notify("ACN_ZOOMED")});
    EXPECT_FALSE(m_chart.m_bAutoX);
    EXPECT_FALSE(m_chart.m_bAutoY);
    EXPECT_DOUBLE_EQ(m_chart.m_dFixXMin, ValueX(before, from.x));
    EXPECT_DOUBLE_EQ(m_chart.m_dFixXMax, ValueX(before, to.x));
    EXPECT_DOUBLE_EQ(m_chart.m_dFixYMin, ValueY(before, to.y));
    EXPECT_DOUBLE_EQ(m_chart.m_dFixYMax, ValueY(before, from.y));
    const AUTOPAINTSTATE after = Paint();
    EXPECT_FALSE(after.bAutoX);
    EXPECT_DOUBLE_EQ(after.dXMin, m_chart.m_dFixXMin);  // a fixed view is never snapped
    EXPECT_TRUE(after.bHScroll);
    EXPECT_TRUE(after.bVScroll);
}

TEST_F(ChartWindowTest, AClickWithTheZoomButtonIsRejectedAndNothingElseReachesTheParent) {
    AddLine();
    Paint();
    m_rec.Clear();
    Click(m_chart.m_hWnd, {120, 120});
    EXPECT_SEQUENCE(m_rec.Entries(), {Notify("ACN_ZOOMREJECTED")});
    EXPECT_TRUE(m_chart.m_bAutoX && m_chart.m_bAutoY);
    // A rectangle two pixels high is rejected as well.
    m_rec.Clear();
    Drag(m_chart.m_hWnd, {100, 100}, {200, 102});
    EXPECT_SEQUENCE(m_rec.Entries(), {Notify("ACN_ZOOMREJECTED")});
}

TEST_F(ChartWindowTest, WithTheRightZoomButtonEveryLeftButtonMessageReachesTheParent) {
    AddLine();
    m_chart.m_nZoomButton = 1;
    Paint();
    const POINT pt = {150, 130};
    m_rec.Clear();
    SendDoubleClick(m_chart.m_hWnd, pt);  // real input: the system makes the double-click
    EXPECT_SEQUENCE(m_rec.Entries(), {"parent WM_LBUTTONDOWN (150,130) (posted)", "parent WM_LBUTTONUP (150,130) (posted)",
                                      "parent WM_LBUTTONDBLCLK (150,130) (posted)",
                                      "parent WM_LBUTTONUP (150,130) (posted)"});
    m_rec.Clear();
    SendClick(m_chart.m_hWnd, pt, MouseButton::Middle);
    EXPECT_SEQUENCE(m_rec.Entries(), {"parent WM_MBUTTONDOWN (150,130) (posted)", "parent WM_MBUTTONUP (150,130) (posted)"});
    // The right button drags the zoom rectangle and is not passed on.
    m_rec.Clear();
    SendDrag(m_chart.m_hWnd, {90, 50}, {300, 220}, MouseButton::Right);
    EXPECT_SEQUENCE(m_rec.Entries(), {Notify("ACN_ZOOMED")});
    EXPECT_FALSE(m_chart.m_bAutoX);
    // A right double-click is not passed on: the first click is a rejected zoom, the
    // double-click message starts nothing, and so the last button up goes to the parent.
    m_rec.Clear();
    ButtonDoubleClick(m_chart.m_hWnd, pt, MouseButton::Right);
    EXPECT_SEQUENCE(m_rec.Entries(), {Notify("ACN_ZOOMREJECTED"), "parent WM_RBUTTONUP (150,130) (posted)"});
}

TEST_F(ChartWindowTest, MouseMovesAreRepostedUnchangedAndADragEndsSilentlyWithoutItsButton) {
    AddLine();
    Paint();
    m_rec.SetFilter(OnlyMessages({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_NOTIFY}));
    m_rec.Clear();
    PostMouseDown(m_chart.m_hWnd, {100, 100});
    PostMouseMoveHolding(m_chart.m_hWnd, {180, 170}, MouseButton::Left);
    PumpMessages();
    EXPECT_TRUE(m_chart.m_bDragging);
    EXPECT_EQ(CPoint(m_chart.m_ptDragEnd), CPoint(180, 170));
    PostMouseMove(m_chart.m_hWnd, {200, 190});  // the button went up outside the window
    PumpMessages();
    EXPECT_FALSE(m_chart.m_bDragging);
    PostMouseUp(m_chart.m_hWnd, {200, 190});
    PumpMessages();
    EXPECT_SEQUENCE(m_rec.Entries(), {"parent WM_MOUSEMOVE (180,170) (posted)", "parent WM_MOUSEMOVE (200,190) (posted)",
                                      "parent WM_LBUTTONUP (200,190) (posted)"});
    EXPECT_TRUE(m_chart.m_bAutoX);
}

TEST_F(ChartWindowTest, HorizontalScrollingStopsAtEitherEndOfTheDataAndVerticalGoesOn) {
    AddLine();
    Paint();
    ASSERT_TRUE(m_chart.ZoomTo(0, 20, 30, 60));  // the left end of the data
    AUTOPAINTSTATE state = Paint();
    state = Paint();
    ASSERT_TRUE(state.bHScroll);
    EXPECT_EQ(::GetScrollPos(m_chart.m_hWnd, SB_HORZ), 0);
    m_rec.Clear();
    Scroll(m_chart.m_hWnd, SB_HORZ, SB_LINELEFT);
    Scroll(m_chart.m_hWnd, SB_HORZ, SB_PAGELEFT);
    EXPECT_SEQUENCE(m_rec.Entries(), {});
    EXPECT_EQ(m_chart.m_dFixXMin, 0);
    EXPECT_EQ(m_chart.m_dFixXMax, 30);

    Scroll(m_chart.m_hWnd, SB_HORZ, SB_LINERIGHT);
    EXPECT_SEQUENCE(m_rec.Entries(), {Notify("ACN_HSCROLLED")});
    EXPECT_DOUBLE_EQ(m_chart.m_dFixXMin, state.dStepX);
    EXPECT_DOUBLE_EQ(m_chart.m_dFixXMax, 30 + state.dStepX);

    m_chart.ZoomOut();  // a zoom is limited to the view: first the whole data again
    Paint();
    ASSERT_TRUE(m_chart.ZoomTo(70, 20, 100, 60));  // the right end
    state = Paint();
    m_rec.Clear();
    Scroll(m_chart.m_hWnd, SB_HORZ, SB_LINERIGHT);
    EXPECT_SEQUENCE(m_rec.Entries(), {});
    EXPECT_EQ(m_chart.m_dFixXMax, 100);

    // Vertical line scrolling has no limit and always notifies.
    const double yMax = m_chart.m_dFixYMax;
    for (int i = 0; i < 30; ++i) Scroll(m_chart.m_hWnd, SB_VERT, SB_LINEUP);
    EXPECT_EQ(m_rec.Entries().size(), 30u) << m_rec.Text();
    EXPECT_EQ(m_rec.Entries().back(), Notify("ACN_VSCROLLED"));
    EXPECT_DOUBLE_EQ(m_chart.m_dFixYMax, yMax + 30 * state.dStepY);
    EXPECT_GT(m_chart.m_dFixYMin, 100);  // past the data
}

TEST_F(ChartWindowTest, ZoomingOutAsTheParentDoesHidesTheScrollBarsAtTheNextPaint) {
    AddLine();
    Paint();
    ASSERT_TRUE(m_chart.ZoomTo(30, 30, 60, 60));
    AUTOPAINTSTATE state = Paint();
    EXPECT_TRUE(state.bHScroll && state.bVScroll);
    EXPECT_TRUE(m_chart.IsScrollBarShown(SB_HORZ));
    // Resizing keeps the zoomed view; only the pixels change.
    m_chart.MoveWindow(10, 10, 300, 250);
    state = Paint();
    EXPECT_EQ(state.dXMin, 30);
    EXPECT_EQ(state.dXMax, 60);
    m_chart.ZoomOut();
    state = Paint();
    EXPECT_TRUE(state.bAutoX && state.bAutoY);
    EXPECT_FALSE(state.bHScroll || state.bVScroll);
    EXPECT_EQ(state.dXMin, 0);
    EXPECT_EQ(state.dXMax, 100);
}

TEST_F(ChartWindowTest, EachThumbTakesItsThirtyTwoBitPositionFromTheScrollBar) {
    AddLine(200000, 400000);
    Paint();
    ASSERT_TRUE(m_chart.ZoomTo(200000, 100000, 200020, 100010));
    Paint();
    AUTOPAINTSTATE state = Paint();  // the steps of the bar ranges and of the view agree now
    ASSERT_TRUE(state.bHScroll && state.bVScroll);
    ASSERT_EQ(m_chart.m_dScrollStepY, m_chart.m_dStepY);
    int nMin = 0, nMaxX = 0, nMaxY = 0;
    ::GetScrollRange(m_chart.m_hWnd, SB_HORZ, &nMin, &nMaxX);
    ::GetScrollRange(m_chart.m_hWnd, SB_VERT, &nMin, &nMaxY);
    ASSERT_GT(nMaxX, 70000);
    ASSERT_GT(nMaxY, 70000);
    const double width = state.dXMax - state.dXMin, height = state.dYMax - state.dYMin;
    m_rec.Clear();
    ScrollTrack(m_chart.m_hWnd, SB_VERT, 70000);
    EXPECT_SEQUENCE(m_rec.Entries(), {Notify("ACN_VSCROLLED")});  // SB_THUMBPOSITION does nothing
    EXPECT_DOUBLE_EQ(m_chart.m_dFixYMax, m_chart.m_dFullYMax - 70000 * state.dStepY);
    EXPECT_DOUBLE_EQ(m_chart.m_dFixYMax - m_chart.m_dFixYMin, height);
    m_rec.Clear();
    ScrollTrack(m_chart.m_hWnd, SB_HORZ, 70000);  // the message carries 70000 - 65536
    EXPECT_SEQUENCE(m_rec.Entries(), {Notify("ACN_HSCROLLED")});
    EXPECT_DOUBLE_EQ(m_chart.m_dFixXMin, m_chart.m_dFullXMin + 70000 * state.dStepX);
    EXPECT_DOUBLE_EQ(m_chart.m_dFixXMax - m_chart.m_dFixXMin, width);

    // The horizontal thumb at the end of its bar: the view is kept below the right end.
    ScrollTrack(m_chart.m_hWnd, SB_HORZ, nMaxX);
    EXPECT_DOUBLE_EQ(m_chart.m_dFixXMax, 400000);
    EXPECT_DOUBLE_EQ(m_chart.m_dFixXMin, 400000 - width);
}

// Right after a zoom, each bar's range was set with the steps of the paint before (the view
// then covered all the data): a thumb dragged then keeps the view where it lies instead of
// reading the bar's position in steps that no longer hold. Once a paint has set the bars with
// today's steps, each thumb moves its view by its own position (3 and 5 steps).
TEST_F(ChartWindowTest, EachThumbIgnoresABarSetWithTheStepsOfAnEarlierView) {
    AddLine(1000, 2000);  // X 0..2000, Y 0..1000
    const AUTOPAINTSTATE whole = Paint();
    ASSERT_TRUE(m_chart.ZoomTo(0, 500, 800, 1000));  // the left and the upper end of the data
    const AUTOPAINTSTATE zoomed = Paint();
    ASSERT_TRUE(zoomed.bHScroll && zoomed.bVScroll);
    ASSERT_NE(zoomed.dStepX, whole.dStepX) << "the bars were set with the steps of the whole view";
    ASSERT_NE(zoomed.dStepY, whole.dStepY);
    // Both thumbs before any paint sets the bars anew.
    const auto track = [&](int bar, int position) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        info.nPos = position;
        ::SetScrollInfo(m_chart.m_hWnd, bar, &info, FALSE);
        ::SendMessageW(m_chart.m_hWnd, bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL,
                       MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(position)), 0);
    };
    track(SB_HORZ, 3);
    track(SB_VERT, 5);
    EXPECT_EQ(m_chart.m_dFixXMin, 0);
    EXPECT_EQ(m_chart.m_dFixXMax, 800);
    EXPECT_EQ(m_chart.m_dFixYMin, 500);
    EXPECT_EQ(m_chart.m_dFixYMax, 1000);

    const AUTOPAINTSTATE set = Paint();  // the bars now in the steps of this view
    track(SB_HORZ, 3);
    track(SB_VERT, 5);
    EXPECT_DOUBLE_EQ(m_chart.m_dFixXMin, 3 * set.dStepX);
    EXPECT_DOUBLE_EQ(m_chart.m_dFixXMax, 3 * set.dStepX + 800);
    EXPECT_DOUBLE_EQ(m_chart.m_dFixYMax, 1000 - 5 * set.dStepY);
    EXPECT_DOUBLE_EQ(m_chart.m_dFixYMin, 500 - 5 * set.dStepY);
}

TEST_F(ChartWindowTest, TheThumbsShowWhereTheViewLiesAndOnlyTheBarsOfZoomedAxesAreShown) {
    AddLine();  // X and Y 0..100
    const double kAll = 1e9;  // a corner far outside: limited to the view
    const struct {
        double x1, y1, x2, y2;
        bool h, v;
    } cases[] = {
        {60, 70, 90, 95, true, true},    // the upper right part
        {10, 5, 40, 30, true, true},     // the lower left part
        {30, -kAll, 60, kAll, true, false},
        {-kAll, 55, kAll, 80, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2);
        m_chart.ZoomOut();
        Paint();
        ASSERT_TRUE(m_chart.ZoomTo(c.x1, c.y1, c.x2, c.y2));
        Paint();
        const AUTOPAINTSTATE state = Paint();  // the bars set with the steps of this view
        EXPECT_EQ(bool(state.bHScroll), c.h);
        EXPECT_EQ(bool(state.bVScroll), c.v);
        EXPECT_EQ(m_chart.IsScrollBarShown(SB_HORZ), c.h);
        EXPECT_EQ(m_chart.IsScrollBarShown(SB_VERT), c.v);
        if (c.h) {  // position 0 shows the left end of the data
            EXPECT_EQ(::GetScrollPos(m_chart.m_hWnd, SB_HORZ), int(std::ceil(state.dXMin / state.dStepX)));
        }
        if (c.v) {  // position 0 shows the top of the data
            EXPECT_EQ(::GetScrollPos(m_chart.m_hWnd, SB_VERT), int(std::ceil((100 - state.dYMax) / state.dStepY)));
            int nMin = 0, nMax = 0;
            ::GetScrollRange(m_chart.m_hWnd, SB_VERT, &nMin, &nMax);
            EXPECT_EQ(nMax, int(std::ceil((100 - (state.dYMax - state.dYMin)) / state.dStepY)));
        }
    }
}

TEST_F(ChartWindowTest, ARectangleDraggedFromOutsideThePlotAreaIsLimitedToTheView) {
    AddLine();
    const AUTOPAINTSTATE full = Paint();
    const RECT P = full.rcPlot;
    const struct {
        POINT from, to;
        bool autoX;
        double xMin, xMax, yMin, yMax;  // NaN: from the pixel
    } cases[] = {
        {{P.left - 8, 60}, {250, 200}, false, full.dXMin, NAN, NAN, NAN},     // starts left of it
        {{250, P.top - 6}, {100, 200}, false, NAN, NAN, NAN, full.dYMax},     // starts above it
        {{120, 80}, {P.right + 5, P.bottom + 5}, false, NAN, full.dXMax, full.dYMin, NAN},
        {{P.left - 9, 60}, {P.left - 3, 200}, true, NAN, NAN, NAN, NAN},      // wholly left of it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y);
        m_chart.ZoomOut();
        const AUTOPAINTSTATE before = Paint();
        ASSERT_TRUE(before.bAutoX && before.bAutoY);
        m_rec.Clear();
        Drag(m_chart.m_hWnd, c.from, c.to);
        EXPECT_SEQUENCE(m_rec.Entries(), {Notify("ACN_ZOOMED")});
        EXPECT_EQ(m_chart.m_bAutoX, c.autoX);
        EXPECT_FALSE(m_chart.m_bAutoY);
        auto Expected = [](double given, double fromPixel) { return std::isnan(given) ? fromPixel : given; };
        if (!c.autoX) {
            EXPECT_DOUBLE_EQ(m_chart.m_dFixXMin, Expected(c.xMin, ValueX(before, std::min(c.from.x, c.to.x))));
            EXPECT_DOUBLE_EQ(m_chart.m_dFixXMax, Expected(c.xMax, ValueX(before, std::max(c.from.x, c.to.x))));
        }
        EXPECT_DOUBLE_EQ(m_chart.m_dFixYMin, Expected(c.yMin, ValueY(before, std::max(c.from.y, c.to.y))));
        EXPECT_DOUBLE_EQ(m_chart.m_dFixYMax, Expected(c.yMax, ValueY(before, std::min(c.from.y, c.to.y))));
    }
}

// The double-click of a parent, then new data before the chart paints again: the paint shows
// the new data, not the range they had at the double-click.
TEST_F(ChartWindowTest, AZoomOutShowsTheDataAsTheyAreAtTheNextPaint) {
    AddLine();
    Paint();
    ASSERT_TRUE(m_chart.ZoomTo(30, 30, 60, 60));
    AUTOPAINTSTATE state = Paint();
    ASSERT_FALSE(state.bAutoX || state.bAutoY);
    m_chart.ZoomOut();
    EXPECT_TRUE(m_chart.m_bAutoX && m_chart.m_bAutoY);
    EXPECT_EQ(m_chart.m_dXMin, 30);  // the view is the last paint's until the next one
    EXPECT_EQ(m_chart.m_dYMax, 60);
    EXPECT_EQ(m_chart.m_dFullXMax, 100);
    m_chart.m_Series[0].m_dDX = 5;  // X 0..500
    m_chart.m_Series[0].m_dDY = 3;  // Y 0..300
    state = Paint();
    EXPECT_TRUE(state.bAutoX && state.bAutoY);
    EXPECT_EQ(state.dXMin, 0);
    EXPECT_EQ(state.dXMax, 500);
    EXPECT_EQ(state.dYMax, 300);
    EXPECT_EQ(m_chart.m_dFullXMax, 500);
    EXPECT_EQ(m_chart.m_dFullYMax, 300);
    EXPECT_FALSE(state.bHScroll || state.bVScroll);
}

// A paint that throws (memory running out while it measures the labels) leaves no range
// cached: a zoom-out afterwards takes the extent of the data as they are then, not the one
// the failed paint had cached.
TEST_F(ChartWindowTest, APaintThatThrowsLeavesNoRangeCachedForALaterZoomOut) {
    AddLine();  // X 0..100, Y 0..100
    {
        const FailingAllocation fail(1);
        ::InvalidateRect(m_chart.m_hWnd, nullptr, FALSE);
        ::UpdateWindow(m_chart.m_hWnd);
        ASSERT_TRUE(fail.Failed()) << "the paint allocated nothing";
    }
    ASSERT_TRUE(AfxHasPendingException()) << "the paint threw";
    EXPECT_THROW(AfxRethrowPendingException(), std::bad_alloc);
    m_chart.m_Series[0].m_dDX = 5;  // X 0..500
    m_chart.m_Series[0].m_dDY = 3;  // Y 0..300
    m_chart.m_bTrackX = false;      // fixed at the extent by the zoom-out
    m_chart.ZoomOut();
    EXPECT_EQ(m_chart.m_dFullXMax, 500);
    EXPECT_EQ(m_chart.m_dFullYMax, 300);
    EXPECT_EQ(m_chart.m_dFixXMax, 500);
    const AUTOPAINTSTATE state = Paint();
    EXPECT_EQ(state.dXMax, 500);
    EXPECT_GE(state.dYMax, 300);
}

TEST_F(ChartWindowTest, ZoomingOutFixesAnAxisThatDoesNotTrackItsDataAtTheirExtent) {
    AddLine();
    CAutoSeries& s = m_chart.m_Series[0];
    s.m_dX0 = 3;  // X 3..103 and Y 2..52: an automatic axis is snapped beyond them
    s.m_dY0 = 2;
    s.m_dDY = 0.5;
    const struct {
        bool trackX, trackY;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "track X " << c.trackX << " Y " << c.trackY);
        m_chart.m_bTrackX = c.trackX;
        m_chart.m_bTrackY = c.trackY;
        m_chart.m_bAutoX = m_chart.m_bAutoY = true;
        Paint();
        ASSERT_TRUE(m_chart.ZoomTo(40, 20, 60, 30));
        Paint();
        m_chart.ZoomOut();
        EXPECT_EQ(m_chart.m_bAutoX, c.trackX);
        EXPECT_EQ(m_chart.m_bAutoY, c.trackY);
        EXPECT_EQ(m_chart.m_dFullXMin, 3);
        EXPECT_EQ(m_chart.m_dFullXMax, 103);
        EXPECT_EQ(m_chart.m_dFullYMin, 2);
        EXPECT_EQ(m_chart.m_dFullYMax, 52);
        const AUTOPAINTSTATE state = Paint();
        EXPECT_EQ(bool(state.bAutoX), c.trackX);
        EXPECT_EQ(bool(state.bAutoY), c.trackY);
        if (c.trackX) {
            EXPECT_LT(state.dXMin, 3);  // snapped to a tick
        } else {
            EXPECT_EQ(state.dXMin, 3);  // fixed at the extent
            EXPECT_EQ(state.dXMax, 103);
        }
        if (c.trackY) {
            EXPECT_LT(state.dYMin, 2);
        } else {
            EXPECT_EQ(state.dYMin, 2);
            EXPECT_EQ(state.dYMax, 52);
        }
        EXPECT_FALSE(state.bHScroll || state.bVScroll);
    }
}

// All points at one value on Y: zooming out gives Y a range of non-zero width around it,
// fixed or automatic, and the line is drawn across the plot again.
TEST_F(ChartWindowTest, ZoomingOutOnAnAxisOfOneValueGivesARangeOfNonZeroWidth) {
    AddLine(0);
    CAutoSeries& s = m_chart.m_Series[0];
    for (const double value : {0.0, 5.0, -3e6}) {
        for (const bool track : {false, true}) {
            SCOPED_TRACE(testing::Message() << "Y " << value << (track ? ", tracked" : ", fixed"));
            s.m_dY0 = value;
            m_chart.m_bTrackY = track;
            m_chart.m_bAutoX = m_chart.m_bAutoY = true;
            Paint();
            ASSERT_TRUE(m_chart.ZoomTo(40, 40, 80, 80));
            Paint();
            m_chart.ZoomOut();
            EXPECT_LT(m_chart.m_dFullYMin, value);
            EXPECT_GT(m_chart.m_dFullYMax, value);
            if (!track) {
                EXPECT_EQ(m_chart.m_dFixYMin, m_chart.m_dFullYMin);
                EXPECT_EQ(m_chart.m_dFixYMax, m_chart.m_dFullYMax);
            }
            const AUTOPAINTSTATE state = Paint();
            EXPECT_EQ(bool(state.bAutoY), track);
            EXPECT_LT(state.dYMin, value);
            EXPECT_GT(state.dYMax, value);
            EXPECT_EQ(state.dXMin, 0);
            EXPECT_EQ(state.dXMax, 100);
        }
    }
}

TEST_F(ChartWindowTest, AChartThatPaintedAZeroWidthRangePaintsNormallyOnceItHasData) {
    AUTOPAINTSTATE state = Paint();  // no series: both ranges (0, 0)
    EXPECT_EQ(state.nTicksX, 0);
    EXPECT_EQ(m_chart.m_dStepX, 0);
    const UINT paints = state.nPaints;
    AddLine();
    state = Paint();
    EXPECT_EQ(state.nPaints, paints + 1);
    EXPECT_GT(state.nTicksX, 2);
    EXPECT_GT(state.nTicksY, 2);
    EXPECT_EQ(state.dXMax, 100);
    const Bitmap picture = CaptureFromScreen(m_chart.m_hWnd);
    EXPECT_GT(picture.Count(RGB(191, 191, 191)), 100);  // the grid is back
}

TEST_F(ChartWindowTest, ReplaceControlTakesThePlaceAndIdOfAnotherWindow) {
    m_chart.DestroyWindow();
    HWND old = m_parent.CreateChild(L"Static", 42, RECT{20, 30, 220, 180}, WS_CHILD | WS_VISIBLE);
    ASSERT_TRUE(m_chart.ReplaceControl(CWnd::FromHandle(old)));
    EXPECT_FALSE(::IsWindow(old));
    EXPECT_EQ(m_chart.GetDlgCtrlID(), 42);
    EXPECT_EQ(::GetParent(m_chart.m_hWnd), m_parent.Hwnd());
    CRect rc;
    m_chart.GetWindowRect(&rc);
    POINT pt = {rc.left, rc.top};
    ::ScreenToClient(m_parent.Hwnd(), &pt);
    EXPECT_EQ(CPoint(pt), CPoint(20, 30));
    EXPECT_EQ(rc.Width(), 200);
    EXPECT_TRUE(m_chart.GetStyle() & SS_NOTIFY);
}

}  // namespace
