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

void WriteOut(const char* data, std::size_t size) {
    if (!g_stdoutFault.empty()) throw OutputError(g_stdoutFault);
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    std::size_t left = size;
    while (left > 0) {
        DWORD written = 0;
        const DWORD chunk = left > 0x100000 ? 0x100000 : static_cast<DWORD>(left);
        if (!::WriteFile(out, data, chunk, &written, nullptr) || written == 0) {
            g_stdoutFault = "standard output: cannot write the output (" + SystemErrorText(::GetLastError()) + ")";
            throw OutputError(g_stdoutFault);
        }
        data += written;
        left -= written;
    }
}

const std::string& StandardOutputFault() { return g_stdoutFault; }

void WriteErr(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace calibhost
