// ParseNumber: the leading number of a cell's text in double precision, with a comma as the
// decimal point and spaces between digit groups dropped.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "ParseNumber.h"

namespace {

struct ParseCase {
    const wchar_t* pszText;
    bool bParsed;
    double dExpected;  // when parsed: compared bit for bit
};

class ParseNumberCase : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberCase, ReadsTheLeadingNumber) {
    const ParseCase& c = GetParam();
    double dValue = -99.0;
    EXPECT_EQ(ParseNumber(c.pszText, dValue), c.bParsed);
    const double dWanted = c.bParsed ? c.dExpected : -99.0;  // untouched on failure
    EXPECT_EQ(std::memcmp(&dValue, &dWanted, sizeof dValue), 0) << dValue << " instead of " << dWanted;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberCase,
    ::testing::Values(
        ParseCase{L" 12.5abc", true, 12.5}, ParseCase{L"12", true, 12.0}, ParseCase{L"\t 7", true, 7.0},
        ParseCase{L"-0.25", true, -0.25}, ParseCase{L"+4", true, 4.0}, ParseCase{L"1.5e2", true, 150.0},
        ParseCase{L"abc", false, 0}, ParseCase{L"", false, 0}, ParseCase{L"   ", false, 0},
        ParseCase{L"-", false, 0}, ParseCase{L"+-4", false, 0}, ParseCase{L"x12", false, 0},
        // The double nearest to the text, not a single-precision value widened.
        ParseCase{L"0.2", true, 0.2}, ParseCase{L"0.1", true, 0.1}, ParseCase{L"96974.5", true, 96974.5},
        ParseCase{L"0.30000000000000004", true, 0.30000000000000004}, ParseCase{L"1e-50", true, 1e-50},
        ParseCase{L"9007199254740993", true, 9007199254740992.0},  // halfway: to the even neighbour
        // Decimal commas, as the users write them and the clipboard export writes them.
        ParseCase{L"3,5", true, 3.5}, ParseCase{L" -2,25 mg", true, -2.25}, ParseCase{L",5", true, 0.5},
        ParseCase{L"1,5e2", true, 150.0}, ParseCase{L"12.5 мг", true, 12.5},
        // Digit groups: one space of the four kinds between two digits is dropped.
        ParseCase{L"10 498,2", true, 10498.2}, ParseCase{L"10\u00A0498,2", true, 10498.2},
        ParseCase{L"1\u202F234\u202F567", true, 1234567.0}, ParseCase{L"2\u2009500.25", true, 2500.25},
        ParseCase{L"10  498", true, 10.0}, ParseCase{L"10 ,5", true, 10.0}, ParseCase{L"10 мг", true, 10.0},
        ParseCase{L"10\u3000498", true, 10.0},
        // More than one decimal separator: the text is no number.
        ParseCase{L"12,345.6", false, 0}, ParseCase{L"1.2.3", false, 0}, ParseCase{L"1,2,3", false, 0},
        ParseCase{L"3.5,2", false, 0}, ParseCase{L"1 2.3,4", false, 0},
        // Beyond the single-precision range, and the texts of non-finite numbers: refused.
        ParseCase{L"3,4028234663852886e38", true, 3.4028234663852886e38},
        ParseCase{L"-3.4028234663852886e38", true, -3.4028234663852886e38},
        ParseCase{L"3.402823466385289e38", false, 0}, ParseCase{L"-3.402823466385289e38", false, 0},
        ParseCase{L"3.5e38", false, 0}, ParseCase{L"1e999", false, 0}, ParseCase{L"inf", false, 0},
        ParseCase{L"-Infinity", false, 0}, ParseCase{L"nan", false, 0}));

TEST(ParseNumber, NullTextFails) {
    double dValue = 1.0;
    EXPECT_FALSE(ParseNumber(nullptr, dValue));
    EXPECT_EQ(dValue, 1.0);
}

}  // namespace

namespace {

// The host may leave the C runtime in a numeric locale with a decimal comma.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(setlocale(LC_NUMERIC, "rus"), nullptr); }
    void TearDown() override { setlocale(LC_NUMERIC, "C"); }
};

TEST_F(DecimalCommaLocale, ReadsPeriodsAndCommasAlike) {
    for (const wchar_t* pszText : {L"3.5", L"3,5", L" 3.5abc"}) {
        double dValue = 0.0;
        EXPECT_TRUE(ParseNumber(pszText, dValue)) << pszText;
        EXPECT_EQ(dValue, 3.5) << pszText;
    }
}

}  // namespace
