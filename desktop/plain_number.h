// Numbers as a person writes them on a command line, in a script or in a setting: plain
// decimal digits, read by one set of rules wherever a program of this project takes them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// A whole number in decimal digits, with a '-' before them only where `lowest` is negative.
// Leading zeros are allowed (however many); blanks, a '+', a base prefix ("0x"), a fraction
// and an exponent are not. Nothing when the text is no such number or the value lies outside
// [lowest, highest].
std::optional<std::int64_t> ReadWholeNumber(std::string_view text, std::int64_t lowest, std::int64_t highest);
std::optional<std::int64_t> ReadWholeNumber(std::wstring_view text, std::int64_t lowest, std::int64_t highest);

// A number that is not negative, in decimal notation: digits with an optional fraction and
// an optional exponent ("5", "0.25", ".5", "1e306", "2.5E-3"). Nothing for blanks, a sign
// before it, hexadecimal ("0x1p3"), "inf", "nan", or a value beyond the range of a double.
std::optional<double> ReadDecimalNumber(std::wstring_view text);

// The value of an environment variable (possibly empty), or nothing when it is not set.
std::optional<std::wstring> EnvironmentValue(const wchar_t* name);

}  // namespace desktop
