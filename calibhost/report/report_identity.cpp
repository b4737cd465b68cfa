#include "report_identity.h"

#include <windows.h>
#include <bcrypt.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "plain_number.h"
#include "records_json.h"
#include "text.h"

namespace calibhost {
namespace {

// 100-nanosecond units between 1601 and 1970.
const std::int64_t kEpochTicks = 116444736000000000LL;

std::int64_t TicksOf(const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

FILETIME FileTimeOf(std::int64_t ticks) {
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(ticks) & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(ticks) >> 32);
    return time;
}

std::string Format(const SYSTEMTIME& t, int offsetMinutes) {
    const int size = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[40];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u%c%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute, t.wSecond, offsetMinutes < 0 ? '-' : '+', size / 60, size % 60);
    return text;
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < size; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

// Closes what the cryptography provider opened, in the reverse order.
struct Sha256 {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    ~Sha256() {
        if (hash) ::BCryptDestroyHash(hash);
        if (algorithm) ::BCryptCloseAlgorithmProvider(algorithm, 0);
    }
};

}  // namespace

std::string IsoTime(std::int64_t seconds, bool utc) {
    const std::int64_t ticks = seconds * 10000000LL + kEpochTicks;
    const FILETIME universal = FileTimeOf(ticks);
    SYSTEMTIME u{}, local{};
    ::FileTimeToSystemTime(&universal, &u);
    if (utc || !::SystemTimeToTzSpecificLocalTime(nullptr, &u, &local)) return Format(u, 0);
    FILETIME localTime{};
    ::SystemTimeToFileTime(&local, &localTime);
    const int offset = static_cast<int>((TicksOf(localTime) - ticks) / 600000000LL);
    return Format(local, offset);
}

std::optional<std::int64_t> SourceDateEpoch() {
    constexpr std::int64_t kLastSecondOf9999 = 253402300799LL;  // 9999-12-31T23:59:59Z
    const std::optional<std::wstring> text = desktop::EnvironmentValue(L"SOURCE_DATE_EPOCH");
    if (!text) return std::nullopt;
    const std::optional<std::int64_t> seconds = desktop::ReadWholeNumber(*text, 0, kLastSecondOf9999);
    if (!seconds)
        throw InputError("SOURCE_DATE_EPOCH must be a whole number of seconds since 1970 from 0 to " +
                         std::to_string(kLastSecondOf9999) + " (9999-12-31T23:59:59Z)");
    return seconds;
}

std::string ReportTime() {
    if (const std::optional<std::int64_t> seconds = SourceDateEpoch()) return IsoTime(*seconds, true);
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return IsoTime((TicksOf(now) - kEpochTicks) / 10000000LL, false);
}

namespace {

// The SHA-256 of the open file's bytes from where it stands, followed by `suffix`, as 64
// hexadecimal digits; `fail` reports a read that failed.
template <class Fail>
std::string HashOfFile(HANDLE file, const std::string& suffix, const std::string& name, Fail fail) {
    Sha256 sha;
    if (!BCRYPT_SUCCESS(::BCryptOpenAlgorithmProvider(&sha.algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
        !BCRYPT_SUCCESS(::BCryptCreateHash(sha.algorithm, &sha.hash, nullptr, 0, nullptr, 0, 0)))
        throw InputError(name + ": the system offers no SHA-256");
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[1 << 16]);
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file, buffer.get(), 1 << 16, &read, nullptr)) fail("cannot be read");
        if (read == 0) break;
        if (!BCRYPT_SUCCESS(::BCryptHashData(sha.hash, buffer.get(), read, 0)))
            throw InputError(name + ": SHA-256 failed");
    }
    std::string bytes = suffix;
    if (!bytes.empty() &&
        !BCRYPT_SUCCESS(::BCryptHashData(sha.hash, reinterpret_cast<PUCHAR>(&bytes[0]), static_cast<ULONG>(bytes.size()), 0)))
        throw InputError(name + ": SHA-256 failed");
    unsigned char digest[32];
    if (!BCRYPT_SUCCESS(::BCryptFinishHash(sha.hash, digest, sizeof digest, 0)))
        throw InputError(name + ": SHA-256 failed");
    return Hex(digest, sizeof digest);
}

HANDLE OpenToRead(const std::wstring& path) {
    return ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

}  // namespace

FileIdentity IdentifyFile(const std::wstring& path) {
    FileIdentity identity;
    identity.name = WideToUtf8(path);
    const auto fail = [&](const char* what) {
        throw InputError(identity.name + ": " + what + " (error " + std::to_string(::GetLastError()) + ")");
    };
    const HANDLE file = OpenToRead(path);
    if (file == INVALID_HANDLE_VALUE) fail("cannot be opened to compute its SHA-256");
    std::unique_ptr<void, decltype(&::CloseHandle)> closer(file, &::CloseHandle);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) fail("cannot be examined");
    identity.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    identity.modified = IsoTime((TicksOf(info.ftLastWriteTime) - kEpochTicks) / 10000000LL, false);
    identity.sha256 = HashOfFile(file, std::string(), identity.name, fail);
    return identity;
}

std::string ReportNumber(const std::wstring& methodPath, const std::string& created) {
    const std::string name = WideToUtf8(methodPath);
    const auto fail = [&](const char* what) {
        throw InputError(name + ": " + what + " (error " + std::to_string(::GetLastError()) + ")");
    };
    const HANDLE file = OpenToRead(methodPath);
    if (file == INVALID_HANDLE_VALUE) fail("cannot be opened to number the report");
    std::unique_ptr<void, decltype(&::CloseHandle)> closer(file, &::CloseHandle);
    return HashOfFile(file, created, name, fail).substr(0, 12);
}

}  // namespace calibhost
