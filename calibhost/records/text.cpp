#include "text.h"

#include <windows.h>

#include <climits>
#include <cstdio>
#include <cwchar>

namespace calibhost {
namespace {

std::string g_stdoutFault;

}  // namespace

std::wstring Utf8ToWide(const std::string& text) {
    if (text.empty()) return std::wstring();
    if (text.size() > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long to convert");
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                        nullptr, 0);
    if (n <= 0) throw std::invalid_argument("ill-formed UTF-8");
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), &wide[0], n);
    return wide;
}

std::string WideToUtf8(const wchar_t* text, std::size_t length) {
    if (!text || length == 0) return std::string();
    if (length > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long to convert");
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), &narrow[0], n, nullptr, nullptr);
    return narrow;
}

std::string WideToUtf8(const wchar_t* text) { return WideToUtf8(text, text ? wcslen(text) : 0); }

namespace {

// The length of the well-formed UTF-8 sequence at text[i] (shortest form, no surrogate, at
// most U+10FFFF), or 0.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    else return 0;
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string Printable(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    char escape[8];
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = Utf8SequenceAt(bytes, i);
        if (length == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            text += escape;
            ++i;
        } else if (c < 0x20 || c == 0x7F || (c == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0)) {
            // C0 and C1 controls, which a terminal would obey
            const unsigned code = c == 0xC2 ? static_cast<unsigned char>(bytes[i + 1]) : c;
            std::snprintf(escape, sizeof escape, "\\u%04x", code);
            text += escape;
            i += length;
        } else {
            text.append(bytes, i, length);
            i += length;
        }
    }
    return text;
}

std::string SystemErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n && buffer ? std::wstring(buffer, n) : std::wstring();
    if (buffer) ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' || text.back() == L'.'))
        text.pop_back();
    return text.empty() ? "system error " + std::to_string(code) : WideToUtf8(text);
}

bool WriteToHandle(void* handle, const char* data, std::size_t size, unsigned long& error) {
    while (size > 0) {
        DWORD written = 0;
        const DWORD chunk = size > 0x100000 ? 0x100000 : static_cast<DWORD>(size);
        if (!::WriteFile(handle, data, chunk, &written, nullptr)) {
            error = ::GetLastError();
            return false;
        }
        if (written == 0) {
            error = ERROR_WRITE_FAULT;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

void WriteOut(const char* data, std::size_t size) {
    if (!g_stdoutFault.empty()) throw OutputError(g_stdoutFault);
    unsigned long error = 0;
    if (!WriteToHandle(::GetStdHandle(STD_OUTPUT_HANDLE), data, size, error)) {
        g_stdoutFault = "standard output: cannot write the output (" + SystemErrorText(error) + ")";
        throw OutputError(g_stdoutFault);
    }
}

const std::string& StandardOutputFault() { return g_stdoutFault; }

void WriteErr(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace calibhost
