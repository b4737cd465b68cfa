// The chart drawn into memory pictures without any window: pixels where the formulas put
// them, the layout of the plot area, bands, clipping, titles and the state of the last pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "AutoPanel.h"
#include "AutoTickIter.h"
#include "afx.h"
#include "bitmap_capture.h"

namespace {

using desktop::Bitmap;

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kPlotBack = RGB(255, 255, 224);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrid = RGB(191, 191, 191);

class DrawTest : public ::testing::Test {
protected:
    DrawTest() {
        m_panel.m_crPlotBack = kPlotBack;
        m_panel.m_nAxisStyle = AXIS_BOX;
    }
    // A fixed view of [0, 10] on both axes.
    void FixView(double x0 = 0, double x1 = 10, double y0 = 0, double y1 = 10) {
        m_panel.m_bAutoX = m_panel.m_bAutoY = false;
        m_panel.m_dFixXMin = x0;
        m_panel.m_dFixXMax = x1;
        m_panel.m_dFixYMin = y0;
        m_panel.m_dFixYMax = y1;
    }
    CAutoSeries& Add(const std::vector<float>& xs, const std::vector<float>& ys, int marker, int line) {
        m_data.push_back(xs);
        m_data.push_back(ys);
        m_panel.m_Series.emplace_back();
        CAutoSeries& s = m_panel.m_Series.back();
        s.m_crLine = kRed;
        s.m_nMarker = marker;
        s.m_nLine = line;
        s.m_nCount = static_cast<int>(xs.size());
        s.m_pX = m_data[m_data.size() - 2].data();
        s.m_pY = m_data.back().data();
        s.Update();
        return s;
    }
    Bitmap Paint(int width = 400, int height = 300) {
        return desktop::RenderToBitmap(width, height, [this](HDC dc, const RECT& rc) { m_panel.Draw(dc, rc); });
    }
    AUTOPAINTSTATE PaintState() const {
        AUTOPAINTSTATE state;
        m_panel.GetPaintState(state);
        return state;
    }
    int X(double v) const { return MapXLinear(&m_panel, v, 0); }
    int Y(double v) const { return MapYLinear(&m_panel, 0, v); }
    // The values that map to a pixel, by the view and plot area of the last pass.
    double ValueX(int px) const {
        const RECT& P = m_panel.m_rcPlot;
        return m_panel.m_dXMin + (px - P.left) * (m_panel.m_dXMax - m_panel.m_dXMin) / (P.right - P.left - 1);
    }
    double ValueY(int py) const {
        const RECT& P = m_panel.m_rcPlot;
        return m_panel.m_dYMax - (py - P.top) * (m_panel.m_dYMax - m_panel.m_dYMin) / (P.bottom - P.top - 1);
    }
    // Points at given pixels of the plot area of a first pass over the fixed view.
    CAutoSeries& AddAtPixels(const std::vector<POINT>& pixels, int marker, int line) {
        Paint();
        std::vector<float> xs, ys;
        for (const POINT& pt : pixels) {
            xs.push_back(static_cast<float>(ValueX(pt.x)));
            ys.push_back(static_cast<float>(ValueY(pt.y)));
        }
        CAutoSeries& s = Add(xs, ys, marker, line);
        for (size_t i = 0; i < pixels.size(); ++i) {
            EXPECT_EQ(X(xs[i]), pixels[i].x);
            EXPECT_EQ(Y(ys[i]), pixels[i].y);
        }
        return s;
    }
    TEXTMETRICW AxisMetrics() const {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HFONT font = ::CreateFontIndirectW(&m_panel.m_lfAxis);
        HGDIOBJ old = ::SelectObject(dc, font);
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(dc, &tm);
        ::SelectObject(dc, old);
        ::DeleteObject(font);
        ::DeleteDC(dc);
        return tm;
    }

    CAutoPanel m_panel;
    std::vector<std::vector<float>> m_data;  // kept in place: the series borrow them
};

TEST_F(DrawTest, TheRangeEndsFallOnTheFirstAndLastPixelOfThePlotArea) {
    FixView(0.5, 9.5, 0.5, 9.5);  // ticks from 1 to 9: none on the corners
    Add({0.5f, 9.5f}, {0.5f, 9.5f}, MARKER_PLUS, LINE_NONE).m_nMarkerSize = 3;
    const Bitmap picture = Paint();
    const RECT P = m_panel.m_rcPlot;
    ASSERT_TRUE(m_panel.m_bPlotDrawn);
    EXPECT_EQ(X(0.5), P.left);
    EXPECT_EQ(X(9.5), P.right - 1);
    EXPECT_EQ(Y(0.5), P.bottom - 1);
    EXPECT_EQ(Y(9.5), P.top);
    // Centres and stroke ends of the two plus markers (lines leave out their end pixel).
    EXPECT_EQ(picture.At(P.left, P.bottom - 1), kRed);
    EXPECT_EQ(picture.At(P.left + 3, P.bottom - 1), kRed);
    EXPECT_EQ(picture.At(P.left + 4, P.bottom - 1), kPlotBack);
    EXPECT_EQ(picture.At(P.left, P.bottom - 4), kRed);
    EXPECT_EQ(picture.At(P.right - 1, P.top), kRed);
    EXPECT_EQ(picture.At(P.right - 1, P.top + 3), kRed);
    EXPECT_EQ(picture.At(P.right - 1, P.top + 4), kPlotBack);
    EXPECT_EQ(picture.At(P.right - 4, P.top), kRed);
    // The plot area is filled exactly; the box frame lies one pixel outside it.
    EXPECT_EQ(picture.At(P.left + 10, P.top + 10), kPlotBack);
    EXPECT_EQ(picture.At(P.right - 2, P.bottom - 10), kPlotBack);
    EXPECT_EQ(picture.At(P.left - 1, P.top + 10), RGB(0, 0, 0));
    EXPECT_EQ(picture.At(P.left + 10, P.bottom), RGB(0, 0, 0));
    EXPECT_EQ(picture.At(P.right, P.top + 10), RGB(0, 0, 0));
    EXPECT_EQ(picture.At(P.left + 10, P.top - 1), RGB(0, 0, 0));
}

TEST_F(DrawTest, MarkersAreDrawnWithTheirStrokesAndSkippedOutsideThePlotArea) {
    FixView();
    Add({5, 2, 11, 5}, {5, 2, 5, 10.2f}, MARKER_CROSS, LINE_NONE);  // s = 4
    const Bitmap picture = Paint();
    const int x = X(5), y = Y(5);
    for (int d : {-4, -1, 0, 2, 4}) {
        EXPECT_EQ(picture.At(x + d, y + d), kRed) << d;
        EXPECT_EQ(picture.At(x + d, y - d), kRed) << d;
    }
    EXPECT_EQ(picture.At(x + 5, y + 5), kPlotBack);
    EXPECT_EQ(picture.At(x + 1, y), kPlotBack);
    // Points outside the plot area get no marker at all, not even the part that would show.
    const RECT P = m_panel.m_rcPlot;
    EXPECT_EQ(picture.Count(kRed, RECT{P.right - 6, P.top, P.right, P.bottom}), 0);
    EXPECT_EQ(picture.Count(kRed, RECT{P.left, P.top, P.right, P.top + 6}), 0);
    EXPECT_GT(picture.Count(kRed, RECT{X(2) - 4, Y(2) - 4, X(2) + 5, Y(2) + 5}), 10);
}

TEST_F(DrawTest, ASegmentLeavingThePlotAreaIsClippedAtItsEdge) {
    FixView();
    Add({5, 25}, {5, 5}, MARKER_NONE, LINE_POLYLINE);
    Add({-20, -10}, {8, 8}, MARKER_NONE, LINE_POLYLINE);  // wholly outside: nothing
    const Bitmap picture = Paint();
    const RECT P = m_panel.m_rcPlot;
    const int y = Y(5);
    EXPECT_EQ(picture.At(X(5), y), kRed);
    EXPECT_EQ(picture.At(P.right - 5, y), kRed);
    // The end dot at the clipped end reaches two pixels past the edge; nothing beyond it.
    EXPECT_EQ(picture.Count(kRed, RECT{P.right + 3, 0, 400, 300}), 0);
    EXPECT_EQ(picture.Count(kRed, RECT{0, Y(8) - 1, P.left, Y(8) + 2}), 0);
}

// A line that leaves the plot area across one edge and comes back across the same edge goes
// on from the point where it re-enters, not from the point where it left.
TEST_F(DrawTest, ALineComingBackIntoThePlotAreaStartsWhereItReEnters) {
    FixView();
    Add({5, 15, 5}, {2, 5, 8}, MARKER_NONE, LINE_POLYLINE);  // out at (10, 3.5), back at (10, 6.5)
    const Bitmap picture = Paint();
    EXPECT_EQ(picture.At(X(7.5), Y(2.75)), kRed) << "on the way out";
    EXPECT_EQ(picture.At(X(7.5), Y(7.25)), kRed) << "on the way back";
    // The chord from where it left to the last point is no part of the line.
    EXPECT_EQ(picture.Count(kRed, RECT{X(7.5) - 3, Y(5.75) - 3, X(7.5) + 4, Y(5.75) + 4}), 0);
    EXPECT_EQ(picture.Count(kRed, RECT{X(9), Y(6), X(9) + 1, Y(4)}), 0);
}

// Only the first m_nCount points of the arrays are the series: the others get neither a
// marker nor a line, and take no part in the automatic range.
TEST_F(DrawTest, ASeriesShorterThanItsArraysDrawsOnlyItsCount) {
    FixView();
    CAutoSeries& s = Add({1, 3, 6, 8}, {1, 3, 6, 8}, MARKER_SQUARE, LINE_POLYLINE);
    s.m_nCount = 2;
    s.Update();
    const Bitmap picture = Paint();
    EXPECT_EQ(picture.At(X(1) - 4, Y(1)), kRed);
    EXPECT_EQ(picture.At(X(3) - 4, Y(3)), kRed);
    EXPECT_EQ(picture.At(X(2), Y(2)), kRed);
    EXPECT_EQ(picture.Count(kRed, RECT{X(3) + 5, 0, 400, 300}), 0) << "past the count";
    m_panel.m_bAutoX = m_panel.m_bAutoY = true;
    double lo = 0, hi = 0;
    m_panel.CalcRangeX(lo, hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 3);
}

TEST_F(DrawTest, BandsFillTheirIntervalsAndTheirOverlapInTheClassThreeColour) {
    FixView();
    CAutoSeries& bands = Add({2, 4}, {5, 8}, MARKER_BANDS, LINE_NONE);
    const Bitmap picture = Paint();
    const int y = Y(5);
    EXPECT_EQ(picture.At(X(3), y), bands.m_crBand[0]);
    EXPECT_EQ(picture.At(X(4.5), y), bands.m_crBand[3]);
    EXPECT_EQ(picture.At(X(6), y), bands.m_crBand[0]);
    EXPECT_EQ(picture.At(X(9), y), kPlotBack);
    EXPECT_EQ(picture.At(X(1), y), kPlotBack);
    // A band covers the whole plot height.
    EXPECT_EQ(picture.At(X(3.3), m_panel.m_rcPlot.top), bands.m_crBand[0]);
    EXPECT_EQ(picture.At(X(3.3), m_panel.m_rcPlot.bottom - 1), bands.m_crBand[0]);
}

TEST_F(DrawTest, BandClassesPickTheirColoursAndGridLinesShowOverBands) {
    FixView();
    m_panel.m_nAxisStyle = AXIS_GRIDX | AXIS_GRIDY | AXIS_BOX;
    const int classes[] = {1, 2, 7};
    CAutoSeries& bands = Add({0.5f, 3.5f, 6.5f}, {2.5f, 5.5f, 8.5f}, MARKER_BANDS, LINE_NONE);
    bands.m_pClass = classes;
    const Bitmap picture = Paint();
    const int y = Y(6.3);
    EXPECT_EQ(picture.At(X(1.5), y), bands.m_crBand[1]);
    EXPECT_EQ(picture.At(X(4.5), y), bands.m_crBand[2]);
    EXPECT_EQ(picture.At(X(7.5), y), bands.m_crBand[0]);  // an unknown class is class 0
    EXPECT_EQ(picture.At(X(2), y), kGrid);               // the grid was drawn again on top
}

TEST_F(DrawTest, GridLinesAppearOnlyWithTheirStyleBits) {
    FixView();
    Add({1, 9}, {1, 9}, MARKER_NONE, LINE_NONE);
    const struct {
        int style;
        bool vertical, horizontal;
    } cases[] = {{AXIS_BOX, false, false},
                 {AXIS_GRIDX | AXIS_BOX, true, false},
                 {AXIS_GRIDY, false, true},
                 {AXIS_GRIDX | AXIS_GRIDY | AXIS_BOX, true, true}};
    for (const auto& c : cases) {
        m_panel.m_nAxisStyle = c.style;
        const Bitmap picture = Paint();
        SCOPED_TRACE(c.style);
        const int mid = (m_panel.m_rcPlot.top + m_panel.m_rcPlot.bottom) / 2;
        EXPECT_EQ(picture.At(X(4), mid + 1) == kGrid, c.vertical);
        EXPECT_EQ(picture.At(X(3.3), Y(4)) == kGrid, c.horizontal);
        if (!c.vertical && !c.horizontal) {
            EXPECT_EQ(picture.Count(kGrid, m_panel.m_rcPlot), 0);
        }
    }
}

TEST_F(DrawTest, TheLayoutLeavesRoomForLabelsAndTitleGaps) {
    m_panel.m_nAxisStyle = AXIS_GRIDX | AXIS_GRIDY | AXIS_BOX;
    FixView();
    Add({1, 9}, {1, 9}, MARKER_NONE, LINE_NONE);
    Paint(400, 300);
    const TEXTMETRICW tm = AxisMetrics();
    const RECT P = m_panel.m_rcPlot;
    // Top: the box edge or the ascent of the top Y label. Bottom: the border, the empty X
    // title's gap and the X label band.
    EXPECT_EQ(P.top, std::max<int>(1, tm.tmAscent));
    EXPECT_EQ(P.bottom, 300 - 1 - 2 - (tm.tmHeight + 1 + m_panel.m_nTickOut + m_panel.m_nLabelGap));
    EXPECT_EQ(m_panel.m_nTickIn, tm.tmHeight / 3);
    EXPECT_EQ(m_panel.m_nAxisFontHeight, tm.tmHeight);
    // Right: the box edge and half of the last X label plus one.
    EXPECT_LT(P.right, 400 - 1);
    EXPECT_GT(P.left, 1 + 2 + m_panel.m_nTickOut + m_panel.m_nLabelGap + 1);

    // A non-empty X title takes its height from the bottom as well.
    m_panel.SetTitleX(L"Area");
    Paint(400, 300);
    EXPECT_LT(m_panel.m_rcPlot.bottom, P.bottom - 5);
}

TEST_F(DrawTest, AnAutomaticAxisIsSnappedToWholeTicksAndItsLabelsAreKept) {
    Add({0.3f, 9.7f}, {0.3f, 9.7f}, MARKER_NONE, LINE_NONE);
    Paint(400, 300);
    AUTOPAINTSTATE state;
    m_panel.GetPaintState(state);
    // The widened range starts and ends on ticks.
    EXPECT_EQ(std::remainder(state.dXMin, state.dStepX), 0);
    EXPECT_EQ(std::remainder(state.dXMax, state.dStepX), 0);
    EXPECT_LE(state.dXMin, 0.3);
    EXPECT_GE(state.dXMax, 9.7);
    ASSERT_GT(state.nTicksX, 2);
    ASSERT_GT(state.nTicksY, 2);
    CAutoTickIter it;
    it.Init(m_panel.m_dTickX0, m_panel.m_dTickX1, m_panel.m_dStepX);
    for (int i = 0; i < state.nStoredX; ++i, it.Next()) EXPECT_EQ(std::wstring(state.szTicksX[i]), it.Label());
    EXPECT_EQ(state.nFontHeight, AxisMetrics().tmHeight);
    EXPECT_TRUE(state.rcPlot.right > state.rcPlot.left);
    EXPECT_FALSE(m_panel.m_bRangeXValid);  // the cache ends with the pass
}

TEST_F(DrawTest, AChartWithoutSeriesDrawsItsFrameButNoTicks) {
    m_panel.m_nAxisStyle = AXIS_GRIDX | AXIS_GRIDY | AXIS_BOX;
    const Bitmap picture = Paint();
    AUTOPAINTSTATE state;
    m_panel.GetPaintState(state);
    EXPECT_EQ(state.nTicksX, 0);
    EXPECT_EQ(state.nTicksY, 0);
    EXPECT_EQ(m_panel.m_dStepX, 0);
    EXPECT_EQ(picture.Count(kGrid), 0);
    const RECT P = m_panel.m_rcPlot;
    EXPECT_EQ(picture.At(P.left - 1, (P.top + P.bottom) / 2), RGB(0, 0, 0));
    // Data arrives: the next pass draws ticks and labels again.
    Add({1, 2}, {3, 4}, MARKER_NONE, LINE_NONE);
    Paint();
    m_panel.GetPaintState(state);
    EXPECT_GT(state.nTicksX, 1);
    EXPECT_GT(state.nTicksY, 1);
}

TEST_F(DrawTest, AZeroOnALogAxisLeavesTheOtherPointsDrawn) {
    m_panel.m_nFlags = AUTO_LOGX;
    Add({0, 1, 10, 100, -3}, {1, 2, 3, 4, 5}, MARKER_PLUS, LINE_POLYLINE);
    const Bitmap picture = Paint();
    AUTOPAINTSTATE state;
    m_panel.GetPaintState(state);
    EXPECT_GT(state.nTicksX, 1);
    EXPECT_LE(state.dXMin, 0);  // log10(1)
    EXPECT_GE(state.dXMax, 2);  // log10(100)
    EXPECT_EQ(picture.At(X(1), Y(3)), kRed);  // the point (10, 3)
    EXPECT_GT(picture.Count(kRed), 50);
}

TEST_F(DrawTest, TitlesAreDrawnInTheirColourEvenWhenTheirArraysAreFull) {
    m_panel.m_crTitle = RGB(0, 0, 255);
    std::wmemset(m_panel.m_szTitleX, L'W', 256);  // no terminating zero at all
    m_panel.SetTitleY(L"Количество");
    Add({1, 9}, {1, 9}, MARKER_NONE, LINE_NONE);
    const Bitmap picture = Paint(400, 300);
    const RECT P = m_panel.m_rcPlot;
    EXPECT_GT(picture.Count(RGB(0, 0, 255), RECT{0, P.bottom + 1, 400, 300}), 20);  // X title below
    EXPECT_GT(picture.Count(RGB(0, 0, 255), RECT{0, 0, P.left - 10, 300}), 20);     // Y title at the left
    EXPECT_EQ(picture.Count(RGB(0, 0, 255), P), 0);
}

TEST_F(DrawTest, ASplineMeetsItsPointsAndTooSmallAClientDrawsNothing) {
    FixView();
    Add({1, 3, 6, 9}, {2, 8, 3, 7}, MARKER_NONE, LINE_SPLINE);
    const Bitmap picture = Paint();
    EXPECT_EQ(picture.At(X(3), Y(8)), kRed);
    EXPECT_EQ(picture.At(X(6), Y(3)), kRed);
    EXPECT_EQ(picture.At(X(1), Y(2)), kRed);
    EXPECT_GT(picture.Count(kRed), 200);

    const Bitmap tiny = Paint(12, 10);  // no room for a plot area: background only
    EXPECT_FALSE(m_panel.m_bPlotDrawn);
    EXPECT_EQ(tiny.Count(kWhite), 12 * 10);
}

TEST_F(DrawTest, ArrowsGetALineAndAHeadOnlyWhenTheirPairPointIsFarEnough) {
    FixView();
    // Pair points straight above: about 1, 8 and 54 pixels away (one unit is about 27 pixels).
    Add({2, 5, 8}, {5.04f, 5.3f, 7}, MARKER_NONE, LINE_NONE);
    CAutoSeries& arrows = Add({2, 5, 8}, {5, 5, 5}, MARKER_ARROW, LINE_NONE);
    arrows.m_nMarkerSize = 3;
    arrows.m_crLine = RGB(0, 128, 0);
    m_panel.m_Series[1].m_pPair = &m_panel.m_Series[0];
    const Bitmap picture = Paint();
    const COLORREF green = RGB(0, 128, 0);
    auto Greens = [&](int left, int top, int right, int bottom) {
        return picture.Count(green, RECT{left, top, right, bottom});
    };
    const int y = Y(5);
    ASSERT_GT((y - Y(5.04)), 0);
    ASSERT_LT((y - Y(5.04)), 3);
    // Circle only: nothing above the circle.
    EXPECT_GT(Greens(X(2) - 4, y - 4, X(2) + 5, y + 5), 4);
    EXPECT_EQ(Greens(X(2) - 1, y - 12, X(2) + 2, y - 4), 0);
    // A line up to the pair point, without a head.
    const int py1 = Y(5.3);
    EXPECT_GE(y - py1, 3);
    EXPECT_LT(y - py1, 12);
    EXPECT_EQ(picture.At(X(5), y - 3), green);
    EXPECT_EQ(picture.At(X(5), py1 + 1), green);
    EXPECT_EQ(Greens(X(5) - 3, py1 - 6, X(5) + 4, py1), 0);
    // Far: the line and two head strokes from the pair point back down towards the circle.
    const int py2 = Y(7);
    EXPECT_EQ(picture.At(X(8), (y + py2) / 2), green);
    EXPECT_GT(Greens(X(8) - 3, py2 + 3, X(8), py2 + 9), 0);
    EXPECT_GT(Greens(X(8) + 1, py2 + 3, X(8) + 4, py2 + 9), 0);
    EXPECT_EQ(Greens(X(8) - 1, py2 - 6, X(8) + 2, py2), 0);  // nothing beyond the pair point
}

TEST_F(DrawTest, AnAxisTooNarrowForItsLabelsStillEndsItsFitting) {
    Add({0, 123456.7f}, {0, 1}, MARKER_NONE, LINE_POLYLINE);
    Paint(70, 200);
    // The trial spacing grew until it reached the axis length; the pass finished.
    EXPECT_GT(m_panel.m_dStepX, 0);
    AUTOPAINTSTATE state;
    m_panel.GetPaintState(state);
    EXPECT_LE(state.nTicksX, 3);
}

TEST_F(DrawTest, HiddenSeriesAndDataPointersTakeEffectAtTheNextAutoRange) {
    CAutoSeries& s = Add({20, 30}, {1, 2}, MARKER_NONE, LINE_NONE);
    const float later[] = {50, 60};
    s.m_pX = nullptr;  // generated values 0, 1 until Update runs
    s.m_nCount = 2;
    s.Update();
    s.m_pX = later;  // changed without Update: the accessor still generates
    EXPECT_EQ(s.GetX(1), 1);
    double lo, hi;
    m_panel.CalcRangeX(lo, hi);  // the panel updates every visible series first
    EXPECT_DOUBLE_EQ(lo, 50);
    EXPECT_DOUBLE_EQ(hi, 60);
    m_panel.m_bRangeXValid = false;
    m_panel.m_Series[0].m_bHidden = TRUE;
    Add({-5, 5}, {1, 2}, MARKER_NONE, LINE_NONE);
    m_panel.CalcRangeX(lo, hi);
    EXPECT_DOUBLE_EQ(lo, -5);
    m_panel.m_bRangeXValid = false;
    m_panel.m_Series[0].m_bHidden = FALSE;  // back, unchanged
    m_panel.CalcRangeX(lo, hi);
    EXPECT_DOUBLE_EQ(lo, -5);
    EXPECT_DOUBLE_EQ(hi, 60);
}

TEST_F(DrawTest, MarkersOfPointsJustOutsideThePlotAreaAreNotDrawnIntoTheMargins) {
    FixView();
    Paint();
    const RECT P = m_panel.m_rcPlot;
    const int midX = (P.left + P.right) / 2, midY = (P.top + P.bottom) / 2;
    const struct {
        POINT pt;
        bool drawn;
    } cases[] = {
        {{P.left, midY}, true},       {{P.left - 1, midY}, false},  {{P.right - 1, midY}, true},
        {{P.right, midY}, false},     {{midX, P.top}, true},        {{midX, P.top - 1}, false},
        {{midX, P.bottom - 1}, true}, {{midX, P.bottom}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        m_panel.m_Series.clear();
        AddAtPixels({c.pt}, MARKER_SQUARE, LINE_NONE);
        const Bitmap picture = Paint();
        ASSERT_TRUE(::EqualRect(&m_panel.m_rcPlot, &P));
        EXPECT_EQ(picture.Count(kRed) > 0, c.drawn);
        if (c.drawn) {
            EXPECT_EQ(picture.At(c.pt.x - 4, c.pt.y), kRed);  // the square's left side
        }
    }
}

TEST_F(DrawTest, ALogYChartOfStoredDataTakesXAsStoredAndYAsItsLogarithm) {
    m_panel.m_nFlags = AUTO_LOGY;
    Add({1, 2, 4, 8}, {10, 1000, 100, 10000}, MARKER_PLUS, LINE_NONE);
    const Bitmap picture = Paint();
    const AUTOPAINTSTATE state = PaintState();
    EXPECT_LE(state.dXMin, 1);
    EXPECT_GE(state.dXMax, 8);
    EXPECT_LT(state.dXMax, 10);
    EXPECT_LE(state.dYMin, 1);
    EXPECT_GE(state.dYMax, 4);
    EXPECT_LT(state.dYMax, 5);
    const double xs[] = {1, 2, 4, 8}, logs[] = {1, 3, 2, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(picture.At(X(xs[i]) + 3, Y(logs[i])), kRed) << i;
        EXPECT_EQ(picture.At(X(xs[i]), Y(logs[i]) - 3), kRed) << i;
    }
    // Where X and Y mixed up would put the points: nothing.
    EXPECT_NE(picture.At(X(8) + 3, Y(std::log10(8.0))), kRed);
    EXPECT_NE(picture.At(X(2) + 3, Y(std::log10(2.0))), kRed);
}

TEST_F(DrawTest, APolarSeriesIsDrawnAtRadiusTimesCosineAndSine) {
    FixView(-10, 10, -10, 10);
    m_panel.m_nFlags = AUTO_POLAR;
    const float pi = static_cast<float>(std::acos(-1.0));
    // Angles 0, 90 and 180 degrees with radii 4, 6 and 8: (4, 0), (0, 6), (-8, 0).
    CAutoSeries& s = Add({0, pi / 2, pi}, {4, 6, 8}, MARKER_PLUS, LINE_POLYLINE);
    s.m_nFlags = AUTO_POLAR;  // a fixed view passes the panel's flags on to no series
    s.Update();
    const Bitmap picture = Paint();
    auto RedAround = [&](double x, double y) {
        return picture.Count(kRed, RECT{X(x) - 4, Y(y) - 4, X(x) + 5, Y(y) + 5});
    };
    const struct {
        double x, y;
        bool marker;
    } points[] = {{4, 0, true}, {0, 6, true}, {-8, 0, true},
                  {0, 4, false}, {6, 0, false}, {0, -8, false}};  // sine and cosine mixed up
    for (const auto& pt : points) EXPECT_EQ(RedAround(pt.x, pt.y) >= 12, pt.marker) << pt.x << "," << pt.y;
    // The line runs from (4, 0) to (0, 6): through its middle, not through the mirror image.
    EXPECT_GT(picture.Count(kRed, RECT{X(2) - 1, Y(3) - 1, X(2) + 2, Y(3) + 2}), 0);
    EXPECT_EQ(picture.Count(kRed, RECT{X(1), Y(-2), X(3), Y(-4)}), 0);
    // The automatic range of a polar series is that of its points in the plane.
    double lo, hi;
    m_panel.CalcRangeX(lo, hi);
    EXPECT_NEAR(lo, -8, 1e-5);
    EXPECT_NEAR(hi, 4, 1e-5);
    m_panel.CalcRangeY(lo, hi);
    EXPECT_NEAR(lo, 0, 1e-5);
    EXPECT_NEAR(hi, 6, 1e-5);
}

TEST_F(DrawTest, ASplineThroughMoreThanFourPointsDrawsEveryIntervalOnce) {
    const struct {
        std::vector<float> xs, ys;
        bool parametric;
    } cases[] = {
        {{0.5f, 2, 3.5f, 5, 6.5f, 8, 9.5f}, {3, 7, 4, 6, 3, 6, 4}, false},
        {{1, 3, 2, 6, 9}, {1, 4, 8, 6, 2}, true},  // X turns back: parametric
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parametric);
        m_panel.m_Series.clear();
        FixView();
        CAutoSeries& s = Add(c.xs, c.ys, MARKER_NONE, LINE_SPLINE);
        ASSERT_EQ(s.IsSplineParametric(), c.parametric);
        const Bitmap picture = Paint();
        const size_t n = c.xs.size();
        // Every point is met; the last one ends the last line, which leaves out its end pixel.
        for (size_t i = 0; i + 1 < n; ++i) EXPECT_EQ(picture.At(X(c.xs[i]), Y(c.ys[i])), kRed) << i;
        EXPECT_GT(picture.Count(kRed, RECT{X(c.xs[n - 1]) - 1, Y(c.ys[n - 1]) - 1, X(c.xs[n - 1]) + 2,
                                           Y(c.ys[n - 1]) + 2}),
                  0);
        if (c.parametric) continue;
        // Each interval is drawn: a red pixel in every column between two points.
        for (size_t i = 0; i + 1 < n; ++i)
            for (int x = X(c.xs[i]); x < X(c.xs[i + 1]); ++x)
                ASSERT_GT(picture.Count(kRed, RECT{x, 0, x + 1, 300}), 0) << "interval " << i << " column " << x;
        // ... and once: on a dense curve the segments advance less than 12 pixels, so there are
        // no dots, and a curve drawn twice over would look the same; but a curve continued
        // past the last point would reach beyond it.
        EXPECT_EQ(picture.Count(kRed, RECT{X(c.xs[n - 1]) + 1, 0, 400, 300}), 0);
        EXPECT_EQ(picture.Count(kRed, RECT{0, 0, X(c.xs[0]), 300}), 0);
    }
}

TEST_F(DrawTest, ASegmentAdvancingMoreThanTwelvePixelsEndsInADot) {
    FixView();
    Paint();
    const RECT P = m_panel.m_rcPlot;
    const POINT start = {(P.left + P.right) / 2, (P.top + P.bottom) / 2};
    const struct {
        int dx, dy;
        bool dot;
    } cases[] = {{12, 0, false}, {13, 0, true}, {-12, 0, false}, {-13, 0, true}, {0, 30, false}, {13, 13, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        m_panel.m_Series.clear();
        const POINT end = {start.x + c.dx, start.y + c.dy};
        AddAtPixels({start, end}, MARKER_NONE, LINE_POLYLINE);
        const Bitmap picture = Paint();
        // The dot is a circle of radius 2 around the end: its top and bottom pixels.
        EXPECT_EQ(picture.At(end.x, end.y - 2) == kRed && picture.At(end.x, end.y + 2) == kRed, c.dot);
        EXPECT_EQ(picture.At(start.x, start.y), kRed);
    }
}

// The runs of a colour along one pixel row: each run's first pixel and its length.
std::vector<std::pair<int, int>> Runs(const Bitmap& picture, COLORREF colour, int y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < picture.Width(); ++x) {
        if (picture.At(x, y) != colour) continue;
        if (!runs.empty() && runs.back().first + runs.back().second == x)
            ++runs.back().second;
        else
            runs.push_back({x, 1});
    }
    return runs;
}

// A dashed line keeps its pattern whether it has two points or a point at every pixel (a
// pattern that started afresh at each point would make a dense curve solid), and its dashes
// and gaps grow with its pen, where a wide pen of the GDI's dash style would be solid.
TEST_F(DrawTest, ADashedLineRunsItsPatternOnAcrossItsPointsAndScalesWithItsPen) {
    FixView();
    Paint();
    const RECT P = m_panel.m_rcPlot;
    const int y = (P.top + P.bottom) / 2, x0 = P.left + 20, length = 200;
    ASSERT_LT(x0 + length, P.right);
    for (int width : {0, 1, 3}) {
        const int w = std::max(width, 1), period = 10 * w, dash = 6 * w;
        std::vector<std::pair<int, int>> sparse;
        for (int step : {length, 1, 3, 7}) {
            SCOPED_TRACE(testing::Message() << "pen width " << width << ", a point every " << step << " pixels");
            m_panel.m_Series.clear();
            m_data.clear();
            std::vector<POINT> pixels;
            for (int x = x0; x <= x0 + length; x += step) pixels.push_back({x, y});
            if (pixels.back().x != x0 + length) pixels.push_back({x0 + length, y});
            AddAtPixels(pixels, MARKER_NONE, LINE_DASHED).m_nPenWidth = width;
            const Bitmap picture = Paint();
            const std::vector<std::pair<int, int>> runs = Runs(picture, kRed, y);
            ASSERT_EQ(runs.size(), static_cast<std::size_t>((length + period - 1) / period));
            EXPECT_LE(std::abs(runs.front().first - x0), w / 2);
            for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
                EXPECT_EQ(runs[i].first - runs.front().first, static_cast<int>(i) * period) << i;
                EXPECT_GE(runs[i].second, dash) << i;
                EXPECT_LE(runs[i].second, dash + w) << i;
                EXPECT_EQ(runs[i].second, runs.front().second) << i;
            }
            if (step == length)
                sparse = runs;
            else
                EXPECT_EQ(runs, sparse);
            // The line is as wide as its pen, across its dashes only.
            EXPECT_EQ(picture.At(runs.front().first + dash / 2, y - (w - 1) / 2), kRed);
            EXPECT_EQ(picture.At(runs.front().first + dash / 2, y + w / 2), kRed);
            EXPECT_EQ(picture.At(runs.front().first + dash / 2, y - (w - 1) / 2 - 2), kPlotBack);
            EXPECT_EQ(picture.At(runs.front().first + dash / 2, y + w / 2 + 2), kPlotBack);
        }
    }
}

// A point that is not a number breaks a dashed line; a line leaving the plot area is cut at
// its edge.
TEST_F(DrawTest, ADashedLineBreaksAtAPointThatIsNotANumberAndStopsAtTheEdge) {
    FixView();
    const float nan = std::nanf("");
    Add({1, 3, nan, 6, 9}, {5, 5, 5, 5, 5}, MARKER_NONE, LINE_DASHED);
    Add({5, 25}, {2, 2}, MARKER_NONE, LINE_DASHED);
    const Bitmap picture = Paint();
    const RECT P = m_panel.m_rcPlot;
    EXPECT_EQ(picture.Count(kRed, RECT{X(3) + 1, Y(5) - 2, X(6), Y(5) + 3}), 0);
    EXPECT_GT(picture.Count(kRed, RECT{X(1), Y(5), X(3), Y(5) + 1}), (X(3) - X(1)) / 2);
    EXPECT_GT(picture.Count(kRed, RECT{X(6), Y(5), X(9), Y(5) + 1}), (X(9) - X(6)) / 2);
    EXPECT_GT(picture.Count(kRed, RECT{X(5), Y(2), P.right, Y(2) + 1}), (P.right - X(5)) / 2);
    EXPECT_EQ(picture.Count(kRed, RECT{P.right + 1, 0, 400, 300}), 0);
}

TEST_F(DrawTest, AFrameOfWidthTwoAndTheSecondTickStyle) {
    FixView();
    Add({1, 9}, {1, 9}, MARKER_NONE, LINE_NONE);
    const COLORREF kBlack = RGB(0, 0, 0);
    const struct {
        int frameWidth, style;
        bool topFrame, topTicks, rightTicks;
        int axisWidth;
    } cases[] = {
        {1, 0, false, false, false, 1},
        {2, 0, true, false, false, 2},
        {1, AXIS_TICKS2, true, true, true, 1},
        {2, AXIS_TICKS2, true, true, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frameWidth << " style " << c.style);
        m_panel.m_nFrameWidth = c.frameWidth;
        m_panel.m_nAxisStyle = c.style;
        const Bitmap picture = Paint();
        const RECT P = m_panel.m_rcPlot;
        const int midY = Y(4.5), midX = X(4.5);  // between ticks
        // At mid height: the Y axis line left of the plot area, as wide as the axis pen, and
        // the frame's inner pixel column on the plot area's first one.
        EXPECT_EQ(picture.Count(kBlack, RECT{P.left - 4, midY, P.left, midY + 1}), c.axisWidth);
        EXPECT_EQ(picture.At(P.left - c.axisWidth, midY), kBlack);
        EXPECT_EQ(picture.At(P.left, midY) == kBlack, c.frameWidth == 2);
        EXPECT_NE(picture.At(P.left + 1, midY), kBlack);
        EXPECT_EQ(picture.Count(kBlack, RECT{midX, P.top - 2, midX + 1, P.top + 1}) > 0, c.topFrame);
        // Ticks on the top edge at an X tick, on the right edge at a Y tick, outside the frame.
        const int tickTop = P.top - m_panel.m_nTickOut - 1;
        EXPECT_EQ(picture.At(X(5), tickTop) == kBlack, c.topTicks);
        EXPECT_EQ(picture.At(P.right + m_panel.m_nTickOut - 1, Y(5)) == kBlack, c.rightTicks);
        EXPECT_EQ(picture.At(P.right + m_panel.m_nTickOut + 1, Y(5)) == kBlack, false);
        // The ticks inside the plot area: up from the bottom always, down from the top too.
        EXPECT_EQ(picture.At(X(5), P.bottom - m_panel.m_nTickIn) == kBlack, true);
        EXPECT_EQ(picture.At(X(5), P.top + m_panel.m_nTickIn - 1) == kBlack, c.topTicks);
    }
}

TEST_F(DrawTest, TickLabelsAtTheOriginOfAZoomedViewHaveNoSign) {
    FixView(-0.004, 10, -0.0004, 1);  // first ticks: ceil(-0.0004 / step - 0.01) * step = -0
    Add({1, 9}, {0.1f, 0.9f}, MARKER_NONE, LINE_POLYLINE);
    Paint();
    const AUTOPAINTSTATE state = PaintState();
    ASSERT_GT(state.nStoredX, 2);
    ASSERT_GT(state.nStoredY, 2);
    ASSERT_EQ(m_panel.m_dStepY, 0.1);
    EXPECT_TRUE(std::signbit(m_panel.m_dTickX0));  // the tick value itself is -0
    EXPECT_EQ(std::wstring(state.szTicksX[0]), L"0");
    EXPECT_EQ(std::wstring(state.szTicksY[0]), L"0.0");
}

// GDI objects live in one table whose free entries are taken again first (Wine keeps no count
// for GetGuiResources): objects that paints left behind would push a thousand new pens to
// entries far beyond those that a thousand pens took before the paints.
TEST_F(DrawTest, ManyPaintsLeaveNoGdiObjectBehind) {
    m_panel.m_nAxisStyle = AXIS_GRIDX | AXIS_GRIDY | AXIS_TICKS2;
    m_panel.m_nFrameWidth = 2;
    m_panel.SetTitleX(L"Отклик");
    m_panel.SetTitleY(L"Количество");
    Add({2, 4}, {5, 8}, MARKER_BANDS, LINE_NONE);
    for (int marker = MARKER_CIRCLE; marker <= MARKER_ARROW; ++marker)
        Add({1, 3, 5, 7}, {1.0f * marker, 3, 2, 9}, marker, marker % 2 ? LINE_SPLINE : LINE_POLYLINE);
    m_panel.m_Series.back().m_pPair = &m_panel.m_Series[1];
    auto HighestPenEntry = [] {
        std::vector<HPEN> pens(1000);
        unsigned highest = 0;
        for (HPEN& pen : pens) {
            pen = ::CreatePen(PS_SOLID, 1, 0);
            highest = std::max(highest, unsigned(LOWORD(reinterpret_cast<UINT_PTR>(pen))));
        }
        for (HPEN pen : pens) ::DeleteObject(pen);
        return highest;
    };
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 300, 200);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const RECT rc = {0, 0, 300, 200};
    m_panel.Draw(dc, rc);
    const unsigned before = HighestPenEntry();
    const DWORD objectsBefore = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    for (int i = 0; i < 10000; ++i) m_panel.Draw(dc, rc);
    const DWORD objectsAfter = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    const unsigned after = HighestPenEntry();
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    EXPECT_TRUE(m_panel.m_bPlotDrawn);
    EXPECT_EQ(objectsAfter, objectsBefore);  // 0 and 0 where the count is not kept
    EXPECT_LT(after, before + 100) << "before " << before;
}

// A control larger than any off-screen picture that can be made (30000 x 30000 at 32 bits:
// 3.6 GB) is drawn straight into the target, at its corner and within it.
TEST_F(DrawTest, AControlTooLargeForAnOffScreenPictureIsDrawnStraightIntoTheTarget) {
    FixView();
    Add({2, 8}, {2, 8}, MARKER_NONE, LINE_POLYLINE);
    const COLORREF kGreen = RGB(0, 128, 0);
    CMemoryDC target(nullptr, 200, 120);
    ASSERT_TRUE(target.IsValid());
    target.FillSolidRect(CRect(0, 0, 200, 120), kGreen);
    {
        CMemoryDC probe(target, 30000, 30000);
        ASSERT_FALSE(probe.IsValid()) << "this machine makes such a picture: the case is not reached";
    }
    m_panel.Draw(target, CRect(10, 5, 30010, 30005));
    EXPECT_TRUE(m_panel.m_bPlotDrawn);
    Bitmap picture(200, 120);
    std::memcpy(picture.Data(), target.Pixels(), 200 * 120 * sizeof(std::uint32_t));
    EXPECT_EQ(picture.Count(kGreen, RECT{0, 0, 10, 120}), 10 * 120);  // left of the control
    EXPECT_EQ(picture.Count(kGreen, RECT{0, 0, 200, 5}), 200 * 5);     // above it
    EXPECT_EQ(picture.Count(kGreen, RECT{10, 5, 200, 120}), 0);        // all of it drawn
    EXPECT_EQ(picture.At(11, 6), kWhite);
    EXPECT_GT(picture.Count(kPlotBack), 100 * 60);
    // The target's origin and clipping are its own again.
    POINT origin = {-1, -1};
    ::GetViewportOrgEx(target, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    RECT clip = {};
    EXPECT_EQ(::GetClipBox(target, &clip), SIMPLEREGION);
    EXPECT_EQ(CRect(clip), CRect(0, 0, 200, 120));
}

}  // namespace

// A memory picture is drawn into directly: at the rectangle's place and cut to it, with none
// of the picture's own settings showing in the chart, and all of them given back afterwards.
TEST_F(DrawTest, IntoAPictureAtAnOffsetAsIntoAPictureOfItsOwn) {
    constexpr int kWidth = 90, kHeight = 70, kLeft = 37, kTop = 21;
    const COLORREF kGreen = RGB(0, 160, 0);
    FixView();
    Add({1, 4, 9}, {2, 8, 3}, MARKER_CIRCLE, LINE_POLYLINE);
    m_panel.m_crTitle = RGB(0, 0, 255);
    m_panel.SetTitleX(L"Площадь пика, мВ·с, с длинным названием");  // wider than the chart
    m_panel.SetTitleY(L"Количество");
    m_panel.m_nAxisStyle = AXIS_BOX | AXIS_GRIDX | AXIS_GRIDY;
    const Bitmap alone = Paint(kWidth, kHeight);
    const RECT plotAlone = m_panel.m_rcPlot;
    ASSERT_TRUE(m_panel.m_bPlotDrawn);

    struct State {
        int nRop2, nBkMode, nExtra;
        COLORREF crText, crBk;
        UINT nAlign;
        POINT ptOrigin, ptCurrent;
        HGDIOBJ hFont, hPen, hBrush;
        bool operator==(const State& o) const {
            return nRop2 == o.nRop2 && nBkMode == o.nBkMode && nExtra == o.nExtra && crText == o.crText &&
                   crBk == o.crBk && nAlign == o.nAlign && ptOrigin.x == o.ptOrigin.x && ptOrigin.y == o.ptOrigin.y &&
                   ptCurrent.x == o.ptCurrent.x && ptCurrent.y == o.ptCurrent.y && hFont == o.hFont &&
                   hPen == o.hPen && hBrush == o.hBrush;
        }
    };
    auto StateOf = [](HDC dc) {
        State s = {::GetROP2(dc), ::GetBkMode(dc), ::GetTextCharacterExtra(dc), ::GetTextColor(dc), ::GetBkColor(dc),
                   ::GetTextAlign(dc), {}, {}, ::GetCurrentObject(dc, OBJ_FONT), ::GetCurrentObject(dc, OBJ_PEN),
                   ::GetCurrentObject(dc, OBJ_BRUSH)};
        ::GetViewportOrgEx(dc, &s.ptOrigin);
        ::GetCurrentPositionEx(dc, &s.ptCurrent);
        return s;
    };
    State before = {}, after = {};
    int nClipAfter = -1;
    const Bitmap shared = desktop::RenderToBitmap(kWidth + 60, kHeight + 40, [&](HDC dc, const RECT& all) {
        const HBRUSH green = ::CreateSolidBrush(kGreen);
        ::FillRect(dc, &all, green);
        const HFONT big = ::CreateFontW(30, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
        const HPEN thick = ::CreatePen(PS_SOLID, 5, kGreen);
        const HGDIOBJ oldFont = ::SelectObject(dc, big), oldPen = ::SelectObject(dc, thick),
                      oldBrush = ::SelectObject(dc, green);
        ::SetROP2(dc, R2_NOT);
        ::SetBkMode(dc, OPAQUE);
        ::SetBkColor(dc, RGB(255, 0, 255));
        ::SetTextColor(dc, RGB(255, 255, 0));
        ::SetTextAlign(dc, TA_UPDATECP | TA_RIGHT | TA_BASELINE);
        ::SetTextCharacterExtra(dc, 7);
        ::MoveToEx(dc, 3, 4, nullptr);
        before = StateOf(dc);
        m_panel.Draw(dc, RECT{kLeft, kTop, kLeft + kWidth, kTop + kHeight});
        after = StateOf(dc);
        const HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
        nClipAfter = ::GetClipRgn(dc, clip);
        ::DeleteObject(clip);
        ::SelectObject(dc, oldFont);
        ::SelectObject(dc, oldPen);
        ::SelectObject(dc, oldBrush);
        ::DeleteObject(big);
        ::DeleteObject(thick);
        ::DeleteObject(green);
    });
    EXPECT_TRUE(after == before) << "the picture's settings were not given back";
    EXPECT_EQ(nClipAfter, 0) << "a clip region was left behind";
    EXPECT_TRUE(::EqualRect(&m_panel.m_rcPlot, &plotAlone));
    int nDiffer = 0, nOutside = 0;
    for (int y = 0; y < shared.Height(); ++y)
        for (int x = 0; x < shared.Width(); ++x) {
            const bool bInside = x >= kLeft && x < kLeft + kWidth && y >= kTop && y < kTop + kHeight;
            if (!bInside)
                nOutside += shared.At(x, y) != kGreen ? 1 : 0;
            else
                nDiffer += shared.At(x, y) != alone.At(x - kLeft, y - kTop) ? 1 : 0;
        }
    EXPECT_EQ(nDiffer, 0) << "pixels unlike those of the chart drawn alone";
    EXPECT_EQ(nOutside, 0) << "pixels drawn outside the chart's rectangle";
    EXPECT_GT(alone.Count(RGB(0, 0, 255)), 20) << "the titles are drawn";
    EXPECT_GT(alone.Count(kRed), 20) << "the series is drawn";
}
