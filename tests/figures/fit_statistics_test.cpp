// The statistics of a fit: the standard error of k1 per model and the interval of k1.
#include <gtest/gtest.h>

#include <cmath>

#include "FitStatistics.h"

namespace {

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
