// Plain decimal numbers, as the command line, the dialog scripts and the settings read them.
#include <gtest/gtest.h>

#include <windows.h>

#include <climits>

#include "plain_number.h"

using desktop::EnvironmentValue;
using desktop::ReadDecimalNumber;
using desktop::ReadWholeNumber;

namespace {

TEST(PlainNumber, WholeNumbersAreDecimalDigitsWithinTheirRange) {
    const std::string fortyDigits = std::string(30, '0') + "1700000000";
    const struct {
        const char* text;
        std::int64_t lowest, highest;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"0", 0, 10, 0},
        {"10", 0, 10, 10},
        {"11", 0, 10, std::nullopt},
        {"-1", -1, 10, -1},
        {"-2", -1, 10, std::nullopt},
        {"-1", 0, 10, std::nullopt},  // no sign where no negative value is allowed
        {"-0", 0, 10, std::nullopt},
        {"-0", -1, 10, 0},
        {"007", 0, 10, 7},
        {fortyDigits.c_str(), 0, INT64_MAX, 1700000000},
        {"2147483647", INT32_MIN, INT32_MAX, INT32_MAX},
        {"2147483648", INT32_MIN, INT32_MAX, std::nullopt},
        {"-2147483648", INT32_MIN, INT32_MAX, INT32_MIN},
        {"-2147483649", INT32_MIN, INT32_MAX, std::nullopt},
        {"9223372036854775807", INT64_MIN, INT64_MAX, INT64_MAX},
        {"9223372036854775808", INT64_MIN, INT64_MAX, std::nullopt},
        {"-9223372036854775808", INT64_MIN, INT64_MAX, INT64_MIN},
        {"-9223372036854775809", INT64_MIN, INT64_MAX, std::nullopt},
        {"18446744073709551616", INT64_MIN, INT64_MAX, std::nullopt},  // wraps to 0 in 64 bits
        {"99999999999999999999", INT64_MIN, INT64_MAX, std::nullopt},
        {"", INT64_MIN, INT64_MAX, std::nullopt},
        {"-", INT64_MIN, INT64_MAX, std::nullopt},
        {"+1", INT64_MIN, INT64_MAX, std::nullopt},
        {" +0", INT64_MIN, INT64_MAX, std::nullopt},
        {" 1", INT64_MIN, INT64_MAX, std::nullopt},
        {"1 ", INT64_MIN, INT64_MAX, std::nullopt},
        {"1\n", INT64_MIN, INT64_MAX, std::nullopt},
        {"0x10", INT64_MIN, INT64_MAX, std::nullopt},
        {"1e3", INT64_MIN, INT64_MAX, std::nullopt},
        {"1.0", INT64_MIN, INT64_MAX, std::nullopt},
        {"12abc", INT64_MIN, INT64_MAX, std::nullopt},
        {"--1", INT64_MIN, INT64_MAX, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        EXPECT_EQ(ReadWholeNumber(text, c.lowest, c.highest), c.value) << '"' << text << '"';
        EXPECT_EQ(ReadWholeNumber(std::wstring(text.begin(), text.end()), c.lowest, c.highest), c.value)
            << '"' << text << "\" as a wide text";
    }
    // Digits of other scripts are no decimal digits here.
    EXPECT_EQ(ReadWholeNumber(std::wstring(L"\uFF11"), 0, 10), std::nullopt) << "full-width 1";
    EXPECT_EQ(ReadWholeNumber(std::wstring(L"\u0661"), 0, 10), std::nullopt) << "Arabic-Indic 1";
}

TEST(PlainNumber, DecimalNumbersAreNotNegativeAndFinite) {
    const struct {
        const wchar_t* text;
        std::optional<double> value;
    } cases[] = {
        {L"5", 5.0},
        {L"0", 0.0},
        {L"0.25", 0.25},
        {L".5", 0.5},
        {L"5.", 5.0},
        {L"1e306", 1e306},
        {L"2.5E-3", 2.5e-3},
        {L"1e+2", 100.0},
        {L"1.7976931348623157e308", 1.7976931348623157e308},
        {L"1e309", std::nullopt},
        {L"1e999", std::nullopt},
        {L"", std::nullopt},
        {L".", std::nullopt},
        {L"e5", std::nullopt},
        {L"1e", std::nullopt},
        {L"1e+", std::nullopt},
        {L"+5", std::nullopt},
        {L"-5", std::nullopt},
        {L"-0", std::nullopt},
        {L" 5", std::nullopt},
        {L"5 ", std::nullopt},
        {L" 0x1p3", std::nullopt},
        {L"0x1p3", std::nullopt},
        {L"0x10", std::nullopt},
        {L"inf", std::nullopt},
        {L"nan", std::nullopt},
        {L"1,5", std::nullopt},
        {L"1.2.3", std::nullopt},
        {L"\uFF15", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadDecimalNumber(c.text), c.value) << c.text;
}

TEST(PlainNumber, EnvironmentValuesTellUnsetFromEmpty) {
    const wchar_t* name = L"ABSCALIB_PLAIN_NUMBER_TEST";
    ::SetEnvironmentVariableW(name, nullptr);
    EXPECT_EQ(EnvironmentValue(name), std::nullopt);
    ::SetEnvironmentVariableW(name, L"");
    EXPECT_EQ(EnvironmentValue(name), std::wstring());
    const std::wstring longer(5000, L'7');
    ::SetEnvironmentVariableW(name, longer.c_str());
    EXPECT_EQ(EnvironmentValue(name), longer) << "longer than any fixed buffer";
    ::SetEnvironmentVariableW(name, nullptr);
}

}  // namespace
