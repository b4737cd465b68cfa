#include "audit_trail.h"

#include <cmath>
#include <cwchar>

#include "records_json.h"
#include "sha256.h"
#include "text.h"

namespace calibhost {

TrailValue TrailValue::Bool(bool value) {
    TrailValue v;
    v.type = Type::kBool;
    v.boolean = value;
    return v;
}

TrailValue TrailValue::Integer(std::int64_t value) {
    TrailValue v;
    v.type = Type::kInteger;
    v.integer = value;
    return v;
}

// A number that is not finite is written as null, and read back so.
TrailValue TrailValue::Number(double value) {
    TrailValue v;
    if (!std::isfinite(value)) return v;
    v.type = Type::kNumber;
    v.number = value;
    return v;
}

TrailValue TrailValue::Text(const CString& value) {
    TrailValue v;
    v.type = Type::kText;
    v.text.assign(value.GetString(), std::wcslen(value.GetString()));
    return v;
}

namespace {

void Text(JsonWriter& out, const char* key, const std::wstring& text) {
    out.Key(key);
    out.Text(text.data(), text.size());
}

void Value(JsonWriter& out, const char* key, const TrailValue& value) {
    out.Key(key);
    switch (value.type) {
        case TrailValue::Type::kNull: out.Number(NAN); break;
        case TrailValue::Type::kBool: out.Bool(value.boolean); break;
        case TrailValue::Type::kInteger: out.Integer(value.integer); break;
        case TrailValue::Type::kNumber: out.Number(value.number); break;
        case TrailValue::Type::kText: out.Text(value.text.data(), value.text.size()); break;
    }
}

void WriteChange(JsonWriter& out, const TrailChange& change) {
    out.BeginObject();
    out.Key("channel");
    out.Integer(change.channel);
    Text(out, "component", change.component);
    if (change.level) {
        out.Key("level");
        out.Integer(*change.level);
    }
    if (change.runId) {
        out.Key("runId");
        out.Integer(*change.runId);
    }
    if (change.member) {
        out.Key("member");
        const std::wstring name = Utf8ToWide(*change.member);
        out.Text(name.data(), name.size());
    }
    if (change.oldValue) Value(out, "old", *change.oldValue);
    if (change.newValue) Value(out, "new", *change.newValue);
    if (change.addedLevel) {
        out.Key("addedLevel");
        WriteLevel(out, *change.addedLevel);
    }
    if (change.removedLevel) {
        out.Key("removedLevel");
        WriteLevel(out, *change.removedLevel);
    }
    if (change.addedComponent) {
        out.Key("addedComponent");
        WriteComponent(out, *change.addedComponent);
    }
    if (change.removedComponent) {
        out.Key("removedComponent");
        WriteComponent(out, *change.removedComponent);
    }
    out.EndObject();
}

void WriteEntryMembers(JsonWriter& out, const TrailEntry& entry, bool withHash) {
    out.BeginObject();
    out.Key("seq");
    out.Integer(entry.seq);
    Text(out, "time", entry.time);
    Text(out, "user", entry.user);
    out.Key("program");
    out.BeginObject();
    Text(out, "plugin", entry.program.plugin);
    Text(out, "pluginVersion", entry.program.pluginVersion);
    Text(out, "hostVersion", entry.program.hostVersion);
    out.EndObject();
    Text(out, "command", entry.command);
    out.Key("channel");
    out.Integer(entry.channel);
    out.Key("result");
    out.Integer(entry.result);
    Text(out, "reason", entry.reason);
    Text(out, "before", entry.before);
    Text(out, "after", entry.after);
    out.Key("changes");
    out.BeginArray();
    for (const TrailChange& change : entry.changes) WriteChange(out, change);
    out.EndArray();
    Text(out, "previous", entry.previous);
    if (withHash) Text(out, "hash", entry.hash);
    out.EndObject();
}

}  // namespace

std::string RecordsHash(const host::CalibTable& table) {
    Sha256 sha;
    JsonWriter out(sha, JsonWriter::Layout::kCompact);
    WriteChannels(out, table);
    out.Finish();
    return sha.HexDigest();
}

std::string EntryHash(const TrailEntry& entry) {
    Sha256 sha;
    JsonWriter out(sha, JsonWriter::Layout::kCompact);
    WriteEntryMembers(out, entry, false);
    out.Finish();
    return sha.HexDigest();
}

void AppendToTrail(AuditTrail& trail, TrailEntry entry) {
    entry.seq = static_cast<std::int32_t>(trail.entries.size() + 1);
    entry.previous = trail.entries.empty() ? std::wstring() : trail.entries.back().hash;
    entry.hash = Utf8ToWide(EntryHash(entry));
    trail.entries.push_back(std::move(entry));
}

void WriteEntry(JsonWriter& out, const TrailEntry& entry) { WriteEntryMembers(out, entry, true); }

void WriteTrail(JsonWriter& out, const AuditTrail& trail) {
    out.BeginArray();
    for (const TrailEntry& entry : trail.entries) WriteEntryMembers(out, entry, true);
    out.EndArray();
}

TrailVerdict VerifyTrail(const AuditTrail& trail, const std::string& recordsHash) {
    TrailVerdict verdict;
    const std::vector<TrailEntry>& entries = trail.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TrailEntry& entry = entries[i];
        verdict.entry = i;
        if (WideToUtf8(entry.hash) != EntryHash(entry)) verdict.fault = TrailVerdict::Fault::kHash;
        else if (entry.previous != (i == 0 ? std::wstring() : entries[i - 1].hash))
            verdict.fault = TrailVerdict::Fault::kPrevious;
        else if (i > 0 && entry.before != entries[i - 1].after)
            verdict.fault = TrailVerdict::Fault::kBefore;
        else if (entry.seq != static_cast<std::int64_t>(i) + 1)
            verdict.fault = TrailVerdict::Fault::kSeq;
        if (!verdict.Verified()) return verdict;
    }
    if (!entries.empty() && WideToUtf8(entries.back().after) != recordsHash) {
        verdict.fault = TrailVerdict::Fault::kChangedOutside;
        verdict.entry = entries.size() - 1;
    }
    return verdict;
}

}  // namespace calibhost
