// Value texts: every class of the host's number style read from the host and formatted as
// printf formats it, the coefficient boxes' texts with their sign of zero, the time.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <limits>
#include <map>
#include <string>

#include "NumberFormat.h"
#include "ValueTexts.h"
#include "services.h"

namespace {

std::map<std::wstring, std::int32_t> g_settings;

std::int32_t __cdecl AnswerSetting(const char* service, std::intptr_t key, std::intptr_t) {
    if (std::string(service) != host::kServiceGetInteger) return 0;
    const auto it = g_settings.find(reinterpret_cast<const wchar_t*>(key));
    return it == g_settings.end() ? 0 : it->second;
}

host::ServiceTable Services() {
    host::ServiceTable table{};
    table.callService = AnswerSetting;
    return table;
}

CString Printed(const wchar_t* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

std::wstring Text(const CString& text) { return text.GetString(); }

// What the style's rules make of a value, spelt out once more: the class's decimals (3
// outside the four classes, limited to 0..4096), exponential under the automatic notation
// for a non-zero value of at most 5 in the last decimal place.
std::wstring Expected(std::int32_t notation, const std::int32_t (&decimals)[4], int valueClass, double value) {
    int n = valueClass >= 0 && valueClass < 4 ? decimals[valueClass] : 3;
    n = n < 0 ? 0 : n > 4096 ? 4096 : n;
    bool exponential = false;
    if (notation == 0)
        exponential = value != 0.0 && std::fabs(value) <= 5.0 * std::pow(0.1, n);
    else if (notation == 2)
        exponential = true;
    else if (notation != 1)
        return L"";
    const std::wstring format = L"%." + std::to_wstring(n) + (exponential ? L"e" : L"f");
    return Text(Printed(format.c_str(), value));
}

const double kInf = std::numeric_limits<double>::infinity();
const double kValues[] = {0.0,   -0.0,    0.004,  0.006, -0.004,  0.0005, 0.00050000000000000001, 0.05, 0.5,
                          5.0,   -5.0,    5.0001, 12.5,  1523.4,  2.5,    0.1 + 0.2,             1e-300, 1e300,
                          4.761904761904762, 123456789.125, 9.99999, -1e-9, std::nan(""), kInf, -kInf};

TEST(ValueTexts, EachClassInTheSettingsTheHostAnswers) {
    const host::ServiceTable services = Services();
    const std::int32_t notations[] = {0, 1, 2, 3, -1};
    const std::int32_t decimals[] = {0, 1, 2, 3, 6, 17, -2};
    for (std::int32_t notation : notations) {
        for (std::int32_t n : decimals) {
            // Each class gets decimals of its own, so that a class mix-up shows.
            g_settings = {{L"NumberFormat", notation}, {L"DecimalPlacesC", n}, {L"DecimalPlacesH", n + 1},
                          {L"DecimalPlacesS", n + 2}, {L"DecimalPlacesT", n + 3}};
            CNumberFormat format;
            format.LoadFromHost(&services);
            const std::int32_t classDecimals[4] = {n, n + 1, n + 2, n + 3};
            for (int valueClass : {int(NUMCLASS_C), int(NUMCLASS_H), int(NUMCLASS_S), int(NUMCLASS_T), 7, -1}) {
                for (double value : kValues) {
                    ASSERT_EQ(Text(format.FormatValue(value, valueClass)),
                              Expected(notation, classDecimals, valueClass, value))
                        << "notation " << notation << ", decimals " << n << ", class " << valueClass << ", value "
                        << value;
                }
            }
        }
    }
}

TEST(ValueTexts, CoefficientAndTimeTexts) {
    for (double value : kValues) {
        if (value == 0.0 || value == -1e-9) continue;  // the sign of zero is looked at below
        const wchar_t* format = std::fabs(value) < 0.0001 ? L"%.5g" : L"%.7f";
        EXPECT_EQ(Text(CoefficientText(value)), Text(Printed(format, value))) << value;
        EXPECT_STREQ(CoefficientFormat(value), format) << value;
        EXPECT_EQ(Text(TimeText(value)), Text(Printed(L"%.3g", value))) << value;
    }
    struct Case {
        double value;
        const wchar_t* text;
    } cases[] = {{0.0, L"0"},          {-0.0, L"0"},           {-1e-9, L"-1e-09"},          {0.00001234, L"1.234e-05"},
                 {0.0001, L"0.0001000"}, {-0.0001, L"-0.0001000"}, {0.00009999, L"9.999e-05"}, {2.5, L"2.5000000"},
                 {-2.5, L"-2.5000000"}, {-0.00000001, L"-1e-08"}, {-0.00000000001, L"-1e-11"}};
    for (const Case& c : cases) EXPECT_EQ(Text(CoefficientText(c.value)), c.text) << c.value;
    EXPECT_EQ(Text(TimeText(1.25)), L"1.25");
    EXPECT_EQ(Text(TimeText(2.10)), L"2.1");
}

TEST(ValueTexts, OnlyTheSignOfAZeroIsDropped) {
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {{L"-0", L"0"},         {L"-0.0000000", L"0.0000000"}, {L"-", L""},        {L"-.", L"."},
                 {L"-1e-09", L"-1e-09"}, {L"-0.0000001", L"-0.0000001"}, {L"0", L"0"},     {L"", L""},
                 {L"-nan", L"-nan"},     {L"--0", L"--0"},               {L"-00", L"00"}};
    for (const Case& c : cases) EXPECT_EQ(Text(WithoutSignOfZero(CString(c.text))), c.expected) << c.text;
}

}  // namespace
