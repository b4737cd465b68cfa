// The report shows a value in the very text the calibration dialog shows it: the same
// settings asked from the host, the same notation, decimals, exponent and sign of zero.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <limits>
#include <map>
#include <string>

#include "NumberFormat.h"
#include "report_numbers.h"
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

std::string Narrow(const CString& text) {
    std::string narrow;
    for (int i = 0; i < text.GetLength(); ++i) narrow += static_cast<char>(text[i]);
    return narrow;
}

const double kInf = std::numeric_limits<double>::infinity();
const double kValues[] = {0.0,   -0.0,    0.004,  0.006, -0.004,  0.0005, 0.00050000000000000001, 0.05, 0.5,
                          5.0,   -5.0,    5.0001, 12.5,  1523.4,  2.5,    0.1 + 0.2,             1e-300, 1e300,
                          4.761904761904762, 123456789.125, 9.99999, -1e-9, std::nan(""), kInf, -kInf};

TEST(ReportNumbers, ValueTextsAreTheDialogs) {
    const host::ServiceTable services = Services();
    const std::int32_t notations[] = {0, 1, 2, 3, -1};
    const std::int32_t decimals[] = {0, 1, 2, 3, 6, 17, -2};
    for (std::int32_t notation : notations) {
        for (std::int32_t n : decimals) {
            // Each class gets decimals of its own, so that a class mix-up shows.
            g_settings = {{L"NumberFormat", notation}, {L"DecimalPlacesC", n}, {L"DecimalPlacesH", n + 1},
                          {L"DecimalPlacesS", n + 2}, {L"DecimalPlacesT", n + 3}};
            CNumberFormat dialog;
            dialog.LoadFromHost(&services);
            const calibhost::NumberStyle report = calibhost::NumberStyle::FromHost(services);
            for (int valueClass : {int(NUMCLASS_C), int(NUMCLASS_H), int(NUMCLASS_S), int(NUMCLASS_T), 7, -1}) {
                for (double value : kValues) {
                    ASSERT_EQ(report.Value(value, valueClass), Narrow(dialog.FormatValue(value, valueClass)))
                        << "notation " << notation << ", decimals " << n << ", class " << valueClass << ", value "
                        << value;
                }
            }
        }
    }
}

TEST(ReportNumbers, CoefficientAndTimeTextsAreTheDialogs) {
    for (double value : kValues) {
        if (value == 0.0 || value == -1e-9) continue;  // the sign of zero is looked at below
        const wchar_t* format = std::fabs(value) < 0.0001 ? L"%.5g" : L"%.7f";
        EXPECT_EQ(calibhost::CoefficientText(value), Narrow(Printed(format, value))) << value;
        EXPECT_EQ(calibhost::TimeText(value), Narrow(Printed(L"%.3g", value))) << value;
    }
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0.0, "0"}, {-0.0, "0"}, {-1e-9, "-1e-09"}, {0.00001234, "1.234e-05"}, {0.0001, "0.0001000"},
                 {2.5, "2.5000000"}, {-2.5, "-2.5000000"}, {-0.00000001, "-1e-08"}};
    for (const Case& c : cases) EXPECT_EQ(calibhost::CoefficientText(c.value), c.text) << c.value;
    EXPECT_EQ(calibhost::TimeText(1.25), "1.25");
    EXPECT_EQ(calibhost::TimeText(2.10), "2.1");
}

}  // namespace
