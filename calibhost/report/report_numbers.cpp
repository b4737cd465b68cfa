#include "report_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "ValueTexts.h"
#include "text.h"

namespace calibhost {
namespace {

std::string Utf8(const CString& text) {
    return WideToUtf8(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

}  // namespace

std::string ReportNumbers::Value(double value, int valueClass) const {
    return Decimal(m_language, Utf8(m_format.FormatValue(value, valueClass)));
}

std::string ReportNumbers::Percent(double value) const { return Value(value, NUMCLASS_C) + " %"; }

std::string ReportNumbers::Printed(const wchar_t* format, double value) const {
    return Decimal(m_language, Utf8(PrintedValue(format, value)));
}

std::string ReportNumbers::Coefficient(double value) const { return Decimal(m_language, Utf8(CoefficientText(value))); }

std::string ReportNumbers::Time(double value) const { return Decimal(m_language, Utf8(TimeText(value))); }

std::string ReportNumbers::Statistic(double value) const { return Printed(L"%.4g", value); }

std::string ReportNumbers::PValue(double value) const {
    return Printed(std::fabs(value) >= 0.001 || value == 0.0 ? L"%.4f" : L"%.1e", value);
}

std::vector<std::string> ReportNumbers::Compared(const std::vector<double>& values) const {
    // 17 decimals tell apart any two doubles of the size critical values have.
    for (int decimals = 4;; ++decimals) {
        std::vector<std::string> texts;
        for (double value : values) {
            const std::wstring format = L"%." + std::to_wstring(decimals) + L"f";
            texts.push_back(Utf8(PrintedValue(format.c_str(), value)));
        }
        bool apart = true;
        for (std::size_t i = 0; i < values.size() && apart; ++i)
            for (std::size_t j = i + 1; j < values.size() && apart; ++j)
                apart = values[i] == values[j] || texts[i] != texts[j] || !std::isfinite(values[i]) ||
                        !std::isfinite(values[j]);
        if (apart || decimals >= 17) {
            for (std::string& text : texts) text = Decimal(m_language, text);
            return texts;
        }
    }
}

std::string ReportNumbers::Exact(double value) const {
    // The shortest digits that read back as the value: in fixed notation in the sizes a
    // certificate or a record writes that way ("0.0004", "70", "1500000"), in exponent
    // notation beyond them ("4.8041e-05"), so that a column of such values reads alike.
    const double size = std::fabs(value);
    const std::chars_format notation =
        size == 0.0 || (size >= 1e-4 && size < 1e15) ? std::chars_format::fixed : std::chars_format::scientific;
    char digits[400];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, notation).ptr;
    return Decimal(m_language, std::string(digits, end));
}

std::string ReportNumbers::Significant(double value, int digits) const {
    if (!std::isfinite(value)) return Decimal(m_language, Utf8(PrintedValue(L"%g", value)));
    const int magnitude = value == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::max(0, std::min(digits - 1 - magnitude, 300));
    char text[400] = "";
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return Decimal(m_language, text);
}

}  // namespace calibhost
