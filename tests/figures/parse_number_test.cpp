// ParseNumber: scanf's "%f" reading in single precision, with a comma as the decimal point.
#include <gtest/gtest.h>

#include <clocale>

#include "ParseNumber.h"

namespace {

struct ParseCase {
    const wchar_t* pszText;
    bool bParsed;
    float fExpected;  // when parsed
};

class ParseNumberCase : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberCase, ReadsTheLeadingNumber) {
    const ParseCase& c = GetParam();
    float fValue = -99.0f;
    EXPECT_EQ(ParseNumber(c.pszText, fValue), c.bParsed);
    EXPECT_EQ(fValue, c.bParsed ? c.fExpected : -99.0f);  // untouched on failure
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberCase,
    ::testing::Values(
        ParseCase{L" 12.5abc", true, 12.5f}, ParseCase{L"12", true, 12.0f}, ParseCase{L"\t 7", true, 7.0f},
        ParseCase{L"-0.25", true, -0.25f}, ParseCase{L"1.5e2", true, 150.0f}, ParseCase{L"0.1", true, 0.1f},
        ParseCase{L"abc", false, 0}, ParseCase{L"", false, 0}, ParseCase{L"   ", false, 0},
        ParseCase{L"-", false, 0}, ParseCase{L"x12", false, 0},
        // Decimal commas, as the users write them and the clipboard export writes them.
        ParseCase{L"3,5", true, 3.5f}, ParseCase{L" -2,25 mg", true, -2.25f}, ParseCase{L",5", true, 0.5f},
        ParseCase{L"1,5e2", true, 150.0f}, ParseCase{L"1,2,3", true, 1.2f}, ParseCase{L"3.5,2", true, 3.5f},
        // Beyond the single-precision range, and the texts of non-finite numbers: refused.
        ParseCase{L"3,4028234e38", true, 3.4028234e38f}, ParseCase{L"-3.4028234e38", true, -3.4028234e38f},
        ParseCase{L"3.5e38", false, 0}, ParseCase{L"-3.5e38", false, 0}, ParseCase{L"1e999", false, 0},
        ParseCase{L"inf", false, 0}, ParseCase{L"-Infinity", false, 0}, ParseCase{L"nan", false, 0},
        ParseCase{L"1e-50", true, 0.0f}));

TEST(ParseNumber, NullTextFails) {
    float fValue = 1.0f;
    EXPECT_FALSE(ParseNumber(nullptr, fValue));
    EXPECT_EQ(fValue, 1.0f);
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
        float fValue = 0.0f;
        EXPECT_TRUE(ParseNumber(pszText, fValue)) << pszText;
        EXPECT_EQ(fValue, 3.5f) << pszText;
    }
}

}  // namespace
