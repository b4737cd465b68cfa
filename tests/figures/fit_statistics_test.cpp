// The statistics of a fit: Student's t, Grubbs' test and the standard error of k1 per model.
#include <gtest/gtest.h>

#include <cmath>

#include "FitStatistics.h"

namespace {

// Closed forms: one degree of freedom tan(pi (p - 1/2)); two a sqrt(2 / (1 - a^2)), a = 2p - 1.
TEST(FitStatistics, StudentQuantiles) {
    const double pi = std::acos(-1.0);
    for (double p : {0.975, 0.995, 0.9916666666666667}) {
        EXPECT_NEAR(StudentQuantile(p, 1.0), std::tan(pi * (p - 0.5)), 1e-12 * std::tan(pi * (p - 0.5))) << p;
        const double a = 2.0 * p - 1.0;
        EXPECT_NEAR(StudentQuantile(p, 2.0), a * std::sqrt(2.0 / (1.0 - a * a)), 1e-12 * 10) << p;
    }
    EXPECT_NEAR(StudentQuantile(0.975, 1e6), 1.959963984540054, 1e-5) << "the normal distribution's";
}

// Two-sided critical values at 95 % from the published table (four decimals).
TEST(FitStatistics, GrubbsCriticalValues) {
    const double table[][2] = {{3, 1.1543}, {4, 1.4812}, {5, 1.7150}, {6, 1.8871}, {7, 2.0200}, {8, 2.1266},
                               {10, 2.2900}, {20, 2.7082}};
    for (const auto& row : table) {
        std::vector<double> values(static_cast<std::size_t>(row[0]), 5.0);
        values[0] = 6.0;
        const std::optional<GrubbsFigures> g = GrubbsTest(values);
        ASSERT_TRUE(g) << row[0];
        EXPECT_NEAR(g->critical, row[1], 0.00006) << "n = " << row[0];
    }
    EXPECT_FALSE(GrubbsTest({1.0, 2.0})) << "fewer than three values";
    const std::optional<GrubbsFigures> equal = GrubbsTest({4.0, 4.0, 4.0});
    ASSERT_TRUE(equal);
    EXPECT_EQ(equal->statistic, 0.0);
    EXPECT_FALSE(equal->outlier);
    // 1, 2, 9: mean 4, s = sqrt(19), G = 5 / sqrt(19) = 1.147 < 1.1543.
    const std::optional<GrubbsFigures> three = GrubbsTest({1.0, 2.0, 9.0});
    EXPECT_DOUBLE_EQ(three->statistic, 5.0 / std::sqrt(19.0));
    EXPECT_FALSE(three->outlier);
}

// At its limit: a statistic equal to the critical value is no outlier; the next area below
// puts G one rounding step above it. Areas 100, 102.97865709835398 and 200 give G =
// 1.1543048513440390 by hand and the critical value of three values is 1.1543048513440384,
// 6e-16 apart: both round to the same double.
TEST(FitStatistics, GrubbsStatisticAtTheCriticalValue) {
    const std::optional<GrubbsFigures> at = GrubbsTest({100.0, 102.97865709835398, 200.0});
    ASSERT_TRUE(at);
    ASSERT_EQ(at->statistic, at->critical) << "the areas no longer put G on the critical value";
    EXPECT_EQ(at->critical, 1.1543048513440386);
    EXPECT_FALSE(at->outlier);
    const std::optional<GrubbsFigures> above = GrubbsTest({100.0, 102.97865709835396, 200.0});
    ASSERT_GT(above->statistic, above->critical);
    EXPECT_TRUE(above->outlier);
}

// An area that is not a number, or an infinite one, leaves nothing to compare: the statistic is
// not a number (never 0, which would pass), and no outlier is claimed.
TEST(FitStatistics, GrubbsOfAreasThatAreNoNumbers) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    const std::vector<double> cases[] = {
        {5.0, nan, 7.0}, {nan, 5.0, 5.0}, {nan, nan, nan}, {5.0, inf, 7.0}, {-inf, 5.0, 7.0, 6.0}, {inf, inf, inf},
    };
    for (const std::vector<double>& values : cases) {
        SCOPED_TRACE(testing::Message() << values[0] << ", " << values[1] << ", " << values[2]);
        const std::optional<GrubbsFigures> g = GrubbsTest(values);
        ASSERT_TRUE(g);
        EXPECT_TRUE(std::isnan(g->statistic)) << g->statistic;
        EXPECT_FALSE(g->outlier);
    }
}

// The same points, each model's standard error: least squares s / sqrt(sum area^2), mean of
// ratios the ratios' standard deviation / sqrt(n). Points (1, 1), (2, 3), (4, 4) with k1 1:
// residuals 0, 1, 0, s = sqrt(1 / 2); ratios 1, 1.5, 1 with standard deviation sqrt(1/12).
TEST(FitStatistics, StandardErrorPerModel) {
    const std::vector<FitPoint> points = {{1, 1, 1}, {2, 3, 2}, {4, 4, 4}};
    const FitFigures leastSquares = MeasureFit(1, 1.0, points);
    const FitFigures ratios = MeasureFit(0, 1.0, points);
    EXPECT_DOUBLE_EQ(*leastSquares.s, std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(*leastSquares.relativeS, std::sqrt(0.5) / (8.0 / 3.0) * 100.0);
    EXPECT_DOUBLE_EQ(*leastSquares.standardError, std::sqrt(0.5) / std::sqrt(21.0));
    EXPECT_DOUBLE_EQ(*ratios.standardError, std::sqrt(1.0 / 12.0) / std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(*ratios.s, *leastSquares.s);
    EXPECT_DOUBLE_EQ(*ratios.ciHigh - 1.0, *ratios.t * *ratios.standardError);
    EXPECT_DOUBLE_EQ(1.0 - *ratios.ciLow, *ratios.t * *ratios.standardError);
    EXPECT_FALSE(MeasureFit(1, 1.0, {{1, 1, 1}}).s) << "n = 1";
    EXPECT_EQ(MeasureFit(1, 1.0, {{1, 1, 1}}).n, 1);
}

}  // namespace
