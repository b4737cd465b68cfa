// Whether a straight line describes a component's calibration, with x the amount and y the
// area: the line with intercept and the method's standard deviation, the test of its
// intercept against the origin (which both response models assume), Mandel's linearity test
// against the second-order fit, and the lack-of-fit test against the replicates' pure error.
//
// The sums are formed on the amounts and areas scaled by powers of two and centred about
// their means (six decades of amounts lose nothing, no square overflows), the second-order
// term made orthogonal to the line, so that the sums of squares that the tests compare come
// out non-negative. Residuals whose squares sum to no more than (8 · N · DBL_EPSILON)² · Σ(y − ȳ)²,
// the rounding of points that lie exactly on the fit, count as zero: the points lie on the
// fit, and a test that would divide by that spread states no statistic (kNoSpread) instead
// of a ratio of rounding errors or an infinite F of undefined p.
#pragma once
#include <optional>
#include <vector>

#include "TestStatistics.h"
#include "records.h"

struct CalibrationPoint {
    double amount = 0.0;  // x
    double area = 0.0;    // y
};

// The levels the calibration fits, in level order: in use, with an area and an amount other
// than 0.
std::vector<CalibrationPoint> CalibrationPoints(const host::CalibComponent& component);

// A test statistic, its degrees of freedom and its p-value.
struct SignificanceTest {
    int degrees = 0;   // Student's t: its degrees of freedom; F: the numerator's
    int degrees2 = 0;  // F: the denominator's; 0 for Student's t
    StatisticState state = StatisticState::kComputed;  // kNoSpread: the spread it divides by is 0
    std::optional<double> statistic;                   // when computed
    std::optional<double> p;                           // when computed
};

// The line y = a + b·x by least squares.
struct InterceptLine {
    int degrees = 0;          // of s_y: N - 2
    double meanAmount = 0.0;  // x̄
    double intercept = 0.0;   // a, area units
    double slope = 0.0;       // b, the sensitivity: area per amount
    double sy = 0.0;          // residual standard deviation sqrt(Σ(y - a - b·x)² / (N - 2)), area units
    std::optional<double> sx0;  // the method's standard deviation s_y / |b|, amount units; none for b = 0
    std::optional<double> vx0;  // its relative value 100 · s_x0 / |x̄|, percent; none for b = 0 or x̄ = 0
};

// The second-order fit y = a + b·x + c·x² by least squares.
struct SecondOrderFit {
    int degrees = 0;  // of s_y2: N - 3
    double a = 0.0, b = 0.0, c = 0.0;
    double sy = 0.0;   // sqrt(Σ(y - a - b·x - c·x²)² / (N - 3)), area units
    double ds2 = 0.0;  // DS² = (N - 2)·s_y1² - (N - 3)·s_y2², what the x² term takes off the
                       // line's squares, area² units
};

// The lack-of-fit sums of the line with intercept.
struct LackOfFitSquares {
    double pureError = 0.0;  // SS_pe = Σ over groups of one amount Σ(y - ȳ_group)², area² units
    double lackOfFit = 0.0;  // SS_lof = SS_res - SS_pe, formed as Σ(ȳ_group - a - b·x)², area² units
};

struct AdequacyFigures {
    int n = 0;            // N, the points
    int amounts = 0;      // m, the distinct amounts (told apart as AmountGroups tells them)
    bool finite = false;  // every amount and area is a finite number; else every figure is missing
    std::optional<InterceptLine> line;         // N >= 3 and m >= 2
    std::optional<SignificanceTest> intercept;  // t = a / s_a, s_a = s_y · sqrt(Σx² / (N · Q_x)),
                                                // Q_x = Σ(x - x̄)², two-sided p at N - 2 degrees;
                                                // with the line
    std::optional<SecondOrderFit> secondOrder;  // N >= 4 and m >= 3
    std::optional<SignificanceTest> mandel;     // PW = DS² / s_y2², p from F(1, N - 3); with secondOrder
    std::optional<LackOfFitSquares> lackOfFitSquares;  // m >= 3 and N > m
    std::optional<SignificanceTest> lackOfFit;  // F = (SS_lof / (m - 2)) / (SS_pe / (N - m)), p from
                                                // F(m - 2, N - m); with lackOfFitSquares
};

// The figures of the points in the order given (any list: a component's CalibrationPoints,
// pooled points); a figure missing where it does not apply.
AdequacyFigures AssessAdequacy(const std::vector<CalibrationPoint>& points);
