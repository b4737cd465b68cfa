// The chart's numbers without any window: automatic ranges, tick steps and snapping, label
// precision and text, transforms, accessors, clipping and the smooth-curve sampling.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "AutoPanel.h"
#include "AutoScale.h"
#include "AutoTickIter.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TickCase {
    double min, max;
    bool autoAxis;
    double step, first, last, newMin, newMax;
};

// Spacing 10 over 94 (resp. 88) pixels makes the raw step exactly 1.
TEST(TickStep, SnapsAnAutomaticRangeToWholeTicksOnlyWhenAnEndIsLessThanHalfAStepAway) {
    const TickCase cases[] = {
        {0.3, 9.7, true, 1, 0, 10, 0, 10},    // both ends widened to the next tick outwards
        {0.6, 9.4, true, 1, 1, 9, 0.6, 9.4},  // half a step or more: the range stays
        {0.3, 9.7, false, 1, 1, 9, 0.3, 9.7}, // a fixed axis never changes its range
        {0.6, 9.4, false, 1, 1, 9, 0.6, 9.4},
        {-9.7, -0.3, true, 1, -10, 0, -10, 0},
        {2.995, 12.395, false, 1, 3, 12, 2.995, 12.395},  // 1 % tolerance admits a tick just inside
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "] auto=" << c.autoAxis);
        double lo = c.min, hi = c.max, step, first, last;
        CalcTickStep(10, lo, hi, static_cast<int>(std::lround((c.max - c.min) * 10)), c.autoAxis, 0.0, step, first,
                     last);
        EXPECT_DOUBLE_EQ(step, c.step);
        EXPECT_DOUBLE_EQ(first, c.first);
        EXPECT_DOUBLE_EQ(last, c.last);
        EXPECT_DOUBLE_EQ(lo, c.newMin);
        EXPECT_DOUBLE_EQ(hi, c.newMax);
    }
}

TEST(TickStep, AFixedAxisKeepsItsLastTickWhenMaxOverStepIsARoundingErrorBelowAWholeNumber) {
    const struct {
        double min, max;
        int length;
        double step, first, last;
        std::vector<std::wstring> labels;
    } cases[] = {
        {0, 0.3, 30, 0.1, 0, 0.3, {L"0.0", L"0.1", L"0.2", L"0.3"}},  // 0.3 / 0.1 = 2.9999999999999996
        {0.1, 0.7, 60, 0.1, 0.1, 0.7, {L"0.1", L"0.2", L"0.3", L"0.4", L"0.5", L"0.6", L"0.7"}},
        {0, 0.29, 29, 0.1, 0, 0.2, {L"0.0", L"0.1", L"0.2"}},  // 2.9: the tolerance is 1 %
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        double lo = c.min, hi = c.max, step, first, last;
        CalcTickStep(10, lo, hi, c.length, false, 0.0, step, first, last);
        ASSERT_DOUBLE_EQ(step, c.step);
        EXPECT_DOUBLE_EQ(first, c.first);
        EXPECT_DOUBLE_EQ(last, c.last);
        EXPECT_EQ(lo, c.min);
        EXPECT_EQ(hi, c.max);
        CAutoTickIter it;
        std::vector<std::wstring> labels;
        for (it.Init(first, last, step); it.IsLive(); it.Next()) labels.push_back(it.Label());
        EXPECT_EQ(labels, c.labels);
    }
}

TEST(TickStep, AShiftStopsTheSnapping) {
    double lo = 0.3, hi = 9.7, step, first, last;
    CalcTickStep(10, lo, hi, 94, true, 0.001, step, first, last);
    EXPECT_DOUBLE_EQ(lo, 0.3);
    EXPECT_DOUBLE_EQ(hi, 9.7);
    EXPECT_DOUBLE_EQ(first, 1);
    EXPECT_DOUBLE_EQ(last, 9);
}

TEST(TickStep, NiceFactorBoundariesAreStrict) {
    const struct {
        double mantissa, factor;
    } cases[] = {{1.0, 1},  {1.5, 1},  {1.51, 2}, {2.4, 2},  {2.41, 2.5}, {2.6, 2.5},
                 {2.61, 3}, {3.5, 3},  {3.51, 5}, {7.5, 5},  {7.51, 10},  {9.99, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mantissa);
        EXPECT_EQ(NiceFactor(c.mantissa), c.factor);
        // The same through the step: a raw step equal to the mantissa (range m over 1 pixel).
        double lo = 0, hi = c.mantissa, step, first, last;
        CalcTickStep(1, lo, hi, 1, false, 0.0, step, first, last);
        EXPECT_EQ(step, c.factor);
    }
}

TEST(TickStep, StepsFollowTheDecadeOfTheRawStep) {
    const struct {
        double width;
        double step;
    } cases[] = {{0.0042, 0.0005}, {0.42, 0.05}, {42, 5}, {4200, 500}, {2.8e7, 3e6}, {2.5e7, 2.5e6}, {1.2e-7, 1e-8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        double lo = 0, hi = c.width, step, first, last;
        CalcTickStep(1, lo, hi, 10, false, 0.0, step, first, last);  // raw = width / 10
        EXPECT_NEAR(step, c.step, c.step * 1e-12);
    }
}

TEST(TickStep, EmptyReversedOrInfiniteRangesGiveNoTicks) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double min, max;
    } cases[] = {{5, 5}, {0, 0}, {3, 1}, {-inf, 3}, {0, inf}, {kNaN, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " " << c.max);
        double lo = c.min, hi = c.max, step = 1, first = 0, last = 0;
        CalcTickStep(20, lo, hi, 300, true, 0.0, step, first, last);
        EXPECT_EQ(step, 0);
        EXPECT_TRUE(std::isnan(first));
        EXPECT_TRUE(std::isnan(last));
        CAutoTickIter it;
        it.Init(first, last, step);
        EXPECT_FALSE(it.IsLive());
    }
}

TEST(AutoRange, IsWidenedToAThousandthOfTheLargerMagnitude) {
    const struct {
        std::vector<float> values;
        double min, max;
    } cases[] = {
        {{5, 5, 5}, 4.9995, 5.0005},
        {{0, 0}, -0.0005, 0.0005},
        {{100.0f, 100.05f}, 100.025 - 0.10005 / 2, 100.025 + 0.10005 / 2},
        {{1, 2, 3}, 1, 3},  // wide enough already
    };
    for (const auto& c : cases) {
        CAutoPanel panel;
        panel.m_Series.resize(1);
        CAutoSeries& s = panel.m_Series[0];
        s.m_pX = s.m_pY = c.values.data();
        s.m_nCount = static_cast<int>(c.values.size());
        double lo, hi;
        panel.CalcRangeY(lo, hi);
        // Float data: the tolerance is that of the float values.
        EXPECT_NEAR(lo, c.min, 1e-5) << c.values[0];
        EXPECT_NEAR(hi, c.max, 1e-5) << c.values[0];
        EXPECT_NEAR(hi - lo, c.max - c.min, 1e-5);
    }
}

TEST(AutoRange, OutsideADrawingPassIsComputedAfreshAndLeavesTheViewAlone) {
    CAutoPanel panel;
    double lo = 1, hi = 1;
    panel.CalcRangeX(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    EXPECT_FALSE(panel.m_bRangeXValid);

    const float xs[] = {1, 4};
    panel.m_Series.resize(2);
    panel.m_Series[0].m_pX = xs;
    panel.m_Series[0].m_nCount = 2;
    panel.m_Series[1].m_nCount = 3;  // generated 0, 1, 2 ...
    panel.m_Series[1].m_bHidden = TRUE;  // ... but hidden
    panel.m_dXMin = -7;  // the view of a last pass
    panel.m_dXMax = 7;
    panel.CalcRangeX(lo, hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 4);
    EXPECT_FALSE(panel.m_bRangeXValid);
    EXPECT_EQ(panel.m_dXMin, -7);
    EXPECT_EQ(panel.m_dXMax, 7);
    // A change of the series is seen by the next call: no cache answers for the old ones.
    panel.m_Series[1].m_bHidden = FALSE;
    panel.CalcRangeY(lo, hi);
    panel.CalcRangeX(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 4);

    // Only a band series: nothing counts, the range is centred on 0.
    CAutoPanel bands;
    bands.m_Series.resize(1);
    bands.m_Series[0].m_nCount = 2;
    bands.m_Series[0].m_nMarker = MARKER_BANDS;
    bands.CalcRangeX(lo, hi);
    EXPECT_DOUBLE_EQ(lo, -DBL_MAX / 2000);
    EXPECT_DOUBLE_EQ(hi, DBL_MAX / 2000);
}

TEST(AutoRange, ValuesThatAreNotFiniteOnALogAxisAreLeftOut) {
    const float xs[] = {0, 1, 10, 100, -5};
    CAutoPanel panel;
    panel.m_nFlags = AUTO_LOGX | AUTO_LOGY;
    panel.m_Series.resize(1);
    CAutoSeries& s = panel.m_Series[0];
    s.m_pX = xs;
    s.m_nCount = 5;
    s.m_dY0 = 1;  // generated Y: 1, 2, ... 5
    double lo, hi;
    panel.CalcRangeX(lo, hi);
    EXPECT_DOUBLE_EQ(lo, 0);  // log10(1); log10(0) and log10(-5) do not count
    EXPECT_DOUBLE_EQ(hi, 2);
    panel.CalcRangeY(lo, hi);
    EXPECT_DOUBLE_EQ(lo, 0);
    EXPECT_NEAR(hi, std::log10(5.0), 1e-15);
    EXPECT_EQ(s.m_pfnGetX, GetXLogData);  // the panel's flags reached the series
}

TEST(Accessors, FollowTheLogFlagAndTheDataPointer) {
    const float dataX[] = {1000, 0.5f};
    const float dataY[] = {7, 100};
    CAutoSeries s;
    s.m_nCount = 2;
    s.m_dX0 = 10;
    s.m_dDX = 90;
    s.m_dY0 = 2;
    s.m_dDY = 3;
    const struct {
        int flags;
        bool data;
        AUTOGETFN x, y;
        double x1, y1;
    } cases[] = {
        {0, false, GetXGen, GetYGen, 100, 5},
        {0, true, GetXData, GetYData, 0.5, 100},
        {AUTO_LOGX | AUTO_LOGY, false, GetXLogGen, GetYLogGen, 2, std::log10(5.0)},
        {AUTO_LOGX | AUTO_LOGY, true, GetXLogData, GetYLogData, static_cast<float>(std::log10(0.5)), 2},
        {AUTO_LOGY, true, GetXData, GetYLogData, 0.5, 2},
        {AUTO_LOGY, false, GetXGen, GetYLogGen, 100, std::log10(5.0)},
        {AUTO_LOGX, true, GetXLogData, GetYData, static_cast<float>(std::log10(0.5)), 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " data " << c.data);
        s.m_nFlags = c.flags;
        s.m_pX = c.data ? dataX : nullptr;
        s.m_pY = c.data ? dataY : nullptr;
        s.m_bAutoX = s.m_bAutoY = false;
        s.Update();
        EXPECT_EQ(s.m_pfnGetX, c.x);
        EXPECT_EQ(s.m_pfnGetY, c.y);
        EXPECT_DOUBLE_EQ(s.GetX(1), c.x1);
        EXPECT_DOUBLE_EQ(s.GetY(1), c.y1);
        EXPECT_TRUE(s.m_bAutoX && s.m_bAutoY);
        EXPECT_EQ(s.m_pfnMapX, MapXLinear);
    }
    s.m_nFlags = AUTO_POLAR;
    s.Update();
    EXPECT_EQ(s.m_pfnMapX, MapXPolar);
    EXPECT_EQ(s.m_pfnMapY, MapYPolar);
}

TEST(Transforms, MapTheEndsToTheFirstAndLastPixelAndRoundHalvesDown) {
    CAutoCoordObject o;
    o.m_rcPlot = {0, 0, 11, 11};  // ten pixels between the first and the last
    o.m_dXMin = o.m_dYMin = 0;
    o.m_dXMax = o.m_dYMax = 10;
    const struct {
        double v;
        int x, y;
    } cases[] = {{0, 0, 10}, {10, 10, 0}, {2.5, 2, 8}, {2.6, 3, 7}, {-1, -1, 11}, {5.5, 5, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(MapXLinear(&o, c.v, 99), c.x) << c.v;
        EXPECT_EQ(MapYLinear(&o, 99, c.v), c.y) << c.v;
    }
    o.m_rcPlot = {20, 30, 121, 231};
    EXPECT_EQ(MapXLinear(&o, 0, 0), 20);
    EXPECT_EQ(MapXLinear(&o, 10, 0), 120);
    EXPECT_EQ(MapYLinear(&o, 0, 0), 230);
    EXPECT_EQ(MapYLinear(&o, 0, 10), 30);
    // Polar: (r cos a, r sin a).
    EXPECT_EQ(MapXPolar(&o, std::acos(-1.0) / 3, 10), MapXLinear(&o, 5, 0));
    EXPECT_EQ(MapYPolar(&o, std::acos(-1.0) / 2, 10), MapYLinear(&o, 0, 10));
    // Equal ends map everything to 0; values that are not numbers fall far outside.
    o.m_dXMax = 0;
    EXPECT_EQ(MapXLinear(&o, 7, 0), 0);
    EXPECT_GT(std::abs(MapYLinear(&o, 0, kNaN)), 1000000);
    EXPECT_GT(MapYLinear(&o, 0, -std::numeric_limits<double>::infinity()), 1000000);
}

TEST(Decimals, CountTheMantissaDigitsUpToFifteen) {
    const struct {
        double v;
        int n;
    } cases[] = {{0, 0},     {1, 0},      {0.5, 0},  {0.25, 1},  {2.5, 1},   {1e-7, 0},
                 {1.5e-7, 1}, {123.456, 5}, {-2.25, 2}, {1.0 / 3, 15}, {kNaN, 0}, {0.1, 0}};
    for (const auto& c : cases) EXPECT_EQ(CountDecimals(c.v), c.n) << c.v;
    EXPECT_EQ(CountFixedDecimals(0.5), 1);
    EXPECT_EQ(CountFixedDecimals(0.25), 2);
    EXPECT_EQ(CountFixedDecimals(1e-20), 0);  // within 1e-9 of a whole number
    EXPECT_EQ(CountFixedDecimals(0.1234567890123), 13);
    EXPECT_EQ(CountFixedDecimals(1.0 / 7), 15);
}

std::vector<std::wstring> Labels(double first, double last, double step) {
    std::vector<std::wstring> labels;
    CAutoTickIter it;
    for (it.Init(first, last, step); it.IsLive(); it.Next()) labels.push_back(it.Label());
    return labels;
}

TEST(TickLabels, NotationAndPrecisionFollowTheStep) {
    const struct {
        double first, last, step;
        std::vector<std::wstring> labels;
    } cases[] = {
        {0, 1, 0.1, {L"0.0", L"0.1", L"0.2", L"0.3", L"0.4", L"0.5", L"0.6", L"0.7", L"0.8", L"0.9", L"1.0"}},
        {0, 3, 1, {L"0", L"1", L"2", L"3"}},
        {0, 0.75, 0.25, {L"0.00", L"0.25", L"0.50", L"0.75"}},
        {2.5, 7.5, 2.5, {L"2.5", L"5.0", L"7.5"}},
        {0.001, 0.003, 0.001, {L"0.001", L"0.002", L"0.003"}},
        {0.0009, 0.0027, 0.0009, {L"9.0e-04", L"1.8e-03", L"2.7e-03"}},
        {0.00025, 0.00075, 0.00025, {L"2.5e-04", L"5.0e-04", L"7.5e-04"}},
        {1.5e6, 3.5e6, 1e6, {L"1.5e+06", L"2.5e+06", L"3.5e+06"}},
        {-2e6, 2e6, 2e6, {L"-2e+06", L"0e+00", L"2e+06"}},
        // The ticks between need the step's digit at the exponent of the largest tick.
        {2e7, 4e7, 5e6, {L"2.0e+07", L"2.5e+07", L"3.0e+07", L"3.5e+07", L"4.0e+07"}},
        {1e-5, 2e-5, 2.5e-6, {L"1.00e-05", L"1.25e-05", L"1.50e-05", L"1.75e-05", L"2.00e-05"}},
        {10, 0, 5, {L"10", L"5", L"0"}},  // the step turns towards the last tick
        {-1, 1, 0.5, {L"-1.0", L"-0.5", L"0.0", L"0.5", L"1.0"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::wstring> labels = Labels(c.first, c.last, c.step);
        EXPECT_EQ(labels, c.labels) << c.first << " .. " << c.last << " by " << c.step;
    }
    // 0.0009 ticks: scientific; the mantissas of 1.8e-3 and 2.7e-3 need one decimal.
    CAutoTickIter it;
    it.Init(0.0009, 0.0027, 0.0009);
    EXPECT_TRUE(it.m_bScientific);
    EXPECT_EQ(it.m_nPrecision, 1);
}

TEST(TickLabels, ZeroIsWrittenWithoutASign) {
    const struct {
        double v;
        int precision;
        bool scientific;
        const wchar_t* text;
    } cases[] = {
        {-0.0, 0, false, L"0"},          {-0.0, 1, false, L"0.0"},        {-1e-17, 1, false, L"0.0"},
        {-0.04, 1, false, L"0.0"},       {-0.06, 1, false, L"-0.1"},      {-0.0, 1, true, L"0.0e+00"},
        {-1e-17, 1, true, L"-1.0e-17"},  {-0.4, 0, false, L"0"},          {-0.6, 0, false, L"-1"},
        {-10, 0, false, L"-10"},         {-0.001, 3, false, L"-0.001"},   {0.0, 2, false, L"0.00"},
        // Infinities keep their sign: they show no digit, but they are not zero.
        {-INFINITY, 1, false, L"-inf"},  {-INFINITY, 0, true, L"-inf"},   {INFINITY, 1, false, L"inf"},
    };
    for (const auto& c : cases) {
        wchar_t text[32];
        FormatTickLabel(c.v, c.precision, c.scientific, text, 32);
        EXPECT_EQ(std::wstring(text), c.text) << c.v << " " << c.precision << " " << c.scientific;
    }
    // Ticks from a first value that came out as -0 (ceil of a small negative number).
    EXPECT_EQ(Labels(std::ceil(-0.011) * 1, 2, 1), (std::vector<std::wstring>{L"0", L"1", L"2"}));
    EXPECT_EQ(Labels(std::ceil(-0.011) * 0.1, 0.2, 0.1), (std::vector<std::wstring>{L"0.0", L"0.1", L"0.2"}));
}

TEST(TickLabels, ValuesComeFromTheIndexAndHugeOnesNeverOverrunTheText) {
    CAutoTickIter it;
    it.Init(0, 1000, 0.1);
    int n = 0;
    for (; it.IsLive(); it.Next()) ++n;
    EXPECT_EQ(n, 10001 > CAutoTickIter::kMaxTicks ? CAutoTickIter::kMaxTicks : 10001);
    it.Init(0, 100, 0.1);
    for (int i = 0; i < 1000; ++i) it.Next();
    EXPECT_EQ(it.m_dValue, 0 + 1000 * 0.1);
    EXPECT_TRUE(it.IsLive());

    wchar_t text[16];
    FormatTickLabel(1e300, 2, false, text, 16);
    EXPECT_EQ(std::wstring(text), L"1.00e+300");  // too long in fixed notation
    FormatTickLabel(2, 1, false, text, 16);
    EXPECT_EQ(std::wstring(text), L"2.0");
    FormatTickLabel(-1.5e-300, 15, true, text, 16);
    EXPECT_EQ(std::wstring(text), L"-1.500000000000");  // cut, never overrun
}

TEST(Clipping, MovesTheEndsOntoTheEdgesTheSegmentCrosses) {
    const RECT rc = {10, 10, 111, 111};  // inside: 10..110
    const struct {
        POINT pen, p, pen2, p2;
    } cases[] = {
        {{60, 60}, {160, 60}, {60, 60}, {110, 60}},     // out at the right
        {{60, 60}, {60, -40}, {60, 60}, {60, 10}},      // out at the top
        {{60, 60}, {-40, 160}, {60, 60}, {10, 110}},    // through the bottom-left corner
        {{0, 60}, {60, 60}, {10, 60}, {60, 60}},        // the pen end comes in from the left
        {{-90, 60}, {210, 60}, {10, 60}, {110, 60}},    // across, both ends outside
        {{60, 60}, {160, 110}, {60, 60}, {110, 85}},    // a slope: y interpolated on the edge
        // Lying on an edge line with one end outside: the inside end stays where it is.
        {{160, 10}, {60, 10}, {110, 10}, {60, 10}},     // the top line
        {{60, 10}, {-40, 10}, {60, 10}, {10, 10}},
        {{60, 110}, {160, 110}, {60, 110}, {110, 110}}, // the bottom line
        {{160, 110}, {60, 110}, {110, 110}, {60, 110}},
        {{10, -40}, {10, 60}, {10, 10}, {10, 60}},      // the left line
        {{10, 60}, {10, 160}, {10, 60}, {10, 110}},
        {{110, 60}, {110, 160}, {110, 60}, {110, 110}}, // the right line
        {{110, -40}, {110, 60}, {110, 10}, {110, 60}},
    };
    for (const auto& c : cases) {
        POINT pen = c.pen, p = c.p;
        ClipSegment(rc, pen, p);
        EXPECT_EQ(pen.x, c.pen2.x) << c.p.x << "," << c.p.y;
        EXPECT_EQ(pen.y, c.pen2.y) << c.p.x << "," << c.p.y;
        EXPECT_EQ(p.x, c.p2.x) << c.p.x << "," << c.p.y;
        EXPECT_EQ(p.y, c.p2.y) << c.p.x << "," << c.p.y;
    }
}

// The dash pieces of one segment, as DashSegment hands them out.
struct Dashes {
    std::vector<std::pair<POINT, POINT>> pieces;
    static void Add(void* context, POINT from, POINT to) { static_cast<Dashes*>(context)->pieces.push_back({from, to}); }
};

TEST(Dashing, PiecesFollowThePhaseAndTheClippingAndThePhaseRunsOn) {
    const RECT rc = {10, 10, 111, 111};  // inside: 10..110
    const struct {
        const char* what;
        POINT a, b;
        double phase, next;
        std::vector<std::pair<POINT, POINT>> pieces;
    } cases[] = {
        // Dashes of 6 every 10 pixels.
        {"from the start of a period", {20, 50}, {45, 50}, 0.0, 5.0, {{{20, 50}, {26, 50}}, {{30, 50}, {36, 50}}, {{40, 50}, {45, 50}}}},
        {"in the middle of a dash", {20, 50}, {45, 50}, 3.0, 8.0, {{{20, 50}, {23, 50}}, {{27, 50}, {33, 50}}, {{37, 50}, {43, 50}}}},
        {"in a gap", {20, 50}, {45, 50}, 8.0, 3.0, {{{22, 50}, {28, 50}}, {{32, 50}, {38, 50}}, {{42, 50}, {45, 50}}}},
        {"upwards", {50, 45}, {50, 20}, 0.0, 5.0, {{{50, 45}, {50, 39}}, {{50, 35}, {50, 29}}, {{50, 25}, {50, 20}}}},
        // A 3-4-5 slope: 25 pixels long, the ends of each piece rounded to pixels.
        {"a slope", {20, 20}, {35, 40}, 0.0, 5.0, {{{20, 20}, {24, 25}}, {{26, 28}, {30, 33}}, {{32, 36}, {35, 40}}}},
        // Clipped at the left edge (x = 10): the pattern is that of the whole segment.
        {"in from the left", {0, 50}, {25, 50}, 0.0, 5.0, {{{10, 50}, {16, 50}}, {{20, 50}, {25, 50}}}},
        {"out at the right", {100, 50}, {130, 50}, 0.0, 0.0, {{{100, 50}, {106, 50}}}},
        {"wholly outside", {0, 5}, {100, 5}, 4.0, 4.0, {}},
        {"a point", {50, 50}, {50, 50}, 7.0, 7.0, {}},
        // From far outside: only the periods that meet the plot area are visited.
        {"from far away", {-(1 << 28) + 5, 50}, {30, 50}, 0.0, 1.0,
         {{{10, 50}, {15, 50}}, {{19, 50}, {25, 50}}, {{29, 50}, {30, 50}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dashes dashes;
        const double next = DashSegment(rc, c.a, c.b, 6.0, 10.0, c.phase, Dashes::Add, &dashes);
        EXPECT_NEAR(next, c.next, 1e-9);
        ASSERT_EQ(dashes.pieces.size(), c.pieces.size());
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(dashes.pieces[i].first.x, c.pieces[i].first.x) << i;
            EXPECT_EQ(dashes.pieces[i].first.y, c.pieces[i].first.y) << i;
            EXPECT_EQ(dashes.pieces[i].second.x, c.pieces[i].second.x) << i;
            EXPECT_EQ(dashes.pieces[i].second.y, c.pieces[i].second.y) << i;
        }
    }
}

struct Samples {
    std::vector<double> x, y;
    static void Add(void* context, double x, double y) {
        auto* self = static_cast<Samples*>(context);
        self->x.push_back(x);
        self->y.push_back(y);
    }
};

TEST(Splines, FunctionModeMeetsEveryPointAndEndsExactlyOnTheLast) {
    const double x[4] = {0, 1, 3, 4}, y[4] = {1, 3, 2, 5};
    Samples s[3];
    for (int i = 0; i < 3; ++i) SampleFunctionSpline(x, y, i, 20, Samples::Add, &s[i]);
    ASSERT_EQ(s[0].x.size(), 20u);
    ASSERT_EQ(s[1].x.size(), 20u);
    ASSERT_EQ(s[2].x.size(), 21u);
    EXPECT_NEAR(s[0].y[0], y[0], 1e-12);   // the first parabola passes through point 0
    EXPECT_DOUBLE_EQ(s[1].x[0], x[1]);
    EXPECT_DOUBLE_EQ(s[1].y[0], y[1]);
    EXPECT_DOUBLE_EQ(s[2].x[0], x[2]);
    EXPECT_DOUBLE_EQ(s[2].y[0], y[2]);
    EXPECT_DOUBLE_EQ(s[2].x.back(), x[3]);
    EXPECT_NEAR(s[2].y.back(), y[3], 1e-12);
    // The middle interval, continued to its end, arrives at point 2.
    Samples end;
    SampleFunctionSpline(x, y, 1, 1, Samples::Add, &end);
    EXPECT_EQ(end.x.size(), 1u);
    // The curve is smooth where the intervals meet: the last step of interval 0 and the first
    // of interval 1 have nearly the same slope.
    const double k0 = (y[1] - s[0].y.back()) / (x[1] - s[0].x.back());
    const double k1 = (s[1].y[1] - s[1].y[0]) / (s[1].x[1] - s[1].x[0]);
    EXPECT_NEAR(k0, k1, 0.3);
}

TEST(Splines, ParametricModePassesThroughThePointsInAnyOrder) {
    const double x[4] = {0, 1, 0.5, 2}, y[4] = {0, 1, 2, 1};
    Samples s[3];
    for (int i = 0; i < 3; ++i) SampleParametricSpline(x, y, i, 10, Samples::Add, &s[i]);
    EXPECT_NEAR(s[0].x[0], x[0], 1e-12);
    EXPECT_NEAR(s[0].y[0], y[0], 1e-12);
    EXPECT_NEAR(s[1].x[0], x[1], 1e-12);
    EXPECT_NEAR(s[1].y[0], y[1], 1e-12);
    EXPECT_NEAR(s[2].x[0], x[2], 1e-12);
    EXPECT_NEAR(s[2].y[0], y[2], 1e-12);
    ASSERT_EQ(s[2].x.size(), 11u);
    EXPECT_NEAR(s[2].x.back(), x[3], 1e-12);
    EXPECT_NEAR(s[2].y.back(), y[3], 1e-12);
}

TEST(Splines, TheModeIsParametricUnlessXIsStrictlyMonotonic) {
    const struct {
        std::vector<float> x;
        bool parametric;
    } cases[] = {{{0, 1, 2, 3}, false}, {{3, 2, 1, 0}, false}, {{0, 1, 1, 2}, true},
                 {{0, 1, 0.5f, 2}, true}, {{0, 0, 1, 2}, true}};
    for (const auto& c : cases) {
        CAutoSeries s;
        s.m_pX = c.x.data();
        s.m_nCount = 4;
        s.Update();
        EXPECT_EQ(s.IsSplineParametric(), c.parametric) << c.x[1] << " " << c.x[2];
    }
}

TEST(Titles, AreCutToTheirArrayWithoutSplittingASurrogatePair) {
    CAutoPanel panel;
    const std::wstring longTitle(300, L'Ж');
    panel.SetTitleX(longTitle.c_str());
    EXPECT_EQ(std::wstring(panel.m_szTitleX), longTitle.substr(0, 255));
    std::wstring pairs = std::wstring(254, L'a') + L"\xD83D\xDE00" + L"b";  // a pair at 254..255
    panel.SetTitleY(pairs.c_str());
    EXPECT_EQ(std::wstring(panel.m_szTitleY), std::wstring(254, L'a'));
    panel.SetTitleY(nullptr);
    EXPECT_EQ(panel.m_szTitleY[0], L'\0');
}

}  // namespace
