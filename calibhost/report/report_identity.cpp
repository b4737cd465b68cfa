#include "report_identity.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "file_name.h"
#include "plain_number.h"
#include "records_json.h"
#include "sha256.h"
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

std::optional<CalendarDate> ReportDay(const std::string& created) { return ParseCalendarDate(created.substr(0, 10)); }

std::string ReportNumber(const FileDigest& methodFile, const std::string& created) {
    if (!methodFile.bytesHash) throw InputError("the method file's bytes were not hashed");
    try {
        const std::unique_ptr<Sha256> sha = methodFile.bytesHash->Copy();
        sha->Add(created.data(), created.size());
        return sha->HexDigest().substr(0, 12);
    } catch (const std::runtime_error& e) {
        throw InputError(std::string("the report's number: ") + e.what());
    }
}

}  // namespace calibhost
