#include "report_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "afxstr.h"
#include "text.h"

namespace calibhost {

std::string PrintfText(const char* format, double value) {
    const std::wstring wideFormat(format, format + std::strlen(format));
    CString text;
    text.Format(wideFormat.c_str(), value);
    return WideToUtf8(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

NumberStyle NumberStyle::FromHost(const host::ServiceTable& services) {
    static const wchar_t* const keys[] = {L"NumberFormat", L"DecimalPlacesC", L"DecimalPlacesH", L"DecimalPlacesS",
                                          L"DecimalPlacesT"};
    std::int32_t answers[5] = {};
    for (int i = 0; i < 5; ++i)
        answers[i] = services.callService(host::kServiceGetInteger, reinterpret_cast<std::intptr_t>(keys[i]), 0);
    NumberStyle style;
    style.notation = answers[0];
    std::copy(answers + 1, answers + 5, style.decimals);
    return style;
}

std::string NumberStyle::Value(double value, int valueClass) const {
    const int n = std::clamp(valueClass >= 0 && valueClass < 4 ? decimals[valueClass] : 3, 0, 4096);
    bool exponential = false;
    switch (notation) {
    case 0: exponential = value != 0.0 && std::fabs(value) <= 5.0 * std::pow(0.1, n); break;
    case 1: exponential = false; break;
    case 2: exponential = true; break;
    default: return std::string();
    }
    const std::string format = std::string(exponential ? "%." : "%.") + std::to_string(n) + (exponential ? "e" : "f");
    return PrintfText(format.c_str(), value);
}

std::string CoefficientText(double value) {
    std::string text = PrintfText(std::fabs(value) < 0.0001 ? "%.5g" : "%.7f", value);
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    return text;
}

std::string TimeText(double value) { return PrintfText("%.3g", value); }

}  // namespace calibhost
