// Coefficients of the components of one channel, and the methane rules of Calibrate.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "component_fit.h"
#include "crt_pow.h"
#include "engine.h"
#include "records_fixture.h"
#include "table_snapshot.h"

using namespace fixture;

namespace {

const wchar_t* const kMethane = L"Метан";

host::CalibTable OneComponent(std::int32_t model, std::initializer_list<host::CalibLevel> levels) {
    return Table({Channel(0, {Component(L"Этан", model, levels)})});
}

const host::CalibComponent& At(const host::CalibTable& table, std::size_t channel, std::size_t component) {
    return table.channels[channel].components[component];
}

}  // namespace

TEST(Calibrate, MeanRatioForModelZeroAndSlopeThroughTheOriginOtherwise) {
    struct Case {
        std::int32_t model;
        double k1;
    } cases[] = {{0, (2.0 + 1.0) / 2.0}, {1, 24.0 / 20.0}, {7, 24.0 / 20.0}, {-1, 24.0 / 20.0}};
    for (const Case& c : cases) {
        host::CalibTable table = OneComponent(c.model, {Level(2, 4), Level(4, 4)});
        ASSERT_EQ(Calibrate(&table, 0), 0);
        EXPECT_TRUE(Coefficients(At(table, 0, 0), 0.0, c.k1)) << "model " << c.model;
    }
}

TEST(Calibrate, LevelsOutOfUseOrWithZeroAreaOrAmountChangeNothing) {
    const host::CalibLevel ignored[] = {Level(8, 2, 0, false), Level(0, 5), Level(3, 0), Level(-0.0, 1)};
    for (std::int32_t model : {0, 1}) {
        for (const host::CalibLevel& level : ignored) {
            host::CalibTable table = OneComponent(model, {Level(2, 4), level, Level(4, 4)});
            ASSERT_EQ(Calibrate(&table, 0), 0);
            EXPECT_TRUE(Coefficients(At(table, 0, 0), 0.0, model == 0 ? 1.5 : 1.2))
                << "model " << model << ", area " << level.area << ", amount " << level.amount;
        }
    }
}

TEST(Calibrate, NoUsableLevelStoresZeroInAllFourCoefficients) {
    for (std::int32_t model : {0, 1}) {
        host::CalibTable table = OneComponent(model, {Level(0, 1), Level(1, 1, 0, false)});
        ASSERT_EQ(Calibrate(&table, 0), 0);
        EXPECT_TRUE(Coefficients(At(table, 0, 0), 0.0, 0.0)) << "model " << model;
        host::CalibTable empty = OneComponent(model, {});
        ASSERT_EQ(Calibrate(&empty, 0), 0);
        EXPECT_TRUE(Coefficients(At(empty, 0, 0), 0.0, 0.0)) << "model " << model;
    }
}

TEST(Calibrate, SumsRatiosInLevelOrderThenDividesByTheirCount) {
    const double areas[] = {3.0, 7.0, 1e-3, 11.0};
    const double amounts[] = {1.0, 0.1, 5.0, 1.0 / 3.0};
    host::CalibTable table =
        OneComponent(0, {Level(areas[0], amounts[0]), Level(areas[1], amounts[1]), Level(areas[2], amounts[2]),
                         Level(areas[3], amounts[3])});
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) sum += amounts[i] / areas[i];
    ASSERT_EQ(Calibrate(&table, 0), 0);
    EXPECT_TRUE(Coefficients(At(table, 0, 0), 0.0, sum / 4.0));
}

// The slope adds every usable level once, in level order, with the runtime's x^2, however
// many levels a component has and wherever the levels lie whose square only the runtime
// can tell (their pow differs from x * x) or that are left out.
TEST(Calibrate, SlopeOverManyLevelsWithSquaresOfTheRuntimeAnywhere) {
    const double runtimeSquares[] = {95034859.0, 92807.4775390625, 1e-150, 1e300};
    ASSERT_NE(CrtPow(runtimeSquares[0], 2.0), runtimeSquares[0] * runtimeSquares[0]);
    ASSERT_NE(CrtPow(runtimeSquares[1], 2.0), runtimeSquares[1] * runtimeSquares[1]);
    struct Case {
        std::size_t levels;
        std::vector<std::size_t> runtime;  // levels given the areas above, in turn
        std::vector<std::size_t> unused;   // levels out of use
    } cases[] = {
        {1, {}, {}}, {1, {0}, {}}, {2, {1}, {0}}, {3, {0, 1}, {}}, {15, {14}, {}},
        {16, {15}, {}}, {16, {0, 15}, {14}}, {17, {16}, {}}, {17, {15, 16}, {}}, {18, {16}, {17}},
        {33, {15, 16, 17, 31, 32}, {0, 30}}, {40, {}, {3, 16, 39}}, {40, {2, 3, 4, 5}, {}}, {41, {39, 40}, {16}},
    };
    for (const Case& c : cases) {
        for (bool bSse2Only : {false, true}) {
            UseSse2OnlyForComponentFits(bSse2Only);
            host::CalibComponent component = Component(L"Этан", 1);
            for (std::size_t i = 0; i < c.levels; ++i)
                component.levels.push_back(Level(1.0 / 3.0 + 0.37 * static_cast<double>(i), 0.5 + 0.011 * static_cast<double>(i)));
            for (std::size_t k = 0; k < c.runtime.size(); ++k)
                component.levels[c.runtime[k]].area = runtimeSquares[k % 4];
            for (std::size_t i : c.unused) component.levels[i].used = 0;
            double sxy = 0.0, sxx = 0.0;
            for (const host::CalibLevel& level : component.levels) {
                if (!level.used) continue;
                sxy += level.area * level.amount;
                sxx += CrtPow(level.area, 2.0);
            }
            host::CalibTable table = Table({Channel(0, {component})});
            ASSERT_EQ(Calibrate(&table, 0), 0);
            EXPECT_TRUE(Coefficients(At(table, 0, 0), 0.0, sxy / sxx))
                << c.levels << " levels, first runtime square at " << (c.runtime.empty() ? -1 : static_cast<int>(c.runtime[0]))
                << (bSse2Only ? ", SSE2 only" : "");
        }
    }
    UseSse2OnlyForComponentFits(false);
}

TEST(Calibrate, OnlyTheFirstChannelWithTheIdIsCalibrated) {
    host::CalibTable table = Table({Channel(3, {Component(L"Этан", 0, {Level(2, 4)})}),
                                    Channel(3, {Component(L"Этан", 0, {Level(2, 8)})})});
    ASSERT_EQ(Calibrate(&table, 3), 0);
    EXPECT_TRUE(Coefficients(At(table, 0, 0), 0.0, 2.0));
    EXPECT_EQ(At(table, 1, 0).k1, 12.0);
}

TEST(Calibrate, UnknownChannelIdChangesNothing) {
    host::CalibTable table = Table({Channel(0, {Component(kMethane, 0, {Level(1, 1, 5)}), Component(L"Этан", 0)}),
                                    Channel(1, {Component(L"МЕТАН", 0, {Level(1, 1, 5)})})});
    const TableSnapshot before(table);
    EXPECT_EQ(Calibrate(&table, 2), -2);
    EXPECT_TRUE(before.Matches(table));
}

TEST(Calibrate, SingleMethaneComponentKeepsItsCoefficients) {
    host::CalibTable table = Table({Channel(0, {Component(kMethane, 0, {Level(2, 4)})}),
                                    Channel(1, {Component(L"Этан", 0, {Level(2, 4)})})});
    const TableSnapshot before(table);
    EXPECT_EQ(Calibrate(&table, 0), 0);
    EXPECT_TRUE(before.Matches(table));
}

TEST(Calibrate, ChannelOtherThanZeroNeverTouchesMethane) {
    host::CalibTable table = Table({Channel(0, {Component(kMethane, 0, {Level(2, 4, 1)})}),
                                    Channel(1, {Component(L"метан", 0, {Level(2, 6, 1)}), Component(L"Этан", 1, {Level(2, 4)})}),
                                    Channel(2, {Component(L"МЕТАН", 1, {Level(1, 1, 1)})})});
    TableSnapshot expected(table);
    expected.SetCoefficients(1, 1, 0.0, 2.0);
    EXPECT_EQ(Calibrate(&table, 1), 0);
    EXPECT_TRUE(expected.Matches(table));
}

TEST(Calibrate, MethaneOfChannelsZeroAndOneIsPooledIntoTheFirstInRecordOrder) {
    // Run 1 holds area 2 in channel 0 and area 6 in channel 1; run 2 only area 4 in channel 1.
    const double k1 = ((5.0 / (2.0 + 6.0)) + (3.0 / 4.0)) / 2.0;
    for (bool channelZeroFirst : {true, false}) {
        host::CalibChannel zero = Channel(0, {Component(L"Этан", 0, {Level(1, 1)}), Component(kMethane, 0, {Level(2, 5, 1)})});
        host::CalibChannel one = Channel(1, {Component(L"Пропан", 0), Component(L"МЕТАН", 1, {Level(6, 9, 1), Level(4, 3, 2)}),
                                             Component(L"Бутан", 0)});
        host::CalibTable table = channelZeroFirst ? Table({zero, one}) : Table({one, zero});
        TableSnapshot expected(table);
        const std::size_t zeroAt = channelZeroFirst ? 0 : 1, oneAt = 1 - zeroAt;
        expected.SetCoefficients(zeroAt, 0, 0.0, 1.0);
        if (channelZeroFirst) {
            expected.SetCoefficients(zeroAt, 1, 0.0, k1);  // model 0 of channel 0's methane
            expected.Erase(oneAt, 1);
        } else {
            // Channel 1's methane comes first: its model 1 fits the pooled points (8, 9), (4, 3).
            expected.SetCoefficients(oneAt, 1, 0.0, (8.0 * 9.0 + 4.0 * 3.0) / (64.0 + 16.0));
            expected.Erase(zeroAt, 1);
        }
        EXPECT_EQ(Calibrate(&table, 0), 0);
        EXPECT_TRUE(expected.Matches(table)) << (channelZeroFirst ? "channel 0 first" : "channel 1 first");
        ASSERT_EQ(table.channels[oneAt].components.size(), channelZeroFirst ? 2u : 3u);
        if (channelZeroFirst) {
            EXPECT_STREQ(At(table, oneAt, 1).name, L"Бутан");
        }
    }
}

TEST(Calibrate, SecondMethaneOfChannelZeroDifferingInCaseIsErased) {
    host::CalibTable table = Table({Channel(0, {Component(kMethane, 0, {Level(2, 4, 7)}), Component(L"Этан", 0),
                                                Component(L"мЕТАН", 0, {Level(2, 4, 7)}), Component(L"Пропан", 0)})});
    TableSnapshot expected(table);
    expected.SetCoefficients(0, 0, 0.0, 1.0);  // one point: area 2 + 2, amount 4
    expected.SetCoefficients(0, 1, 0.0, 0.0);
    expected.SetCoefficients(0, 3, 0.0, 0.0);
    expected.Erase(0, 2);
    EXPECT_EQ(Calibrate(&table, 0), 0);
    EXPECT_TRUE(expected.Matches(table));
}

TEST(Calibrate, MethaneIsPooledWhenChannelZeroHasNoneOfItsOwn) {
    host::CalibTable table = Table({Channel(0, {Component(L"Этан", 0)}),
                                    Channel(1, {Component(kMethane, 0, {Level(1, 2, 1)})}),
                                    Channel(2, {Component(kMethane, 0, {Level(3, 5, 1)})})});
    TableSnapshot expected(table);
    expected.SetCoefficients(0, 0, 0.0, 0.0);
    expected.SetCoefficients(1, 0, 0.0, 0.5);  // area 1 + 3, amount 2 from the opening level
    expected.Erase(2, 0);
    EXPECT_EQ(Calibrate(&table, 0), 0);
    EXPECT_TRUE(expected.Matches(table));
}
