// The adequacy of a calibration line, x the amount and y the area: the line with intercept,
// s_y, s_x0, V_x0, the intercept test, Mandel's test and the lack-of-fit test. Every reference
// value was computed apart from this code: exact fractions of the doubles given for the
// least-squares sums (the second-order fit by Cramer's rule on the normal equations, SS_lof as
// SS_res - SS_pe), mpmath at 50 digits for square roots and for the p-values (the regularized
// incomplete beta function).
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <vector>

#include "CalibrationAdequacy.h"
#include "records_fixture.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const std::optional<double> kNone;

// Within 1e-12 of the reference, relative to the larger of it and `scale` (the size of the
// values a figure near 0 is formed from); both missing or both present.
::testing::AssertionResult Near(const std::optional<double>& actual, const std::optional<double>& expected,
                                double scale = 0.0, double tolerance = 1e-12) {
    if (actual.has_value() != expected.has_value())
        return ::testing::AssertionFailure() << (actual ? "present" : "missing") << ", expected "
                                             << (expected ? "present" : "missing");
    if (!actual || std::fabs(*actual - *expected) <= tolerance * std::fmax(std::fabs(*expected), scale))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << *actual << ", expected " << *expected;
}

struct LineExpected {
    double a, b, sy;
    std::optional<double> sx0, vx0;
};

// A test: its statistic and p, or none (kNone for both) with the state it gives instead.
struct TestExpected {
    int degrees, degrees2;
    std::optional<double> statistic, p;
    StatisticState state = StatisticState::kComputed;
};

struct SecondExpected {
    double a, b, c, sy, ds2;
};

struct SquaresExpected {
    double pureError, lackOfFit;
};

struct AdequacyCase {
    const char* what;
    std::vector<CalibrationPoint> points;
    int amounts;
    double scale;  // the size of the areas: the scale of an intercept near 0
    std::optional<LineExpected> line;
    std::optional<TestExpected> intercept;
    std::optional<SecondExpected> second;
    std::optional<TestExpected> mandel;
    std::optional<SquaresExpected> squares;
    std::optional<TestExpected> lackOfFit;
    double tolerance = 1e-12;  // relative, for every figure
};

const StatisticState kNoSpread = StatisticState::kNoSpread;

// The points of a case scaled by 2^ex (amounts) and 2^ey (areas): exact, so every figure
// scales by its unit's power of two and the tests' statistics stay.
std::vector<CalibrationPoint> Scaled(std::vector<CalibrationPoint> points, int ex, int ey) {
    for (CalibrationPoint& p : points) {
        p.amount = std::ldexp(p.amount, ex);
        p.area = std::ldexp(p.area, ey);
    }
    return points;
}

const std::vector<CalibrationPoint> kReplicatesWithLackOfFit = {{1, 10.2}, {1, 10.0}, {2, 21.6}, {2, 21.4},
                                                                {3, 34.2}, {3, 34.0}, {4, 47.9}, {4, 47.6}};

// The areas of the six-decade method: 0.001 to 1000, replicates at both ends.
const std::vector<CalibrationPoint> kSixDecades = {
    {0.001, 5.1},     {0.001, 5.2},      {0.001, 5.1},    {0.003, 15.4},     {0.01, 53.0},      {0.03, 148.8},
    {0.1, 540.6},     {0.3, 1582.4},     {1, 5026.6},     {3, 16014.2},      {10, 53686.5},     {30, 162577.7},
    {100, 526046.6},  {300, 1574757.1},  {1000, 5451800.9}, {1000, 5338510.7}, {1000, 5408147.2}};

const AdequacyCase kCases[] = {
    // y = 3x exactly: no residual spread, so no test divides by it; no replicates.
    {"a perfect line through the origin", {{1, 3}, {2, 6}, {3, 9}, {4, 12}, {5, 15}}, 5, 9,
     LineExpected{0.0, 3.0, 0.0, 0.0, 0.0}, TestExpected{3, 0, kNone, kNone, kNoSpread},
     SecondExpected{0.0, 3.0, 0.0, 0.0, 0.0}, TestExpected{1, 2, kNone, kNone, kNoSpread}, std::nullopt,
     std::nullopt},
    // y = 0.1 x + 0.7 in doubles: the residuals, 6e-17, are the rounding of the areas (their
    // squares 8.5e-32 of Σ(y - ȳ)², below (8 · 6 · ε)² = 1.1e-28) and count as zero.
    {"a line off the origin within rounding",
     {{1, 0.1 * 1 + 0.7}, {2, 0.1 * 2 + 0.7}, {3, 0.1 * 3 + 0.7}, {4, 0.1 * 4 + 0.7}, {5, 0.1 * 5 + 0.7},
      {6, 0.1 * 6 + 0.7}},
     6, 1, LineExpected{0.69999999999999991, 0.10000000000000002, 0.0, 0.0, 0.0},
     TestExpected{4, 0, kNone, kNone, kNoSpread}, std::nullopt, TestExpected{1, 3, kNone, kNone, kNoSpread},
     std::nullopt, std::nullopt},
    // The same with deviations of 1e-9 (1, -2, 1, 2, -1, -1): real spread, tested.
    {"a line off the origin 1e-9 beyond rounding",
     {{1, 0.8000000009999999}, {2, 0.8999999979999999}, {3, 1.000000001}, {4, 1.100000002}, {5, 1.1999999989999999},
      {6, 1.299999999}},
     6, 1,
     LineExpected{0.70000000059999992, 0.099999999828571437, 1.6945290896447713e-9, 1.6945290925496782e-8,
                  4.8415116929990805e-7},
     TestExpected{4, 0, 443734263.97981458, 1.5476023840744264e-34}, std::nullopt,
     TestExpected{1, 3, 0.2749491129578286, 0.63630765924248867}, std::nullopt, std::nullopt,
     // Residuals of 1e-9 of the areas: one rounding of an area's deviation from the mean (ε of
     // about 0.3) is 1e-7 of a residual, the bound held here (the figures keep 2e-9).
     1e-7},
    {"a line off the origin", {{1, 7.3}, {2, 8.8}, {3, 10.6}, {4, 13.1}, {5, 15.5}, {6, 16.7}}, 6, 12,
     LineExpected{5.0400000000000003, 1.9885714285714284, 0.39928507538921546, 0.2007899086008986,
                  5.7368545314542456},
     TestExpected{4, 0, 13.558804927684353, 0.00017126893346220575},
     SecondExpected{5.1899999999999999, 1.8760714285714287, 0.01607142857142853, 0.45755561722826979,
                    0.0096428571428570934},
     TestExpected{1, 3, 0.04605936540429862, 0.84382858826478551}, std::nullopt, std::nullopt},
    {"a curved response", {{1, 3.6}, {2, 7.0}, {3, 11.4}, {4, 17.1}, {5, 23.4}, {6, 31.2}}, 6, 16,
     LineExpected{-3.6733333333333327, 5.5114285714285712, 1.6179499079890896, 0.29356271010688511,
                  8.3875060030538601},
     TestExpected{4, 0, -2.438760888995262, 0.071303634493049646},
     SecondExpected{1.2599999999999992, 1.8114285714285723, 0.52857142857142841, 0.11629191512658886,
                    10.430476190476184},
     TestExpected{1, 3, 771.2676056337897, 0.00010248013460210255}, std::nullopt, std::nullopt},
    {"replicates without lack of fit",
     {{1, 10.2}, {1, 9.8}, {2, 20.3}, {2, 19.6}, {3, 30.1}, {3, 29.8}, {4, 40.4}, {4, 39.9}}, 4, 25,
     LineExpected{-0.099999999999998757, 10.045, 0.29678836455180152, 0.029545879995201745, 1.1818351998080698},
     TestExpected{6, 0, -0.38906529914776879, 0.7106606696764823},
     SecondExpected{0.2124999999999968, 9.732500000000004, 0.062499999999999112, 0.31535694062442929,
                    0.031249999999999112},
     TestExpected{1, 5, 0.31422825540471763, 0.59928455242513061},
     SquaresExpected{0.49499999999999915, 0.033499999999999069},
     TestExpected{2, 4, 0.13535353535353183, 0.87724401632939769}},
    {"replicates with lack of fit", kReplicatesWithLackOfFit, 4, 30,
     LineExpected{-3.0250000000000004, 12.555, 0.66313648670541374, 0.052818517459610811, 2.1127406983844324},
     TestExpected{6, 0, -5.2673457103091418, 0.0018880245858654858},
     SecondExpected{-0.21250000000000258, 9.7425000000000025, 0.56249999999999956, 0.14645818515876828,
                    2.531249999999996},
     TestExpected{1, 5, 118.00699300699254, 0.00011478636429722271},
     SquaresExpected{0.10500000000000014, 2.5334999999999961},
     TestExpected{2, 4, 48.257142857142718, 0.0015836689472576921}},
    // Amounts 2^700 times, areas 2^500 times: Σx² and Σx⁴ overflow a double; every statistic
    // stays, a, s_y by 2^500, b by 2^-200, c by 2^-900, s_x0 by 2^700, the squares by 2^1000.
    {"replicates with lack of fit, squares beyond the largest double", Scaled(kReplicatesWithLackOfFit, 700, 500),
     4, std::ldexp(30, 500),
     LineExpected{std::ldexp(-3.0250000000000004, 500), std::ldexp(12.555, -200), std::ldexp(0.66313648670541374, 500),
                  std::ldexp(0.052818517459610811, 700), 2.1127406983844324},
     TestExpected{6, 0, -5.2673457103091418, 0.0018880245858654858},
     SecondExpected{std::ldexp(-0.21250000000000258, 500), std::ldexp(9.7425000000000025, -200),
                    std::ldexp(0.56249999999999956, -900), std::ldexp(0.14645818515876828, 500),
                    std::ldexp(2.531249999999996, 1000)},
     TestExpected{1, 5, 118.00699300699254, 0.00011478636429722271},
     SquaresExpected{std::ldexp(0.10500000000000014, 1000), std::ldexp(2.5334999999999961, 1000)},
     TestExpected{2, 4, 48.257142857142718, 0.0015836689472576921}},
    // Areas 2^-1000 times: their squares vanish in a double, the statistics stay (the squares
    // of areas, 2^-2000 times, lie below a double and are not compared).
    {"replicates with lack of fit, squares below the smallest double", Scaled(kReplicatesWithLackOfFit, 0, -1000),
     4, std::ldexp(30, -1000),
     LineExpected{std::ldexp(-3.0250000000000004, -1000), std::ldexp(12.555, -1000),
                  std::ldexp(0.66313648670541374, -1000), 0.052818517459610811, 2.1127406983844324},
     TestExpected{6, 0, -5.2673457103091418, 0.0018880245858654858}, std::nullopt,
     TestExpected{1, 5, 118.00699300699254, 0.00011478636429722271}, std::nullopt,
     TestExpected{2, 4, 48.257142857142718, 0.0015836689472576921}},
    // Equal areas: a flat line (b = 0, so no s_x0), and no spread for any test.
    {"equal areas", {{1, 50}, {1, 50}, {2, 50}, {3, 50}, {4, 50}}, 4, 50, LineExpected{50.0, 0.0, 0.0, kNone, kNone},
     TestExpected{3, 0, kNone, kNone, kNoSpread}, SecondExpected{50.0, 0.0, 0.0, 0.0, 0.0},
     TestExpected{1, 2, kNone, kNone, kNoSpread}, SquaresExpected{0.0, 0.0}, TestExpected{2, 1, kNone, kNone, kNoSpread}},
    // Amounts near 10^6 apart by 1: sums about the origin would lose twelve digits. The
    // second-order coefficients in x (a = -5e10) cancel and are not compared here.
    {"amounts far from the origin",
     {{1e6 + 1, 2e6 + 2.3}, {1e6 + 2, 2e6 + 3.8}, {1e6 + 3, 2e6 + 6.6}, {1e6 + 4, 2e6 + 8.1}, {1e6 + 5, 2e6 + 9.9}}, 5,
     2e6, LineExpected{50000.290023283171, 1.9499999999767169, 0.35916569995982249, 0.18418753844313382,
                       1.8418698588217617e-5},
     TestExpected{3, 0, 0.44022668594779503, 0.6895605915795108}, std::nullopt,
     TestExpected{1, 2, 0.19886363657860784, 0.69926876355338287}, std::nullopt, std::nullopt},
    {"six decades", kSixDecades, 13, 5e6,
     LineExpected{-3245.9337348160647, 5398.2858124330804, 23869.524100612422, 4.4216858702881657, 2.1823149439677329},
     TestExpected{15, 0, -0.49357832701368783, 0.62875248631177287},
     SecondExpected{850.02693475164877, 5192.9116291661798, 0.20566490656259347, 21698.646921701381,
                    1954674816.588508},
     TestExpected{1, 14, 4.1515398550531459, 0.060958233204493515},
     SquaresExpected{6529852357.3333528, 2016460354.5124063},
     TestExpected{11, 4, 0.11229324502387839, 0.99815219744311267}},
    // The limits of N and m: the line from N = 3 with two amounts, Mandel's test from N = 4
    // with three, the lack of fit from three amounts with a replicate.
    {"N = 3, one amount", {{2, 1}, {2, 2}, {2, 3}}, 1, 2, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
     std::nullopt, std::nullopt},
    {"N = 3, two amounts", {{1, 1}, {1, 2}, {2, 3}}, 2, 2,
     LineExpected{0.0, 1.5, 0.70710678118654752, 0.47140452079103168, 35.355339059327376},
     TestExpected{1, 0, 0.0, 1.0}, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    {"N = 3, three amounts", {{1, 1}, {2, 2.5}, {3, 2.75}}, 3, 2,
     LineExpected{0.33333333333333333, 0.875, 0.51031036307982877, 0.58321184351980431, 29.160592175990215},
     TestExpected{1, 0, 0.42761798705987902, 0.74275085336403021}, std::nullopt, std::nullopt, std::nullopt,
     std::nullopt},
    {"N = 4, two amounts", {{1, 1}, {1, 2}, {2, 3}, {2, 5}}, 2, 3,
     LineExpected{-1.0, 2.5, 1.1180339887498948, 0.44721359549995794, 29.814239699997196},
     TestExpected{2, 0, -0.56568542494923802, 0.62860932364589627}, std::nullopt, std::nullopt, std::nullopt,
     std::nullopt},
    // With m = 3 and N = 4 Mandel's test and the lack of fit compare the same squares.
    {"N = 4, three amounts", {{1, 1.0}, {1, 1.5}, {2, 2.25}, {3, 2.5}}, 3, 2,
     LineExpected{0.65909090909090909, 0.65909090909090909, 0.33709993123162104, 0.5114619646272871, 29.22639797870212},
     TestExpected{2, 0, 1.6743157806499147, 0.23604811382794324}, SecondExpected{-0.5, 2.125, -0.375, 0.35355339059327376,
                                                                                 0.10227272727272727},
     TestExpected{1, 1, 0.81818181818181818, 0.53188428042925992}, SquaresExpected{0.125, 0.10227272727272727},
     TestExpected{1, 1, 0.81818181818181818, 0.53188428042925992}},
};

void ExpectTest(const std::optional<SignificanceTest>& actual, const std::optional<TestExpected>& expected,
                double tolerance, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!actual) return;
    EXPECT_EQ(actual->degrees, expected->degrees);
    EXPECT_EQ(actual->degrees2, expected->degrees2);
    EXPECT_EQ(actual->state, expected->state);
    // A statistic near 0 is formed from values of about 1.
    EXPECT_TRUE(Near(actual->statistic, expected->statistic, 1.0, tolerance)) << "statistic";
    EXPECT_TRUE(Near(actual->p, expected->p, 0.0, tolerance)) << "p";
}

TEST(CalibrationAdequacy, FiguresOfTheLine) {
    for (const AdequacyCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const AdequacyFigures f = AssessAdequacy(c.points);
        EXPECT_EQ(f.n, static_cast<int>(c.points.size()));
        EXPECT_EQ(f.amounts, c.amounts);
        EXPECT_TRUE(f.finite);
        ASSERT_EQ(f.line.has_value(), c.line.has_value());
        if (f.line) {
            EXPECT_EQ(f.line->degrees, f.n - 2);
            EXPECT_TRUE(Near(f.line->intercept, c.line->a, c.scale, c.tolerance)) << "a";
            EXPECT_TRUE(Near(f.line->slope, c.line->b, 0.0, c.tolerance)) << "b";
            EXPECT_TRUE(Near(f.line->sy, c.line->sy, 0.0, c.tolerance)) << "s_y";
            EXPECT_TRUE(Near(f.line->sx0, c.line->sx0, 0.0, c.tolerance)) << "s_x0";
            EXPECT_TRUE(Near(f.line->vx0, c.line->vx0, 0.0, c.tolerance)) << "V_x0";
        }
        ExpectTest(f.intercept, c.intercept, c.tolerance, "intercept test");
        if (c.second) {
            ASSERT_TRUE(f.secondOrder);
            EXPECT_EQ(f.secondOrder->degrees, f.n - 3);
            EXPECT_TRUE(Near(f.secondOrder->a, c.second->a, c.scale, c.tolerance)) << "second-order a";
            EXPECT_TRUE(Near(f.secondOrder->b, c.second->b, 0.0, c.tolerance)) << "second-order b";
            EXPECT_TRUE(Near(f.secondOrder->c, c.second->c, 0.0, c.tolerance)) << "second-order c";
            EXPECT_TRUE(Near(f.secondOrder->sy, c.second->sy, 0.0, c.tolerance)) << "s_y2";
            EXPECT_TRUE(Near(f.secondOrder->ds2, c.second->ds2, 0.0, c.tolerance)) << "DS²";
        }
        EXPECT_EQ(f.secondOrder.has_value(), c.mandel.has_value());
        EXPECT_EQ(f.lackOfFitSquares.has_value(), c.lackOfFit.has_value());
        ExpectTest(f.mandel, c.mandel, c.tolerance, "Mandel's test");
        if (c.squares) {
            ASSERT_TRUE(f.lackOfFitSquares);
            EXPECT_TRUE(Near(f.lackOfFitSquares->pureError, c.squares->pureError, 0.0, c.tolerance)) << "SS_pe";
            EXPECT_TRUE(Near(f.lackOfFitSquares->lackOfFit, c.squares->lackOfFit, 0.0, c.tolerance)) << "SS_lof";
        }
        ExpectTest(f.lackOfFit, c.lackOfFit, c.tolerance, "lack of fit");
    }
}

// An amount or an area that is not a finite number: nothing is computed, the counts stay.
TEST(CalibrationAdequacy, PointsThatAreNotFinite) {
    const std::vector<std::vector<CalibrationPoint>> lists = {
        {{1, 1}, {2, kNaN}, {3, 3}, {4, 4}, {4, 4.5}},
        {{1, 1}, {2, 2}, {kInf, 3}, {4, 4}, {4, 4.5}},
        {{1, 1}, {2, 2}, {3, -kInf}, {4, 4}, {4, 4.5}},
    };
    for (const std::vector<CalibrationPoint>& points : lists) {
        const AdequacyFigures f = AssessAdequacy(points);
        EXPECT_EQ(f.n, 5);
        EXPECT_EQ(f.amounts, 4);
        EXPECT_FALSE(f.finite);
        EXPECT_FALSE(f.line || f.intercept || f.secondOrder || f.mandel || f.lackOfFitSquares || f.lackOfFit);
    }
    const AdequacyFigures none = AssessAdequacy({});
    EXPECT_EQ(none.n, 0);
    EXPECT_TRUE(none.finite);
    EXPECT_FALSE(none.line);
}

// The points of a component are the levels its calibration fits, in level order; amounts less
// than DBL_EPSILON apart are one amount, as in the groups of one amount.
TEST(CalibrationAdequacy, PointsOfAComponent) {
    const host::CalibComponent component = fixture::Component(
        L"Пропан", 1,
        {fixture::Level(100, 1), fixture::Level(200, 2, 0, false), fixture::Level(0, 3), fixture::Level(300, 0),
         fixture::Level(110, 0.1 + 0.2), fixture::Level(kNaN, 5), fixture::Level(120, 0.3)});
    const std::vector<CalibrationPoint> points = CalibrationPoints(component);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].amount, 1.0);
    EXPECT_EQ(points[0].area, 100.0);
    EXPECT_EQ(points[1].amount, 0.1 + 0.2);
    EXPECT_EQ(points[1].area, 110.0);
    EXPECT_TRUE(std::isnan(points[2].area));
    EXPECT_EQ(points[3].area, 120.0);
    EXPECT_EQ(AssessAdequacy({points[0], points[1], points[3]}).amounts, 2);
}

}  // namespace
