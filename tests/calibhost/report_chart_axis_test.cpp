// The residual chart's Y axis: symmetric about zero, holding every deviation and both limit
// lines, its tick step 1, 2 or 5 times a power of ten.
#include <gtest/gtest.h>

#include <cmath>

#include "report_charts.h"

namespace {

calibhost::ComponentFigures WithDeviations(const std::vector<double>& deviations) {
    calibhost::ComponentFigures figures;
    double area = 100.0;
    for (double deviation : deviations) {
        calibhost::LevelFigures level;
        level.used = true;
        level.area = area += 100.0;
        level.amount = 1.0;
        level.deviation = deviation;
        figures.levels.push_back(level);
    }
    return figures;
}

// The mantissa of a positive step: 1, 2 or 5 (to a rounding error), never 2.5, 3 or another.
bool OneTwoFive(double step) {
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    for (double nice : {1.0, 2.0, 5.0})
        if (std::fabs(mantissa - nice) < 1e-9) return true;
    return false;
}

TEST(ReportChartAxis, SymmetricHoldingLimitsWithOneTwoFiveSteps) {
    struct Case {
        std::vector<double> deviations;
        std::optional<double> limit;
    } cases[] = {
        {{0.2, -0.5}, std::nullopt},    // below the smallest range, +-1
        {{-17.3, 4.0}, 10.0},           // a deviation beyond the limit
        {{0.3, -0.1}, 5.0},             // the limit beyond every deviation
        {{1.5, -2.4, 2.2}, 2.5},        // a limit of the family the chart would also take
        {{-250.0, 99.0}, 5.0},
        {{3.0e4, -12.0}, std::nullopt},
        {{0.01}, 0.05},
        {{}, 30.0},                     // no deviation at all
    };
    for (const Case& c : cases) {
        calibhost::ReportLimits limits;
        limits.maxDeviation = c.limit;
        calibhost::ResidualAxis axis;
        const std::vector<std::uint8_t> png =
            calibhost::ResidualPicture(WithDeviations(c.deviations), limits, {}, calibhost::Language::kRussian, &axis);
        SCOPED_TRACE(testing::Message() << "limit " << c.limit.value_or(-1) << ", first deviation "
                                        << (c.deviations.empty() ? 0.0 : c.deviations[0]) << ": range "
                                        << axis.min << " .. " << axis.max << " by " << axis.step);
        EXPECT_FALSE(png.empty());
        EXPECT_EQ(axis.min, -axis.max);
        EXPECT_TRUE(OneTwoFive(axis.step));
        EXPECT_GE(axis.max, 1.0);
        if (c.limit) {
            EXPECT_GT(axis.max, *c.limit);
        }
        for (double deviation : c.deviations) EXPECT_GT(axis.max, std::fabs(deviation));
        EXPECT_LE(axis.max / axis.step, 12.0) << "no more ticks than the plot height allows";
    }
}

}  // namespace
