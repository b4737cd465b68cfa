#include "plain_number.h"

#include <windows.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace desktop {
namespace {

template <class Char>
bool IsDigit(Char ch) {
    return ch >= Char('0') && ch <= Char('9');
}

template <class Char>
std::optional<std::int64_t> WholeNumber(std::basic_string_view<Char> text, std::int64_t lowest, std::int64_t highest) {
    const bool negative = !text.empty() && text[0] == Char('-');
    if (negative && lowest >= 0) return std::nullopt;
    std::size_t i = negative ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    // The size is gathered as a magnitude below 2^63 + 1, so that INT64_MIN can be read too.
    constexpr std::uint64_t kLargest = static_cast<std::uint64_t>(INT64_MAX) + 1;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(text[i] - Char('0'));
        if (magnitude > (kLargest - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative && magnitude > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    const std::int64_t value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int64_t> ReadWholeNumber(std::string_view text, std::int64_t lowest, std::int64_t highest) {
    return WholeNumber(text, lowest, highest);
}

std::optional<std::int64_t> ReadWholeNumber(std::wstring_view text, std::int64_t lowest, std::int64_t highest) {
    return WholeNumber(text, lowest, highest);
}

std::optional<double> ReadDecimalNumber(std::wstring_view text) {
    // digits [. digits] [e [+-] digits], with a digit before or after the point
    std::string ascii;
    std::size_t i = 0, mantissaDigits = 0;
    const auto take = [&] { ascii += static_cast<char>(text[i++]); };
    for (; i < text.size() && IsDigit(text[i]); ++mantissaDigits) take();
    if (i < text.size() && text[i] == L'.')
        for (take(); i < text.size() && IsDigit(text[i]); ++mantissaDigits) take();
    if (mantissaDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        take();
        if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) take();
        std::size_t exponentDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++exponentDigits) take();
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    const double value = std::strtod(ascii.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::wstring> EnvironmentValue(const wchar_t* name) {
    ::SetLastError(ERROR_SUCCESS);
    DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) {
        if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::wstring();
    }
    std::wstring value(size, L'\0');
    for (;;) {
        const DWORD length = ::GetEnvironmentVariableW(name, &value[0], size);
        if (length == 0 && ::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        if (length < size) {  // changed meanwhile when larger: ask again
            value.resize(length);
            return value;
        }
        size = length;
        value.assign(size, L'\0');
    }
}

}  // namespace desktop
