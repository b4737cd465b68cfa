// How Calibrate of channel 0 pools the methane levels of all channels by calibration run.
#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "crt_pow.h"
#include "engine.h"
#include "records_fixture.h"
#include "table_snapshot.h"

using namespace fixture;

namespace {

const wchar_t* const kMethane = L"Метан";

// Channel 0 and channel 1, each holding one methane component with the given levels.
host::CalibTable TwoMethanes(std::int32_t model, std::initializer_list<host::CalibLevel> zero,
                             std::initializer_list<host::CalibLevel> one) {
    return Table({Channel(0, {Component(kMethane, model, zero)}), Channel(1, {Component(kMethane, 0, one)})});
}

const host::CalibComponent& Kept(const host::CalibTable& table) { return table.channels[0].components[0]; }

}  // namespace

TEST(MethanePooling, LevelsOfOneRunSumTheirAreasAndKeepTheOpeningAmount) {
    host::CalibTable table = TwoMethanes(0, {Level(2, 10, 1), Level(3, 30, 2)}, {Level(6, 99, 2), Level(8, 77, 1)});
    ASSERT_EQ(Calibrate(&table, 0), 0);
    // Run 1: area 2 + 8, amount 10; run 2: area 3 + 6, amount 30.
    EXPECT_TRUE(Coefficients(Kept(table), 0.0, (10.0 / 10.0 + 30.0 / 9.0) / 2.0));
    EXPECT_TRUE(table.channels[1].components.empty());
}

TEST(MethanePooling, RunIdsAreWholeSixtyFourBitValues) {
    const std::int64_t low = 5, high = (std::int64_t{1} << 32) + 5;
    host::CalibTable table = TwoMethanes(0, {Level(1, 1, low)}, {Level(1, 3, high), Level(1, 0.5, -low)});
    ASSERT_EQ(Calibrate(&table, 0), 0);
    EXPECT_TRUE(Coefficients(Kept(table), 0.0, (1.0 + 3.0 + 0.5) / 3.0));
}

TEST(MethanePooling, LevelsOfTheSameComponentWithOneRunIdArePooledToo) {
    // Levels made in the dialog all carry run id 0.
    host::CalibTable table = TwoMethanes(0, {Level(1, 4, 0), Level(3, 8, 0)}, {Level(2, 6, 9)});
    ASSERT_EQ(Calibrate(&table, 0), 0);
    EXPECT_TRUE(Coefficients(Kept(table), 0.0, (4.0 / 4.0 + 6.0 / 2.0) / 2.0));
}

TEST(MethanePooling, LeavesOutLevelsBelowTheDoubleEpsilonOrOutOfUse) {
    const double tiny = DBL_EPSILON / 2;
    const host::CalibLevel ignored[] = {Level(tiny, 5, 1), Level(-tiny, 5, 1), Level(2, tiny, 1), Level(2, -tiny, 1),
                                        Level(2, 5, 1, false)};
    for (const host::CalibLevel& level : ignored) {
        host::CalibTable table = TwoMethanes(0, {level, Level(4, 2, 3)}, {Level(2, 2, 3)});
        ASSERT_EQ(Calibrate(&table, 0), 0);
        EXPECT_TRUE(Coefficients(Kept(table), 0.0, 2.0 / 6.0)) << "area " << level.area << ", amount " << level.amount;
    }
    host::CalibTable edge = TwoMethanes(0, {Level(DBL_EPSILON, -DBL_EPSILON, 1)}, {});
    ASSERT_EQ(Calibrate(&edge, 0), 0);
    EXPECT_TRUE(Coefficients(Kept(edge), 0.0, -1.0)) << "exactly the epsilon is kept";
}

TEST(MethanePooling, TinyAreasThatThePoolingLeavesOutStillCountForOtherComponents) {
    const double tiny = DBL_EPSILON / 4;
    host::CalibTable table = Table({Channel(0, {Component(L"Этан", 0, {Level(tiny, tiny * 3)})})});
    ASSERT_EQ(Calibrate(&table, 0), 0);
    EXPECT_TRUE(Coefficients(Kept(table), 0.0, 3.0));
}

TEST(MethanePooling, PointsWhoseSummedAreaIsZeroAreLeftOutOfTheMean) {
    host::CalibTable table = TwoMethanes(0, {Level(2, 7, 1), Level(4, 8, 2)}, {Level(-2, 1, 1)});
    ASSERT_EQ(Calibrate(&table, 0), 0);
    EXPECT_TRUE(Coefficients(Kept(table), 0.0, 2.0));
}

TEST(MethanePooling, ModelOfTheFirstMethaneChoosesTheFit) {
    for (std::int32_t model : {0, 1, 2}) {
        host::CalibTable table = TwoMethanes(model, {Level(1, 1, 1), Level(2, 3, 2)}, {Level(1, 9, 1), Level(-2, 9, 3)});
        ASSERT_EQ(Calibrate(&table, 0), 0);
        // Points (2, 1), (2, 3), (-2, 9).
        const double k1 = model == 0 ? (0.5 + 1.5 - 4.5) / 3.0 : (2.0 + 6.0 - 18.0) / (4.0 + 4.0 + 4.0);
        EXPECT_TRUE(Coefficients(Kept(table), 0.0, k1)) << "model " << model;
    }
}

TEST(MethanePooling, NoUsablePointStoresZeroAndStillErases) {
    for (std::int32_t model : {0, 1}) {
        host::CalibTable table = TwoMethanes(model, {Level(0, 1, 1)}, {Level(1, 1, 2, false)});
        ASSERT_EQ(Calibrate(&table, 0), 0);
        EXPECT_TRUE(Coefficients(Kept(table), 0.0, 0.0)) << "model " << model;
        EXPECT_TRUE(table.channels[1].components.empty());
    }
}

TEST(MethanePooling, AtMostOneHundredTwentyEightPointsAreOpened) {
    // Runs 0 ... 129 in channel 0; channel 1 adds to run 127 (the last point) and to run 128,
    // which has no point: runs 128 and 129 are left out.
    host::CalibComponent methane = Component(kMethane, 0);
    for (int run = 0; run < 130; ++run) methane.levels.push_back(Level(run + 1.0, 2.0 * (run + 1.0), run));
    host::CalibTable table = Table({Channel(0, {methane}), Channel(1, {Component(kMethane, 0, {Level(128, 1, 127), Level(5, 1, 128)})})});
    ASSERT_EQ(Calibrate(&table, 0), 0);
    double sum = 0.0;
    for (int run = 0; run < 127; ++run) sum += 2.0 * (run + 1.0) / (run + 1.0);
    sum += 256.0 / 256.0;
    EXPECT_TRUE(Coefficients(Kept(table), 0.0, sum / 128.0));
}

TEST(MethanePooling, SlopeOverPooledPointsInTheOrderTheyWereOpened) {
    // Areas and amounts whose sums round differently in another order.
    const std::vector<double> areas = {0.1, 1e7, 3.3, 0.7};
    const std::vector<double> amounts = {0.3, 2e7 + 0.1, 1.0 / 3.0, 1e-3};
    host::CalibComponent zero = Component(kMethane, 1), one = Component(L"МЕТАН", 0);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        zero.levels.push_back(Level(areas[i], amounts[i], static_cast<std::int64_t>(i)));
        one.levels.push_back(Level(areas[i] / 3, 100.0, static_cast<std::int64_t>(areas.size() - 1 - i)));
    }
    host::CalibTable table = Table({Channel(0, {zero}), Channel(1, {one})});
    ASSERT_EQ(Calibrate(&table, 0), 0);
    double sxy = 0.0, sxx = 0.0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const double area = areas[i] + areas[areas.size() - 1 - i] / 3;
        sxy += area * amounts[i];
        sxx += CrtPow(area, 2.0);
    }
    EXPECT_TRUE(Coefficients(Kept(table), 0.0, sxy / sxx));
}

TEST(MethanePooling, ErasedComponentsTakeTheirLevelsAndTheRestMoveDownIntact) {
    host::CalibComponent big = Component(L"метан", 0);
    for (int i = 0; i < 40; ++i) {
        host::CalibLevel level = Level(1, 1, 100 + i);
        level.assayPath.Format(L"C:\\runs\\methane-run-%03d-with-a-long-path.chr", i);
        big.levels.push_back(level);
    }
    big.hostText = L"host text of an erased component";
    big.hostItems.push_back(host::HostItem16{});
    host::CalibComponent after = Component(L"Этан", 1, {Level(3, 4)});
    after.hostText = L"host text that moves down with its component";
    after.hostInt = 42;
    after.hostDouble = -0.0;
    after.extra = 17.5;
    host::CalibChannel one = Channel(1, {Component(L"Азот", 0), big, after, Component(L"МЕТАН", 0), after});
    std::memset(one.hostBytes1, 0xA5, sizeof one.hostBytes1);
    host::CalibTable table = Table({Channel(0, {Component(kMethane, 0, {Level(1, 1, 1)})}), one});
    TableSnapshot expected(table);
    expected.SetCoefficients(0, 0, 0.0, 1.0);
    expected.Erase(1, 3);
    expected.Erase(1, 1);
    ASSERT_EQ(Calibrate(&table, 0), 0);
    EXPECT_TRUE(expected.Matches(table));
}
