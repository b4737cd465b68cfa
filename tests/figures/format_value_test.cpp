// CNumberFormat: notation and decimals per value class, the automatic switch to exponential
// notation, settings outside their range, and reading the settings from the host.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>
#include <vector>

#include "NumberFormat.h"
#include "services.h"

namespace {

CNumberFormat Format(int nNotation, int nDecimalsC, int nDecimalsH = 0, int nDecimalsS = 0, int nDecimalsT = 0) {
    CNumberFormat format;
    format.m_nNumberFormat = nNotation;
    format.m_nDecimalPlacesC = nDecimalsC;
    format.m_nDecimalPlacesH = nDecimalsH;
    format.m_nDecimalPlacesS = nDecimalsS;
    format.m_nDecimalPlacesT = nDecimalsT;
    return format;
}

struct FormatCase {
    int nNotation;
    int nDecimals;  // of class C, the class formatted
    double dValue;
    const wchar_t* pszExpected;
};

class FormatValueCase : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatValueCase, GivesTheText) {
    const FormatCase& c = GetParam();
    EXPECT_STREQ(Format(c.nNotation, c.nDecimals).FormatValue(c.dValue, NUMCLASS_C).GetString(), c.pszExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Notations, FormatValueCase,
    ::testing::Values(
        // Automatic: exponential for a non-zero value of at most 5 in the last decimal place.
        FormatCase{NUMFMT_AUTO, 3, 0.004, L"4.000e-03"}, FormatCase{NUMFMT_AUTO, 3, 0.006, L"0.006"},
        FormatCase{NUMFMT_AUTO, 3, 0.0, L"0.000"}, FormatCase{NUMFMT_AUTO, 3, -0.004, L"-4.000e-03"},
        FormatCase{NUMFMT_AUTO, 3, 0.005, L"5.000e-03"}, FormatCase{NUMFMT_AUTO, 3, -0.005, L"-5.000e-03"},
        FormatCase{NUMFMT_AUTO, 3, 0.0051, L"0.005"}, FormatCase{NUMFMT_AUTO, 3, 1234.5678, L"1234.568"},
        FormatCase{NUMFMT_AUTO, 2, 0.0, L"0.00"},
        // No decimals: up to 5 in exponential notation without decimals, above in fixed.
        FormatCase{NUMFMT_AUTO, 0, 3.0, L"3e+00"}, FormatCase{NUMFMT_AUTO, 0, 5.0, L"5e+00"},
        FormatCase{NUMFMT_AUTO, 0, -5.0, L"-5e+00"}, FormatCase{NUMFMT_AUTO, 0, 6.0, L"6"},
        FormatCase{NUMFMT_AUTO, 0, 0.0, L"0"},
        FormatCase{NUMFMT_FIXED, 3, 0.004, L"0.004"}, FormatCase{NUMFMT_FIXED, 3, 12.5, L"12.500"},
        FormatCase{NUMFMT_FIXED, 3, 0.0004, L"0.000"},
        FormatCase{NUMFMT_EXP, 3, 12.5, L"1.250e+01"}, FormatCase{NUMFMT_EXP, 3, 0.0, L"0.000e+00"},
        FormatCase{NUMFMT_EXP, 2, 1e-300, L"1.00e-300"}, FormatCase{NUMFMT_EXP, 1, 1e100, L"1.0e+100"},
        // A notation outside the three: nothing is shown.
        FormatCase{3, 3, 12.5, L""}, FormatCase{-1, 3, 12.5, L""},
        // A negative number of decimals counts as none.
        FormatCase{NUMFMT_FIXED, -2, 2.4, L"2"}, FormatCase{NUMFMT_AUTO, -2, 3.0, L"3e+00"},
        FormatCase{NUMFMT_EXP, INT_MIN, 12.5, L"1e+01"}));

TEST(FormatValue, EachClassTakesItsOwnDecimalsAndOthersTakeThree) {
    const CNumberFormat format = Format(NUMFMT_FIXED, 1, 2, 4, 5);
    const std::vector<std::pair<int, const wchar_t*>> cases = {
        {NUMCLASS_C, L"1.0"}, {NUMCLASS_H, L"1.00"}, {NUMCLASS_S, L"1.0000"},
        {NUMCLASS_T, L"1.00000"}, {7, L"1.000"}, {-1, L"1.000"}};
    for (const auto& [nClass, pszExpected] : cases)
        EXPECT_STREQ(format.FormatValue(1.0, nClass).GetString(), pszExpected) << "class " << nClass;
}

// Many decimals: the whole text, with no buffer limit below it.
TEST(FormatValue, ThousandDecimalsGiveTheWholeText) {
    const CString fixed = Format(NUMFMT_FIXED, 1000).FormatValue(1e300, NUMCLASS_C);
    ASSERT_EQ(fixed.GetLength(), 301 + 1 + 1000);
    EXPECT_EQ(std::wstring(fixed.GetString(), 20), L"10000000000000000525");
    EXPECT_EQ(fixed[301], L'.');
    EXPECT_EQ(std::wstring(fixed.GetString() + 302), std::wstring(1000, L'0'));

    const CString exponential = Format(NUMFMT_EXP, 1000).FormatValue(1.0 / 3.0, NUMCLASS_C);
    ASSERT_EQ(exponential.GetLength(), 1 + 1 + 1000 + 4);
    EXPECT_EQ(std::wstring(exponential.GetString(), 18), L"3.3333333333333331");
    EXPECT_EQ(std::wstring(exponential.GetString() + 1002), L"e-01");

    // Automatic notation: 5 × 0.1^1000 is 0, so every non-zero value is shown fixed.
    const CString tiny = Format(NUMFMT_AUTO, 1000).FormatValue(1e-300, NUMCLASS_C);
    EXPECT_EQ(tiny.GetLength(), 1002);
    EXPECT_EQ(tiny[301], L'1');
}

TEST(FormatValue, AbsurdDecimalsStopAtTheLimit) {
    const CString text = Format(NUMFMT_FIXED, INT_MAX).FormatValue(1.5, NUMCLASS_C);
    ASSERT_EQ(text.GetLength(), 2 + CNumberFormat::kMaxDecimals);
    EXPECT_EQ(std::wstring(text.GetString(), 4), L"1.50");
}

// The host's answers, recorded in the order they were asked for.
std::vector<std::wstring> g_askedKeys;
std::int32_t __cdecl AnswerGetInteger(const char* pszService, std::intptr_t key, std::intptr_t arg2) {
    EXPECT_STREQ(pszService, "Cfg/GetInteger");
    EXPECT_EQ(arg2, 0);
    const std::wstring name = reinterpret_cast<const wchar_t*>(key);
    g_askedKeys.push_back(name);
    if (name == L"NumberFormat") return 7;  // used as it comes, not checked
    if (name == L"DecimalPlacesC") return -3;
    if (name == L"DecimalPlacesH") return 2;
    if (name == L"DecimalPlacesS") return 1000;
    return 5;
}

TEST(NumberFormatSettings, AreAskedFromTheHostInOrderAndKeptAsTheyCome) {
    host::ServiceTable services{};
    services.callService = AnswerGetInteger;
    g_askedKeys.clear();
    CNumberFormat format;
    format.LoadFromHost(&services);
    EXPECT_EQ(g_askedKeys, (std::vector<std::wstring>{L"NumberFormat", L"DecimalPlacesC", L"DecimalPlacesH",
                                                      L"DecimalPlacesS", L"DecimalPlacesT"}));
    EXPECT_EQ(format.m_nNumberFormat, 7);
    EXPECT_EQ(format.m_nDecimalPlacesC, -3);
    EXPECT_EQ(format.m_nDecimalPlacesH, 2);
    EXPECT_EQ(format.m_nDecimalPlacesS, 1000);
    EXPECT_EQ(format.m_nDecimalPlacesT, 5);
}

}  // namespace

namespace {

TEST(FormatValue, PeriodEvenUnderALocaleWithDecimalComma) {
    ASSERT_NE(setlocale(LC_NUMERIC, "rus"), nullptr);
    const CString fixed = Format(NUMFMT_FIXED, 3).FormatValue(12.5, NUMCLASS_C);
    const CString exponential = Format(NUMFMT_EXP, 3).FormatValue(12.5, NUMCLASS_C);
    setlocale(LC_NUMERIC, "C");
    EXPECT_STREQ(fixed.GetString(), L"12.500");
    EXPECT_STREQ(exponential.GetString(), L"1.250e+01");
}

}  // namespace
