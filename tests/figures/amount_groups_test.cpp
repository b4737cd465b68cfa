// The groups of one amount: ascending, every NaN in one group placed last, +inf and -inf as
// amounts like any other, -0.0 and 0.0 one group, amounts less than DBL_EPSILON apart one
// group; and the dialog's statistics text made of them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AmountGroups.h"
#include "LevelTexts.h"
#include "amount_group_cases.h"

namespace {

using amountcases::AmountCase;
using amountcases::GroupSpec;

// Equal as keys: both NaN, or the same value with the same sign.
bool SameKey(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

CNumberFormat Fixed3() {
    CNumberFormat format;
    format.m_nNumberFormat = NUMFMT_FIXED;
    format.m_nDecimalPlacesC = 3;
    format.m_nDecimalPlacesH = 0;  // other classes differ, so that a class mix-up shows
    format.m_nDecimalPlacesS = 1;
    return format;
}

class AmountGroupsTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountGroupsTest, GroupsTheUsedLevelsByAmount) {
    const AmountCase& c = GetParam();
    const std::vector<AmountGroup> groups = AmountGroups(amountcases::Component(c));
    ASSERT_EQ(groups.size(), c.groups.size()) << c.what;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const GroupSpec& expected = c.groups[g];
        EXPECT_TRUE(SameKey(groups[g].amount, expected.amount))
            << c.what << ", group " << g << ": amount " << groups[g].amount << ", expected " << expected.amount;
        EXPECT_EQ(groups[g].n, expected.n) << c.what << ", group " << g;
        EXPECT_EQ(groups[g].levels, expected.levels) << c.what << ", group " << g;
        EXPECT_DOUBLE_EQ(groups[g].meanArea, expected.meanArea) << c.what << ", group " << g;
        ASSERT_EQ(groups[g].rsd.has_value(), expected.rsdText != nullptr) << c.what << ", group " << g;
        if (expected.rsdText) {
            EXPECT_STREQ(Fixed3().FormatValue(*groups[g].rsd, NUMCLASS_C).GetString(), expected.rsdText)
                << c.what << ", group " << g;
        }
    }
}

TEST_P(AmountGroupsTest, TheStatisticsTextShowsTheGroupsOfTwoOrMore) {
    const AmountCase& c = GetParam();
    EXPECT_EQ(std::wstring(StatisticsText(amountcases::Component(c), Fixed3()).GetString()),
              amountcases::StatisticsText(c))
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(AmountLists, AmountGroupsTest, ::testing::ValuesIn(amountcases::Cases()));

}  // namespace
