// How the report writes its numbers: values of the host's number style, percentages, test
// statistics and p-values, each in the report's language (a decimal comma in Russian). The
// texts are plain; the page escapes them.
#pragma once
#include <string>
#include <vector>

#include "NumberFormat.h"
#include "report_language.h"

namespace calibhost {

class ReportNumbers {
public:
    ReportNumbers(const CNumberFormat& format, Language language) : m_format(format), m_language(language) {}

    Language language() const { return m_language; }
    // In the host's number style for the value class (NUMCLASS_C amounts, _H heights, _S areas).
    std::string Value(double value, int valueClass) const;
    // A percentage: an amount-class value and " %".
    std::string Percent(double value) const;
    // In a printf format with one double conversion.
    std::string Printed(const wchar_t* format, double value) const;
    // As the coefficient boxes show it.
    std::string Coefficient(double value) const;
    // The retention time as the level table shows it.
    std::string Time(double value) const;
    // A test statistic (t, F, PW): four significant digits.
    std::string Statistic(double value) const;
    // A p-value: four decimals, or two significant digits in exponent notation below 0.001.
    std::string PValue(double value) const;
    // Values a test compares (a statistic and its critical values), each with four decimals,
    // or with as many more as it takes to tell apart the texts of any two that differ.
    std::vector<std::string> Compared(const std::vector<double>& values) const;
    std::string Integer(long long value) const { return std::to_string(value); }
    // The shortest text that reads back as the value, as a file gives it: fixed from 1e-4 to below
    // 1e15 ("0.0004", "77.5", "70"), in exponent notation beyond ("4.8041e-05").
    std::string Exact(double value) const;
    // An uncertainty: `digits` significant digits, in fixed notation ("0.000404", "1.41", "12345").
    std::string Significant(double value, int digits) const;

private:
    const CNumberFormat& m_format;
    Language m_language;
};

}  // namespace calibhost
