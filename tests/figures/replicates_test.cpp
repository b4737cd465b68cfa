// Replicates of one amount: the mean, the standard deviation, the RSD of single injections,
// the relative range and Grubbs' test per group, Cochran's test across groups. Every reference
// value was computed apart from this code: exact fractions of the doubles given for means,
// squares and ratios, mpmath at 50 digits for square roots and the distributions.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <vector>

#include "Replicates.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const std::optional<double> kNone;

// Within 1e-12 of the reference, relative (a reference of 0 must come out as 0); both missing
// or both present.
::testing::AssertionResult Near(const std::optional<double>& actual, const std::optional<double>& expected) {
    if (actual.has_value() != expected.has_value())
        return ::testing::AssertionFailure() << (actual ? "present" : "missing") << ", expected "
                                             << (expected ? "present" : "missing");
    if (!actual || std::fabs(*actual - *expected) <= 1e-12 * std::fabs(*expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << *actual << ", expected " << *expected;
}

const char* Name(OutlierVerdict verdict) {
    switch (verdict) {
    case OutlierVerdict::kCorrect: return "correct";
    case OutlierVerdict::kStraggler: return "straggler";
    case OutlierVerdict::kOutlier: return "outlier";
    }
    return "?";
}

struct ReplicateCase {
    const char* what;
    std::vector<double> values;
    std::optional<double> mean, s, injectionRsd, relativeRange, g;
    std::optional<std::size_t> suspect;
    std::optional<OutlierVerdict> verdict;
};

// For n = 3 the 5 % and 1 % critical values are 1.1543048513440384 and 1.1546847100299753,
// for n = 5 1.7150373123433637 and 1.763678479497797 (the table of critical values below).
// 100, 101, 130 holds a true outlier that n = 3 cannot show; 100, 100.5, 130 is a straggler;
// 100, 100, 130 reaches the largest G of three values, 2 / sqrt(3).
const ReplicateCase kReplicateCases[] = {
    // The mean is the value itself (its double), every deviation 0; summed and divided, three
    // times 0.7 would give 0.6999999999999998 and five times 5.1 5.1000000000000005.
    {"equal values, three", {0.7, 0.7, 0.7}, 0.7, 0.0, 0.0, 0.0, 0.0, std::nullopt, OutlierVerdict::kCorrect},
    {"equal values, five", {5.1, 5.1, 5.1, 5.1, 5.1}, 5.1, 0.0, 0.0, 0.0, 0.0, std::nullopt, OutlierVerdict::kCorrect},
    {"n = 3, two coinciding", {100, 100, 130}, 110.0, 17.320508075688773, 15.745916432444339, 27.272727272727273,
     1.1547005383792515, 2, OutlierVerdict::kOutlier},
    {"n = 3, a straggler", {100, 100.5, 130}, 110.16666666666667, 17.17798979314324, 15.592729010417464,
     27.231467473524962, 1.1545782464750328, 2, OutlierVerdict::kStraggler},
    {"n = 3, a true outlier missed", {100, 101, 130}, 110.33333333333333, 17.039170558842744, 15.443357001972275,
     27.190332326283988, 1.1542032869939401, 2, OutlierVerdict::kCorrect},
    {"n = 5, a low outlier first", {8.9, 10.0, 10.1, 9.9, 10.0}, 9.78, 0.4969909455915669, 5.0817070101387208,
     12.269938650306741, 1.7706560004881744, 0, OutlierVerdict::kOutlier},
    {"n = 5, a straggler", {10.0, 10.1, 9.9, 10.0, 10.9}, 10.18, 0.40865633483405111, 4.0143058431635668,
     9.8231827111984282, 1.7618716232366272, 4, OutlierVerdict::kStraggler},
    {"n = 5, correct", {10.0, 10.1, 9.9, 10.0, 10.5}, 10.1, 0.2345207879911714, 2.3219879999125881,
     5.9405940594059371, 1.705605730844884, 4, OutlierVerdict::kCorrect},
    // s = sqrt(2); no Grubbs' test below three values.
    {"n = 2", {4, 6}, 5.0, 1.414213562373095, 28.284271247461901, 40.0, kNone, std::nullopt, std::nullopt},
    {"a negative mean: relative to its magnitude", {-4, -6}, -5.0, 1.414213562373095, 28.284271247461901, 40.0,
     kNone, std::nullopt, std::nullopt},
    {"a mean of 0: no relative figures", {-1, 1}, 0.0, 1.414213562373095, kNone, kNone, kNone, std::nullopt,
     std::nullopt},
    {"n = 1", {7}, 7.0, kNone, kNone, kNone, kNone, std::nullopt, std::nullopt},
    {"no values", {}, kNone, kNone, kNone, kNone, kNone, std::nullopt, std::nullopt},
    // 1, 2, 4 scaled: mean 7/3, s = sqrt(7/3), RSD 100 sqrt(3/7), range 300/7, G = (5/3) / sqrt(7/3).
    // Their squares overflow, or vanish, in a double.
    {"squares beyond the largest double", {1e300, 2e300, 4e300}, 2.3333333333333335e300, 1.5275252316519467e300,
     65.465367070797714, 128.57142857142857, 1.0910894511799619, 2, OutlierVerdict::kCorrect},
    {"squares below the smallest double", {1e-300, 2e-300, 4e-300}, 2.3333333333333334e-300,
     1.5275252316519467e-300, 65.465367070797714, 128.57142857142857, 1.0910894511799619, 2,
     OutlierVerdict::kCorrect},
    // 1, 2, 4 times the smallest subnormal: mean (7/3) and s (1.5275) of that unit, which a
    // double rounds to 2 units, 1e-323.
    {"subnormal values", {5e-324, 1e-323, 2e-323}, 1e-323, 1e-323, 65.465367070797714, 128.57142857142857,
     1.0910894511799619, 2, OutlierVerdict::kCorrect},
    // The sum of the values overflows.
    {"values near the largest double", {1.5e308, 1.6e308, 1.75e308}, 1.6166666666666667e308, 1.2583057392117917e307,
     7.7833344693512886, 15.463917525773196, 1.0596258856520351, 2, OutlierVerdict::kCorrect},
    // s = 2.404e308 lies beyond a double.
    {"a deviation beyond the largest double", {-1.7e308, 1.7e308}, 0.0, kNone, kNone, kNone, kNone, std::nullopt,
     std::nullopt},
};

TEST(Replicates, FiguresOfOneAmount) {
    for (const ReplicateCase& c : kReplicateCases) {
        SCOPED_TRACE(c.what);
        const ReplicateFigures r = MeasureReplicates(c.values);
        EXPECT_EQ(r.n, static_cast<int>(c.values.size()));
        EXPECT_EQ(r.degrees, c.values.empty() ? 0 : static_cast<int>(c.values.size()) - 1);
        EXPECT_TRUE(r.finite);
        EXPECT_TRUE(Near(r.mean, c.mean)) << "mean";
        EXPECT_TRUE(Near(r.s, c.s)) << "s";
        EXPECT_TRUE(Near(r.injectionRsd, c.injectionRsd)) << "RSD";
        EXPECT_TRUE(Near(r.relativeRange, c.relativeRange)) << "relative range";
        ASSERT_EQ(r.grubbs.has_value(), c.values.size() >= 3);
        if (!r.grubbs) continue;
        EXPECT_EQ(r.grubbs->state, StatisticState::kComputed);
        EXPECT_TRUE(Near(r.grubbs->statistic, c.g)) << "G";
        EXPECT_EQ(r.grubbs->suspect, c.suspect);
        ASSERT_TRUE(r.grubbs->verdict);
        EXPECT_STREQ(Name(*r.grubbs->verdict), Name(*c.verdict));
    }
}

// A value that is not a finite number: no figure, and Grubbs' test states that it cannot be
// computed (never a G of 0 that would pass), with the critical values of its n.
TEST(Replicates, ValuesThatAreNotFinite) {
    const std::vector<std::vector<double>> lists = {
        {1, kNaN}, {kInf, 2}, {1, kNaN, 3}, {1, 2, kInf}, {-kInf, 2, 3, 4}, {kInf, kInf, kInf}};
    for (const std::vector<double>& values : lists) {
        SCOPED_TRACE(::testing::PrintToString(values));
        const ReplicateFigures r = MeasureReplicates(values);
        EXPECT_FALSE(r.finite);
        EXPECT_FALSE(r.mean || r.s || r.injectionRsd || r.relativeRange);
        ASSERT_EQ(r.grubbs.has_value(), values.size() >= 3);
        if (!r.grubbs) continue;
        EXPECT_EQ(r.grubbs->state, StatisticState::kValueNotFinite);
        EXPECT_FALSE(r.grubbs->statistic || r.grubbs->suspect || r.grubbs->verdict);
        EXPECT_EQ(r.grubbs->critical5, GrubbsTest(std::vector<double>(values.size(), 1.0))->critical5);
        EXPECT_EQ(r.grubbs->critical1, GrubbsTest(std::vector<double>(values.size(), 1.0))->critical1);
    }
}

// The two-sided critical values (n - 1) / sqrt(n) · sqrt(t² / (n - 2 + t²)), t at
// 1 - alpha / (2n) with n - 2 degrees of freedom, from mpmath (t found as the root of the
// regularized incomplete beta function). Closed forms: n = 3, t = tan(pi (1/2 - alpha/6)); n = 4,
// t² / (2 + t²) = (1 - alpha/4)², so 1.5 · 0.9875 = 1.48125 and 1.5 · 0.9975 = 1.49625.
TEST(Replicates, GrubbsCriticalValuesAtFiveAndOnePercent) {
    const double table[][3] = {
        {3, 1.1543048513440384, 1.1546847100299753}, {4, 1.48125, 1.49625},
        {5, 1.7150373123433637, 1.763678479497797},  {6, 1.8871451177839332, 1.9728167175443082},
        {7, 2.0199685076795971, 2.1391059894264751}, {8, 2.1266450871954653, 2.2743651270798925},
        {9, 2.2150042233255333, 2.3868098750709169}, {10, 2.2899540844796004, 2.4820832497153322},
        {20, 2.7082456458057543, 3.0008041573404599},
    };
    for (const auto& row : table) {
        const std::optional<GrubbsFigures> g = GrubbsTest(std::vector<double>(static_cast<std::size_t>(row[0]), 1.0));
        ASSERT_TRUE(g) << row[0];
        EXPECT_EQ(g->n, static_cast<int>(row[0]));
        EXPECT_TRUE(Near(g->critical5, row[1])) << "n = " << row[0] << " at 5 %";
        EXPECT_TRUE(Near(g->critical1, row[2])) << "n = " << row[0] << " at 1 %";
    }
}

// Two-sided critical values at 5 % from the published table (four decimals), and the
// statistic of small lists.
TEST(Replicates, GrubbsAgainstThePublishedTable) {
    const double table[][2] = {{3, 1.1543}, {4, 1.4812}, {5, 1.7150}, {6, 1.8871}, {7, 2.0200}, {8, 2.1266},
                               {10, 2.2900}, {20, 2.7082}};
    for (const auto& row : table) {
        std::vector<double> values(static_cast<std::size_t>(row[0]), 5.0);
        values[0] = 6.0;
        const std::optional<GrubbsFigures> g = GrubbsTest(values);
        ASSERT_TRUE(g) << row[0];
        EXPECT_NEAR(g->critical5, row[1], 0.00006) << "n = " << row[0];
    }
    EXPECT_FALSE(GrubbsTest({1.0, 2.0})) << "fewer than three values";
    const std::optional<GrubbsFigures> equal = GrubbsTest({4.0, 4.0, 4.0});
    ASSERT_TRUE(equal);
    EXPECT_EQ(equal->statistic, 0.0);
    EXPECT_EQ(equal->verdict, OutlierVerdict::kCorrect);
    // 1, 2, 9: mean 4, s = sqrt(19), G = 5 / sqrt(19) = 1.147 < 1.1543.
    const std::optional<GrubbsFigures> three = GrubbsTest({1.0, 2.0, 9.0});
    EXPECT_TRUE(Near(three->statistic, 5.0 / std::sqrt(19.0)));
    EXPECT_EQ(three->verdict, OutlierVerdict::kCorrect);
}

// A statistic equal to a critical value is not above it; the next double above is.
TEST(Replicates, AStatisticAtACriticalValue) {
    const std::optional<GrubbsFigures> grubbs = GrubbsTest({1.0, 2.0, 3.0});
    const std::optional<CochranFigures> cochran = CochranTest({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}});
    ASSERT_TRUE(grubbs && cochran);
    for (const auto& critical : {std::make_pair(grubbs->critical5, grubbs->critical1),
                                 std::make_pair(cochran->critical5, cochran->critical1)}) {
        const double c5 = critical.first, c1 = critical.second;
        ASSERT_LT(c5, c1);
        EXPECT_EQ(JudgeSuspect(std::nextafter(c5, 0.0), c5, c1), OutlierVerdict::kCorrect);
        EXPECT_EQ(JudgeSuspect(c5, c5, c1), OutlierVerdict::kCorrect);
        EXPECT_EQ(JudgeSuspect(std::nextafter(c5, kInf), c5, c1), OutlierVerdict::kStraggler);
        EXPECT_EQ(JudgeSuspect(c1, c5, c1), OutlierVerdict::kStraggler);
        EXPECT_EQ(JudgeSuspect(std::nextafter(c1, kInf), c5, c1), OutlierVerdict::kOutlier);
    }
}

struct CochranCase {
    const char* what;
    std::vector<std::vector<double>> groups;
    double statistic;
    std::size_t largest;
    OutlierVerdict verdict;
};

// Variances: 99, 100, 101 gives 1; 298, 300, 302 gives 4; 300 -+ d gives d². For p = 4, n = 3
// the critical values are 0.76792055831936105 and 0.86427911917025467 (below).
std::vector<std::vector<double>> WithWideGroup(double d, int exponent = 0) {
    std::vector<std::vector<double>> groups = {{99, 100, 101}, {300 - d, 300, 300 + d}, {199, 200, 201}, {298, 300, 302}};
    for (std::vector<double>& group : groups)
        for (double& v : group) v = std::ldexp(v, exponent);
    return groups;
}

const CochranCase kCochranCases[] = {
    {"a wide group, correct: 9 / 15", WithWideGroup(3), 0.6, 1, OutlierVerdict::kCorrect},
    {"a wider group, a straggler: 25 / 31", WithWideGroup(5), 0.80645161290322581, 1, OutlierVerdict::kStraggler},
    {"a much wider group, an outlier: 100 / 106", WithWideGroup(10), 0.94339622641509434, 1, OutlierVerdict::kOutlier},
    // Scaled by 2^±1000: every variance overflows, or vanishes, in a double; C stays.
    {"variances beyond the largest double", WithWideGroup(10, 1000), 0.94339622641509434, 1, OutlierVerdict::kOutlier},
    {"variances below the smallest double", WithWideGroup(10, -1000), 0.94339622641509434, 1, OutlierVerdict::kOutlier},
    // Variances 2 and 0.5.
    {"pairs", {{1, 3}, {5, 6}}, 0.8, 0, OutlierVerdict::kCorrect},
    {"equally wide groups: the first (4 / 9)", {{1, 2, 3}, {5, 7, 9}, {11, 13, 15}, {20, 20, 20}}, 0.44444444444444444, 1,
     OutlierVerdict::kCorrect},
    {"a group of equal values beside one with spread", {{4, 4}, {4, 4}, {1, 2}}, 1.0, 2, OutlierVerdict::kOutlier},
};

TEST(Replicates, CochranOfTheLargestVariance) {
    for (const CochranCase& c : kCochranCases) {
        SCOPED_TRACE(c.what);
        const std::optional<CochranFigures> cochran = CochranTest(c.groups);
        ASSERT_TRUE(cochran);
        EXPECT_EQ(cochran->groups, static_cast<int>(c.groups.size()));
        EXPECT_EQ(cochran->n, static_cast<int>(c.groups[0].size()));
        EXPECT_EQ(cochran->state, StatisticState::kComputed);
        EXPECT_TRUE(Near(cochran->statistic, c.statistic));
        EXPECT_EQ(cochran->largest, c.largest);
        ASSERT_TRUE(cochran->verdict);
        EXPECT_STREQ(Name(*cochran->verdict), Name(c.verdict));
    }
}

// C_crit = 1 / (1 + (p - 1) / F), F the upper alpha / p quantile of F(n - 1, (p - 1)(n - 1)),
// from mpmath. Closed forms for pairs: p = 2, F(1, 1) gives cos²(pi alpha / 4); p = 3, F(1, 2)
// gives (1 - alpha / 3)².
TEST(Replicates, CochranCriticalValues) {
    const double table[][4] = {
        {2, 2, 0.99845866686656399, 0.9999383162408303},   {3, 2, 0.96694444444444444, 0.99334444444444444},
        {4, 2, 0.90646371519456209, 0.96759710696993366},  {10, 2, 0.60200956108064933, 0.71748863224775233},
        {4, 3, 0.76792055831936105, 0.86427911917025467},  {5, 3, 0.68377223398316206, 0.78852574731188717},
        {2, 5, 0.90570067594975392, 0.95859984928395687},
    };
    for (const auto& row : table) {
        const std::size_t p = static_cast<std::size_t>(row[0]), n = static_cast<std::size_t>(row[1]);
        std::vector<std::vector<double>> groups(p, std::vector<double>(n, 1.0));
        groups[0][0] = 2.0;
        const std::optional<CochranFigures> cochran = CochranTest(groups);
        ASSERT_TRUE(cochran) << p << " groups of " << n;
        EXPECT_TRUE(Near(cochran->critical5, row[2])) << p << " groups of " << n << " at 5 %";
        EXPECT_TRUE(Near(cochran->critical1, row[3])) << p << " groups of " << n << " at 1 %";
    }
}

// Where the test does not apply, and where it applies but has no statistic.
TEST(Replicates, CochranWithoutAStatistic) {
    EXPECT_FALSE(CochranTest({})) << "no groups";
    EXPECT_FALSE(CochranTest({{1, 2, 3}})) << "one group";
    EXPECT_FALSE(CochranTest({{1, 2, 3}, {4, 5, 6}, {7, 8}})) << "unequal groups";
    EXPECT_FALSE(CochranTest({{1, 2}, {4, 5}, {7, 8, 9}})) << "unequal groups, the odd one last";
    EXPECT_FALSE(CochranTest({{1}, {4}, {7}})) << "groups of one";
    for (const auto& groups : {std::vector<std::vector<double>>{{1, 2}, {3, kNaN}},
                               std::vector<std::vector<double>>{{kInf, 2}, {3, 4}}}) {
        const std::optional<CochranFigures> cochran = CochranTest(groups);
        ASSERT_TRUE(cochran);
        EXPECT_EQ(cochran->state, StatisticState::kValueNotFinite);
        EXPECT_FALSE(cochran->statistic || cochran->largest || cochran->verdict);
        EXPECT_TRUE(Near(cochran->critical5, 0.99845866686656399));
    }
    const std::optional<CochranFigures> equal = CochranTest({{5.1, 5.1, 5.1}, {7.3, 7.3, 7.3}});
    ASSERT_TRUE(equal);
    EXPECT_EQ(equal->state, StatisticState::kNoSpread) << "every variance 0";
    EXPECT_FALSE(equal->statistic || equal->largest || equal->verdict);
}

}  // namespace
