#include "report_identity.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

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

std::string ReportTime() {
    wchar_t value[32] = L"";
    const DWORD length = ::GetEnvironmentVariableW(L"SOURCE_DATE_EPOCH", value, 32);
    if (length > 0 && length < 32) {
        wchar_t* end = nullptr;
        const long long seconds = std::wcstoll(value, &end, 10);
        if (*end == L'\0' && seconds >= 0 && seconds < 253402300800LL) return IsoTime(seconds, true);
    }
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return IsoTime((TicksOf(now) - kEpochTicks) / 10000000LL, false);
}

}  // namespace calibhost
