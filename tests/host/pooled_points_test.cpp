// The levels a calculation takes, and the pooled methane points as the calibration and the
// report both build them: which levels join which point, the limit of 128 points, and the
// order in which the methane components of a table are pooled.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <random>
#include <vector>

#include "pooled_points.h"
#include "usable_level.h"

using namespace host;

namespace {

CalibLevel Level(double area, double amount, std::int64_t runId = 0, bool used = true) {
    CalibLevel level;
    level.used = used ? 1 : 0;
    level.runId = runId;
    level.area = area;
    level.amount = amount;
    return level;
}

CalibComponent Component(const wchar_t* name, std::initializer_list<CalibLevel> levels = {}) {
    CalibComponent component;
    component.name = name;
    for (const CalibLevel& level : levels) component.levels.push_back(level);
    return component;
}

// What PoolLevels told of each level.
struct Pooled {
    std::size_t point;
    double area;
    bool opened;
};

std::vector<Pooled> Pool(const CalibComponent& component, PooledPoints& points) {
    std::vector<Pooled> told;
    PoolLevels(component, points, [&](std::size_t point, const CalibLevel& level, bool opened) {
        told.push_back({point, level.area, opened});
    });
    return told;
}

}  // namespace

// Each test at the values it compares with: exact zeros (either sign) for the calibration of a
// component, DBL_EPSILON in size for the pooling; a level out of use is taken by neither.
TEST(UsableLevel, ExactZerosForComponentsTheDoubleEpsilonForThePooling) {
    const double below = std::nextafter(DBL_EPSILON, 0.0);
    struct Case {
        CalibLevel level;
        bool usable, poolable;
    } cases[] = {
        {Level(2, 3), true, true},
        {Level(2, 3, 0, false), false, false},
        {Level(0.0, 3), false, false},
        {Level(-0.0, 3), false, false},
        {Level(2, 0.0), false, false},
        {Level(2, -0.0), false, false},
        {Level(DBL_TRUE_MIN, 3), true, false},
        {Level(2, -DBL_TRUE_MIN), true, false},
        {Level(below, 3), true, false},
        {Level(2, -below), true, false},
        {Level(DBL_EPSILON, 3), true, true},
        {Level(-DBL_EPSILON, 3), true, true},
        {Level(2, DBL_EPSILON), true, true},
        {Level(2, -DBL_EPSILON), true, true},
        {Level(NAN, 3), true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUsableLevel(c.level), c.usable) << "area " << c.level.area << ", amount " << c.level.amount;
        EXPECT_EQ(IsPoolableLevel(c.level), c.poolable) << "area " << c.level.area << ", amount " << c.level.amount;
    }
}

// Levels of one run join the point their run opened, in level order and across components;
// levels the pooling does not take are told of to nobody.
TEST(PooledPoints, LevelsJoinThePointOfTheirRunOrOpenOne) {
    PooledPoints points;
    const CalibComponent first = Component(L"Метан", {Level(2, 10, 7), Level(3, 30, 9), Level(5, 99, 7),
                                                      Level(1e-17, 50, 11), Level(4, 40, 11, false)});
    const CalibComponent second = Component(L"Метан", {Level(6, 77, 9), Level(8, 88, 12), Level(0.5, 1, 7)});
    const std::vector<Pooled> one = Pool(first, points), two = Pool(second, points);
    ASSERT_EQ(one.size(), 3u);
    ASSERT_EQ(two.size(), 3u);
    const Pooled expected[] = {{0, 2, true}, {1, 3, true}, {0, 5, false}, {1, 6, false}, {2, 8, true}, {0, 0.5, false}};
    for (std::size_t i = 0; i < 6; ++i) {
        const Pooled& told = i < 3 ? one[i] : two[i - 3];
        EXPECT_EQ(told.point, expected[i].point) << i;
        EXPECT_EQ(told.area, expected[i].area) << i;
        EXPECT_EQ(told.opened, expected[i].opened) << i;
    }
    ASSERT_EQ(points.size(), 3u);
    const double areas[] = {2.0 + 5.0 + 0.5, 3.0 + 6.0, 8.0}, amounts[] = {10, 30, 88};
    const std::int64_t runs[] = {7, 9, 12};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(points.areas()[k], areas[k]) << k;
        EXPECT_EQ(points.amounts()[k], amounts[k]) << k;
        EXPECT_EQ(points.runIds()[k], runs[k]) << k;
    }
}

// Once 128 runs are open a level of a new run is left out, while levels of open runs still join.
TEST(PooledPoints, TheRunAfterTheHundredTwentyEighthIsLeftOut) {
    PooledPoints points;
    CalibComponent component = Component(L"Метан");
    for (int run = 0; run < 129; ++run) component.levels.push_back(Level(1 + run, 1, 1000 + run));
    component.levels.push_back(Level(0.25, 1, 1127));
    component.levels.push_back(Level(0.5, 1, 1128));
    const std::vector<Pooled> told = Pool(component, points);
    ASSERT_EQ(points.size(), PooledPoints::kMaxPoints);
    ASSERT_EQ(told.size(), 129u) << "128 openings and one join";
    EXPECT_EQ(told.back().point, 127u);
    EXPECT_FALSE(told.back().opened);
    EXPECT_EQ(points.areas()[127], 128.0 + 0.25);
    EXPECT_EQ(points.Add(1128, 1, 1), PooledPoints::kLeftOut);
    EXPECT_EQ(points.Add(1000, 1, 1), 0u);
}

TEST(PooledPoints, AgreesWithALinearSearchOverManyRunIds) {
    // 200 distinct run ids, so that the table fills up and later runs are left out, with
    // ids near each other, far apart and negative.
    std::mt19937_64 random(7);
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 200; ++i)
        ids.push_back(i % 3 == 0 ? i : i % 3 == 1 ? static_cast<std::int64_t>(random()) : -(std::int64_t{1} << 40) * i);
    PooledPoints points;
    std::vector<std::int64_t> openedIds;
    std::vector<double> areas, amounts;
    for (int n = 0; n < 3000; ++n) {
        const std::int64_t id = ids[random() % (n < 1000 ? 100 : ids.size())];
        const double area = 1.0 + n % 17, amount = 2.0 + n % 5;
        std::size_t k = 0;
        while (k < openedIds.size() && openedIds[k] != id) ++k;
        std::size_t point = PooledPoints::kLeftOut;
        if (k < openedIds.size()) {
            areas[k] += area;
            point = k;
        } else if (openedIds.size() < PooledPoints::kMaxPoints) {
            openedIds.push_back(id);
            areas.push_back(area);
            amounts.push_back(amount);
            point = k;
        }
        ASSERT_EQ(points.Add(id, area, amount), point) << n;
    }
    ASSERT_EQ(points.size(), PooledPoints::kMaxPoints);
    for (std::size_t k = 0; k < points.size(); ++k) {
        EXPECT_EQ(points.areas()[k], areas[k]) << k;
        EXPECT_EQ(points.amounts()[k], amounts[k]) << k;
        EXPECT_EQ(points.runIds()[k], openedIds[k]) << k;
    }
}

// Methane in any letter case, channel records in their order (not by id), components in theirs.
TEST(PooledPoints, MethaneIsPooledInTheOrderOfTheRecords) {
    setlocale(LC_CTYPE, "rus");
    CalibTable table;
    const int ids[] = {1, 0, 2, 3};
    const std::vector<std::vector<const wchar_t*>> names = {
        {L"Этан", L"МЕТАН"}, {L"метан", L"Пропан", L"Метан"}, {L"Азот"}, {L"Метанол", L"мЕтАн"}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        CalibChannel channel;
        channel.id = ids[i];
        for (const wchar_t* name : names[i]) channel.components.push_back(Component(name));
        table.channels.push_back(std::move(channel));
    }
    const std::vector<MethanePlace> places = MethanePlaces(table);
    setlocale(LC_CTYPE, "C");
    const MethanePlace expected[] = {{0, 1}, {1, 0}, {1, 2}, {3, 1}};
    ASSERT_EQ(places.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(places[k].channel, expected[k].channel) << k;
        EXPECT_EQ(places[k].component, expected[k].component) << k;
    }
}
