// The audit trail of a method file: one entry for every command that changed its records,
// each chained to the one before by its SHA-256, so that a change made outside the trail, or
// an entry removed, moved or altered, is found.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json_writer.h"
#include "records.h"

namespace calibhost {

// The value of a changed member, of the type the file writes it with.
struct TrailValue {
    enum class Type { kNull, kBool, kInteger, kNumber, kText };
    Type type = Type::kNull;
    bool boolean = false;
    std::int64_t integer = 0;
    double number = 0.0;  // not finite: written as null
    std::wstring text;

    static TrailValue Bool(bool value);
    static TrailValue Integer(std::int64_t value);
    static TrailValue Number(double value);
    static TrailValue Text(const CString& value);  // up to its first NUL, as it is written
};

// One change an entry records: a changed member of a component or a level, or a whole level
// or component added or removed. Exactly one of member, addedLevel, removedLevel,
// addedComponent and removedComponent is given.
struct TrailChange {
    std::int32_t channel = 0;
    std::wstring component;             // the component's name before the command (an added one's own)
    std::optional<std::int32_t> level;  // a level's number, from 1, before the command (an added level's after it)
    std::optional<std::int64_t> runId;  // a level's run, before the command (an added level's own)
    std::optional<std::string> member;  // a changed member's name, with its old and new value
    std::optional<TrailValue> oldValue, newValue;
    std::optional<host::CalibLevel> addedLevel, removedLevel;
    std::optional<host::CalibComponent> addedComponent, removedComponent;
};

// Which program made an entry.
struct TrailProgram {
    std::wstring plugin;         // the plug-in's file name
    std::wstring pluginVersion;  // its descriptor's version, one number per byte ("1.0.1.2")
    std::wstring hostVersion;    // the host version handed to the plug-in
};

struct TrailEntry {
    std::int32_t seq = 0;          // 1, 2, ... in the order of the trail
    std::wstring time;             // UTC from the system clock, "2026-12-25T09:15:02.123Z"
    std::wstring user;             // the account the command ran under
    TrailProgram program;
    std::wstring command;          // "edit" or "calibrate"
    std::int32_t channel = 0;
    std::int32_t result = 0;       // what the callback returned
    std::wstring reason;           // --reason, "" without it
    std::wstring before, after;    // RecordsHash before and after the command
    std::vector<TrailChange> changes;
    std::wstring previous;         // the hash of the entry before, "" for the first
    std::wstring hash;             // EntryHash of this entry
};

struct AuditTrail {
    std::vector<TrailEntry> entries;
};

// The SHA-256 of the records (64 lower-case hexadecimal digits) over the compact form of
// "channels" as the method file writes it.
std::string RecordsHash(const host::CalibTable& table);
// The SHA-256 of the entry's compact form without its "hash" member.
std::string EntryHash(const TrailEntry& entry);

// Appends the entry as the trail's next: its seq, its "previous" (the last entry's hash) and
// its own hash are set here.
void AppendToTrail(AuditTrail& trail, TrailEntry entry);

// Writes the trail (an array of entries) or one entry, as the method file holds them.
void WriteTrail(JsonWriter& out, const AuditTrail& trail);
void WriteEntry(JsonWriter& out, const TrailEntry& entry);

// What the check of a trail against the records found: the first entry that does not hold
// and why, or that the records differ from those the last entry left.
struct TrailVerdict {
    enum class Fault {
        kNone,            // every entry holds and the records are those the last one left
        kHash,            // the entry's hash is not the hash of its contents
        kPrevious,        // its "previous" is not the hash of the entry before ("" for the first)
        kBefore,          // its "before" is not the "after" of the entry before
        kSeq,             // its number is not its place in the trail
        kChangedOutside,  // the records are not those the last entry left
    };
    Fault fault = Fault::kNone;
    std::size_t entry = 0;  // the entry (index into the trail) the fault names
    bool Verified() const { return fault == Fault::kNone; }
};

// Checks every entry's hash, every "previous", each "before" against the "after" of the entry
// before, the numbering, and the last "after" against the hash of the records as they are.
// An empty trail is verified.
TrailVerdict VerifyTrail(const AuditTrail& trail, const std::string& recordsHash);

}  // namespace calibhost
