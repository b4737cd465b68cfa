// What identifies a report as a record: when it was made, from which method file (with its
// SHA-256), by which plug-in and host, for which channel, and who asked for it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "records_json.h"
#include "standards_file.h"

namespace calibhost {

struct FileIdentity {
    std::string name;      // as named on the command line (UTF-8)
    std::uint64_t size = 0;
    // ISO 8601 in UTC ("+00:00"), so that it reads alike in every time zone; none for a pipe
    std::optional<std::string> modified;
    std::string sha256;    // 64 lower-case hexadecimal digits
};

struct ReportIdentity {
    std::string number;   // --number, or ReportNumber
    std::string created;  // ISO 8601 with the UTC offset
    FileIdentity method;
    std::optional<FileIdentity> standards;  // the reference mixtures' file, when given
    std::string pluginFile;     // the DLL's file name
    std::string pluginName;     // the plug-in descriptor's name
    std::string pluginVersion;  // its version, one byte per part ("1.0.1.2")
    std::string methodName;     // the calibration method's name and identifier
    std::string methodId;
    std::string hostVersion;
    std::optional<std::string> title, analyst, instrument;
};

// Seconds since 1970 as ISO 8601: in local time with its offset ("2026-12-24T21:05:00+03:00"),
// or in UTC ("...+00:00") when `utc`.
std::string IsoTime(std::int64_t seconds, bool utc);

// The number a report gets when none is given: the first 12 hexadecimal digits of the SHA-256
// of the method file's bytes (those read, `methodFile`) followed by the report's time as
// `created` writes it.
std::string ReportNumber(const FileDigest& methodFile, const std::string& created);

// SOURCE_DATE_EPOCH, when set: seconds since 1970 (as reproducible builds use it) in plain
// decimal digits, at most the last second of the year 9999; InputError naming the variable
// for any other value.
std::optional<std::int64_t> SourceDateEpoch();

// The time of the report: SOURCE_DATE_EPOCH in UTC when it is set, else now in local time.
std::string ReportTime();

// The day of a report's time as `created` writes it (its date, in the time's own zone).
std::optional<CalendarDate> ReportDay(const std::string& created);

}  // namespace calibhost
