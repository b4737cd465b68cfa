// UTF-8 (files, console) and UTF-16 (records, Windows) conversions.
#pragma once
#include <string>
#include <stdexcept>

namespace calibhost {

// Converts UTF-8 to UTF-16; throws std::invalid_argument on ill-formed UTF-8.
std::wstring Utf8ToWide(const std::string& text);
// Converts UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string WideToUtf8(const wchar_t* text, std::size_t length);
inline std::string WideToUtf8(const std::wstring& text) { return WideToUtf8(text.data(), text.size()); }
std::string WideToUtf8(const wchar_t* text);

// Writes bytes to standard output or standard error unchanged (no newline translation).
void WriteOut(const std::string& text);
void WriteErr(const std::string& text);

}  // namespace calibhost
