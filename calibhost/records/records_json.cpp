#include "records_json.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <io.h>
#include <iterator>
#include <istream>
#include <memory>
#include <new>
#include <streambuf>

#include <fcntl.h>
#include <io.h>

#include "file_name.h"
#include "out_of_memory.h"
#include "schema_reader.h"
#include "sha256.h"
#include "text.h"

namespace calibhost {
namespace {

using host::AssayChannel;
using host::AssayPeak;
using host::AssayResult;
using host::CalibChannel;
using host::CalibComponent;
using host::CalibLevel;
using host::CalibTable;

// ---- Where each member's value goes ----

template <class>
struct FieldOf;
template <class Record, class Type>
struct FieldOf<Type Record::*> {
    using RecordType = Record;
};

void Assign(std::uint8_t& flag, const MemberValue& value) { flag = value.boolean ? 1 : 0; }
void Assign(std::int32_t& target, const MemberValue& value) { target = static_cast<std::int32_t>(value.integer); }
void Assign(std::int64_t& target, const MemberValue& value) { target = value.integer; }
void Assign(double& target, const MemberValue& value) { target = value.number; }
void Assign(CString& target, const MemberValue& value) { target = value.text.c_str(); }
void Assign(host::HostWString& target, const MemberValue& value) { target.assign(value.text.data(), value.text.size()); }
void Assign(std::string& target, const MemberValue& value) { target = WideToUtf8(value.text); }
void Assign(std::wstring& target, const MemberValue& value) { target = value.text; }
void Assign(TrailValue& target, const MemberValue& value) {
    switch (value.type) {
        case MemberValue::Type::kNull: target.type = TrailValue::Type::kNull; break;
        case MemberValue::Type::kBool: target = TrailValue::Bool(value.boolean); break;
        case MemberValue::Type::kInteger: target = TrailValue::Integer(value.integer); break;
        case MemberValue::Type::kNumber: target = TrailValue::Number(value.number); break;
        case MemberValue::Type::kText:
            target.type = TrailValue::Type::kText;
            target.text = value.text;
            break;
    }
}


template <auto Field>
void Store(void* record, const MemberValue& value) {
    using Record = typename FieldOf<decltype(Field)>::RecordType;
    Assign(static_cast<Record*>(record)->*Field, value);
}

// Appends a default element to the record's host vector and returns it.
template <auto Field>
void* Append(void* record) {
    using Record = typename FieldOf<decltype(Field)>::RecordType;
    auto& elements = static_cast<Record*>(record)->*Field;
    elements.push_back({});
    return &elements.back();
}

// Appends a default element to the record's std::vector and returns it.
template <auto Field>
void* AppendElement(void* record) {
    using Record = typename FieldOf<decltype(Field)>::RecordType;
    auto& elements = static_cast<Record*>(record)->*Field;
    elements.emplace_back();
    return &elements.back();
}

// A level the file leaves hostValue out of has the value a level made by the plug-in has.
void* AppendLevel(void* component) {
    auto* level = static_cast<CalibLevel*>(Append<&CalibComponent::levels>(component));
    level->hostValue = 100.0;
    return level;
}

template <auto Field>
constexpr MemberType Member(const char* name, ValueKind kind, bool required = false) {
    return {name, kind, required, &Store<Field>, nullptr, nullptr};
}

constexpr MemberType Elements(const char* name, const ObjectType& type, void* (*append)(void*)) {
    return {name, ValueKind::kObjects, true, nullptr, &type, append};
}

constexpr MemberType kIgnoredResult{"result", ValueKind::kIgnored, false, nullptr, nullptr, nullptr};

template <std::size_t N>
constexpr ObjectType Object(const MemberType (&members)[N]) {
    return {members, N};
}

// ---- The method file ----

const MemberType kLevelMembers[] = {
    Member<&CalibLevel::used>("used", ValueKind::kBool),
    Member<&CalibLevel::runId>("runId", ValueKind::kInt64),
    Member<&CalibLevel::time>("time", ValueKind::kNumber),
    Member<&CalibLevel::height>("height", ValueKind::kNumber),
    Member<&CalibLevel::area>("area", ValueKind::kNumber),
    Member<&CalibLevel::amount>("amount", ValueKind::kNumber),
    Member<&CalibLevel::hostValue>("hostValue", ValueKind::kNumber),
    Member<&CalibLevel::assayPath>("assayPath", ValueKind::kText),
};
const ObjectType kLevel = Object(kLevelMembers);

const MemberType kComponentMembers[] = {
    Member<&CalibComponent::name>("name", ValueKind::kText, true),
    Member<&CalibComponent::model>("model", ValueKind::kInt32),
    Member<&CalibComponent::k0>("k0", ValueKind::kNumber),
    Member<&CalibComponent::k1>("k1", ValueKind::kNumber),
    Member<&CalibComponent::k2>("k2", ValueKind::kNumber),
    Member<&CalibComponent::k3>("k3", ValueKind::kNumber),
    Member<&CalibComponent::extra>("extra", ValueKind::kNumber),
    Elements("levels", kLevel, &AppendLevel),
};
const ObjectType kComponent = Object(kComponentMembers);

const MemberType kChannelMembers[] = {
    Member<&CalibChannel::id>("id", ValueKind::kInt32, true),
    Elements("components", kComponent, &Append<&CalibChannel::components>),
};
const ObjectType kChannel = Object(kChannelMembers);

// ---- The audit trail ----

template <auto Field>
void StoreOptional(void* record, const MemberValue& value) {
    using Record = typename FieldOf<decltype(Field)>::RecordType;
    Assign((static_cast<Record*>(record)->*Field).emplace(), value);
}

template <auto Field>
constexpr MemberType OptionalMember(const char* name, ValueKind kind) {
    return {name, kind, false, &StoreOptional<Field>, nullptr, nullptr};
}

// The record of a whole level or component that a change holds.
template <auto Field>
void* Emplace(void* record) {
    using Record = typename FieldOf<decltype(Field)>::RecordType;
    return &(static_cast<Record*>(record)->*Field).emplace();
}
template <auto Field>
void* EmplaceLevel(void* change) {
    auto* level = static_cast<CalibLevel*>(Emplace<Field>(change));
    level->hostValue = 100.0;
    return level;
}

template <auto Field>
constexpr MemberType Record(const char* name, const ObjectType& type, void* (*emplace)(void*) = &Emplace<Field>) {
    return {name, ValueKind::kObject, false, nullptr, &type, emplace};
}

// Exactly one kind of change: a member with its two values, or a whole level (with its
// number and run) or component (without them) added or removed.
const char* CheckChange(const void* record) {
    const auto& change = *static_cast<const TrailChange*>(record);
    const bool levelRecord = change.addedLevel || change.removedLevel;
    const bool componentRecord = change.addedComponent || change.removedComponent;
    const int kinds = (change.member ? 1 : 0) + (change.addedLevel ? 1 : 0) + (change.removedLevel ? 1 : 0) +
                      (change.addedComponent ? 1 : 0) + (change.removedComponent ? 1 : 0);
    if (kinds != 1)
        return "a change has exactly one of \"member\", \"addedLevel\", \"removedLevel\", \"addedComponent\" "
               "and \"removedComponent\"";
    if (change.member && !(change.oldValue && change.newValue))
        return "a changed member needs \"old\" and \"new\"";
    if (!change.member && (change.oldValue || change.newValue))
        return "\"old\" and \"new\" belong to a changed member";
    if (change.level.has_value() != change.runId.has_value())
        return "a change of a level needs both \"level\" and \"runId\"";
    if (levelRecord && !change.level) return "a level added or removed needs \"level\" and \"runId\"";
    if (componentRecord && change.level) return "a component added or removed has no \"level\"";
    return nullptr;
}

const MemberType kChangeMembers[] = {
    Member<&TrailChange::channel>("channel", ValueKind::kInt32, true),
    Member<&TrailChange::component>("component", ValueKind::kText, true),
    OptionalMember<&TrailChange::level>("level", ValueKind::kInt32),
    OptionalMember<&TrailChange::runId>("runId", ValueKind::kInt64),
    OptionalMember<&TrailChange::member>("member", ValueKind::kText),
    OptionalMember<&TrailChange::oldValue>("old", ValueKind::kScalar),
    OptionalMember<&TrailChange::newValue>("new", ValueKind::kScalar),
    Record<&TrailChange::addedLevel>("addedLevel", kLevel, &EmplaceLevel<&TrailChange::addedLevel>),
    Record<&TrailChange::removedLevel>("removedLevel", kLevel, &EmplaceLevel<&TrailChange::removedLevel>),
    Record<&TrailChange::addedComponent>("addedComponent", kComponent),
    Record<&TrailChange::removedComponent>("removedComponent", kComponent),
};
constexpr ObjectType Checked(ObjectType type, const char* (*check)(const void*)) {
    type.check = check;
    return type;
}
const ObjectType kChange = Checked(Object(kChangeMembers), &CheckChange);

const MemberType kProgramMembers[] = {
    Member<&TrailProgram::plugin>("plugin", ValueKind::kText, true),
    Member<&TrailProgram::pluginVersion>("pluginVersion", ValueKind::kText, true),
    Member<&TrailProgram::hostVersion>("hostVersion", ValueKind::kText, true),
};
const ObjectType kProgram = Object(kProgramMembers);

void* ProgramOf(void* entry) { return &static_cast<TrailEntry*>(entry)->program; }

const MemberType kEntryMembers[] = {
    Member<&TrailEntry::seq>("seq", ValueKind::kInt32, true),
    Member<&TrailEntry::time>("time", ValueKind::kText, true),
    Member<&TrailEntry::user>("user", ValueKind::kText, true),
    {"program", ValueKind::kObject, true, nullptr, &kProgram, &ProgramOf},
    Member<&TrailEntry::command>("command", ValueKind::kText, true),
    Member<&TrailEntry::channel>("channel", ValueKind::kInt32, true),
    Member<&TrailEntry::result>("result", ValueKind::kInt32, true),
    Member<&TrailEntry::reason>("reason", ValueKind::kText, true),
    Member<&TrailEntry::before>("before", ValueKind::kText, true),
    Member<&TrailEntry::after>("after", ValueKind::kText, true),
    Elements("changes", kChange, &AppendElement<&TrailEntry::changes>),
    Member<&TrailEntry::previous>("previous", ValueKind::kText, true),
    Member<&TrailEntry::hash>("hash", ValueKind::kText, true),
};
const ObjectType kEntry = Object(kEntryMembers);

// ---- The method file as a whole ----

// What a method file fills: the records, and the trail where the caller keeps it.
struct MethodDocument {
    CalibTable* table;
    AuditTrail* trail;  // entries read and dropped without one
    AuditTrail dropped;
};

void* AppendChannel(void* document) {
    auto& channels = static_cast<MethodDocument*>(document)->table->channels;
    channels.push_back({});
    return &channels.back();
}

void* AppendEntry(void* document) {
    auto* d = static_cast<MethodDocument*>(document);
    AuditTrail& trail = d->trail ? *d->trail : d->dropped;
    if (!d->trail) trail.entries.clear();  // each entry is checked, none is kept
    trail.entries.emplace_back();
    return &trail.entries.back();
}

const MemberType kTableMembers[] = {
    kIgnoredResult,
    Elements("channels", kChannel, &AppendChannel),
    {"auditTrail", ValueKind::kObjects, false, nullptr, &kEntry, &AppendEntry},
};
const ObjectType kTable = Object(kTableMembers);

// ---- The assay file ----

// A peak's "uncertainty" is checked and dropped: quantify computes it anew.
void Drop(void*, const MemberValue&) {}
void* SamePeak(void* peak) { return peak; }

constexpr MemberType Dropped(const char* name, ValueKind kind, bool nullable = false) {
    MemberType member{name, kind, true, &Drop, nullptr, nullptr};
    member.nullable = nullable;
    return member;
}

constexpr MemberType DroppedInterval() {
    MemberType member = Dropped("interval", ValueKind::kValues, true);
    member.elementKind = ValueKind::kNumber;
    member.minElements = member.maxElements = 2;
    return member;
}

const MemberType kUncertaintyMembers[] = {
    Dropped("u", ValueKind::kNumber),
    Dropped("U", ValueKind::kNumber),
    Dropped("k", ValueKind::kNumber),
    Dropped("dof", ValueKind::kInt32, true),
    DroppedInterval(),
    Dropped("ucal", ValueKind::kNumber),
    Dropped("ustd", ValueKind::kNumber),
    Dropped("outsideRange", ValueKind::kBool, true),
    Dropped("reason", ValueKind::kText, true),
};
const ObjectType kUncertainty = Object(kUncertaintyMembers);

const MemberType kPeakMembers[] = {
    Member<&AssayPeak::name>("name", ValueKind::kText, true),
    Member<&AssayPeak::valueA>("valueA", ValueKind::kNumber),
    Member<&AssayPeak::area>("area", ValueKind::kNumber),
    Member<&AssayPeak::valueB>("valueB", ValueKind::kNumber),
    Member<&AssayPeak::amount>("amount", ValueKind::kNumber),
    {"uncertainty", ValueKind::kObject, false, nullptr, &kUncertainty, &SamePeak},
};
const ObjectType kPeak = Object(kPeakMembers);

const MemberType kAssayChannelMembers[] = {
    Elements("peaks", kPeak, &Append<&AssayChannel::peaks>),
};
const ObjectType kAssayChannel = Object(kAssayChannelMembers);

const MemberType kAssayMembers[] = {
    kIgnoredResult,
    Elements("channels", kAssayChannel, &Append<&AssayResult::channels>),
};
const ObjectType kAssay = Object(kAssayMembers);

// ---- The settings file ----

using Settings = std::map<std::string, std::int32_t>;

bool StoreSetting(void* record, const std::string& name, const MemberValue& value) {
    return static_cast<Settings*>(record)->emplace(name, static_cast<std::int32_t>(value.integer)).second;
}

const ObjectType kSettings{nullptr, 0, ValueKind::kInt32, &StoreSetting, "expected an object of integer settings"};

// ---- Files ----

// Opens the file a name means (ResolveFileName) for reading, standard input for its names;
// InputError with the reason when it cannot be opened.
FILE* OpenInput(const std::wstring& path, const std::string& name) {
    const ResolvedName resolved = ResolveFileName(path, FileUse::kRead);
    if (resolved.stream == StandardStream::kInput) {
        // A stream of its own over the same handle, so that closing it leaves standard input open.
        const int copy = _dup(_fileno(stdin));
        FILE* input = copy < 0 ? nullptr : _fdopen(copy, "rb");
        if (!input) throw InputError(name + ": cannot read standard input (" + std::string(std::strerror(errno)) + ")");
        _setmode(copy, _O_BINARY);
        return input;
    }
    const DWORD attributes = ::GetFileAttributesW(resolved.path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw InputError(name + ": cannot open the file (it is a directory)");
    FILE* file = _wfopen(resolved.path.c_str(), L"rb");
    if (!file) throw InputError(name + ": cannot open the file (" + std::string(std::strerror(errno)) + ")");
    return file;
}

// The bytes of an open file, read in blocks as the parser asks for them; with a digest, each
// block goes into it as it is read.
class FileBuffer : public std::streambuf {
public:
    FileBuffer(FILE* file, const std::string& name, Sha256* sha) : m_file(file), m_name(name), m_sha(sha) {}
    ~FileBuffer() override { std::fclose(m_file); }

    // Reads what the parser left of the file, to its end.
    void ReadToEnd() {
        while (underflow() != traits_type::eof()) setg(egptr(), egptr(), egptr());
    }
    std::uint64_t BytesRead() const { return m_read; }
    // Whether the file is a file on a disk, which can be read again (not a pipe, a device or
    // a stream).
    bool OnDisk() const {
        return ::GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(m_file)))) == FILE_TYPE_DISK;
    }
    // The last write time of the file being read, seconds since 1970 (UTC); none for what is
    // not a file on a disk (a pipe, a device).
    std::optional<std::int64_t> Modified() const {
        FILETIME written{};
        const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(m_file)));
        if (::GetFileType(handle) != FILE_TYPE_DISK) return std::nullopt;
        if (!::GetFileTime(handle, nullptr, nullptr, &written))
            throw InputError(m_name + ": cannot be examined (" + SystemErrorText(::GetLastError()) + ")");
        const std::int64_t ticks = static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime);
        return (ticks - 116444736000000000LL) / 10000000LL;  // 100-ns units since 1601
    }

protected:
    int_type underflow() override {
        const std::size_t n = std::fread(m_block, 1, sizeof m_block, m_file);
        if (n == 0) {
            if (std::ferror(m_file)) throw InputError(m_name + ": cannot read the file");
            return traits_type::eof();
        }
        m_read += n;
        if (m_sha) {
            try {
                m_sha->Add(m_block, n);
            } catch (const std::runtime_error& e) {
                throw InputError(m_name + ": " + e.what());
            }
        }
        setg(m_block, m_block, m_block + n);
        return traits_type::to_int_type(m_block[0]);
    }

private:
    FILE* m_file;
    const std::string& m_name;
    Sha256* m_sha;
    std::uint64_t m_read = 0;
    char m_block[1 << 16];
};


// ---- Writing ----

// A CString's text ends at its first NUL, as the plug-in reads it.
void WriteText(JsonWriter& out, const CString& text) { out.Text(text.GetString(), std::wcslen(text.GetString())); }

// A member whose figure may be missing: null then.
void WriteMember(JsonWriter& out, const char* key, const std::optional<double>& value) {
    out.Key(key);
    if (value) out.Number(*value);
    else out.Null();
}
void WriteMember(JsonWriter& out, const char* key, const std::optional<int>& value) {
    out.Key(key);
    if (value) out.Integer(*value);
    else out.Null();
}
void WriteMember(JsonWriter& out, const char* key, const std::optional<bool>& value) {
    out.Key(key);
    if (value) out.Bool(*value);
    else out.Null();
}

void WriteUncertainty(JsonWriter& out, const PeakUncertainty& uncertainty) {
    const ResultUncertainty& r = uncertainty.figures;
    out.BeginObject();
    WriteMember(out, "u", r.u);
    WriteMember(out, "U", r.U);
    WriteMember(out, "k", r.k);
    WriteMember(out, "dof", r.dof);
    out.Key("interval");
    if (r.low && r.high) {
        out.BeginArray();
        out.Number(*r.low);
        out.Number(*r.high);
        out.EndArray();
    } else {
        out.Null();
    }
    WriteMember(out, "ucal", r.ucal);
    WriteMember(out, "ustd", r.ustd);
    WriteMember(out, "outsideRange", r.outsideRange);
    out.Key("reason");
    if (uncertainty.reason.empty()) {
        out.Null();
    } else {
        const std::wstring reason = Utf8ToWide(uncertainty.reason);
        out.Text(reason.c_str(), reason.size());
    }
    out.EndObject();
}

void WritePeak(JsonWriter& out, const AssayPeak& peak, const std::optional<PeakUncertainty>* uncertainty) {
    out.BeginObject();
    out.Key("name");
    out.Text(peak.name.c_str(), peak.name.size());
    out.Key("valueA");
    out.Number(peak.valueA);
    out.Key("area");
    out.Number(peak.area);
    out.Key("valueB");
    out.Number(peak.valueB);
    out.Key("amount");
    out.Number(peak.amount);
    if (uncertainty && *uncertainty) {
        out.Key("uncertainty");
        WriteUncertainty(out, **uncertainty);
    }
    out.EndObject();
}

}  // namespace

void WriteLevel(JsonWriter& out, const CalibLevel& level) {
    out.BeginObject();
    out.Key("used");
    out.Bool(level.used != 0);
    out.Key("runId");
    out.Integer(level.runId);
    out.Key("time");
    out.Number(level.time);
    out.Key("height");
    out.Number(level.height);
    out.Key("area");
    out.Number(level.area);
    out.Key("amount");
    out.Number(level.amount);
    out.Key("hostValue");
    out.Number(level.hostValue);
    out.Key("assayPath");
    WriteText(out, level.assayPath);
    out.EndObject();
}

void WriteComponent(JsonWriter& out, const CalibComponent& component) {
    out.BeginObject();
    out.Key("name");
    WriteText(out, component.name);
    out.Key("model");
    out.Integer(component.model);
    out.Key("k0");
    out.Number(component.k0);
    out.Key("k1");
    out.Number(component.k1);
    out.Key("k2");
    out.Number(component.k2);
    out.Key("k3");
    out.Number(component.k3);
    out.Key("extra");
    out.Number(component.extra);
    out.Key("levels");
    out.BeginArray();
    for (const CalibLevel& level : component.levels) WriteLevel(out, level);
    out.EndArray();
    out.EndObject();
}

void WriteChannels(JsonWriter& out, const CalibTable& table) {
    out.BeginArray();
    for (const CalibChannel& channel : table.channels) {
        out.BeginObject();
        out.Key("id");
        out.Integer(channel.id);
        out.Key("components");
        out.BeginArray();
        for (const CalibComponent& component : channel.components) WriteComponent(out, component);
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
}

void ReadJsonFile(const std::wstring& path, const ObjectType& type, void* record, FileDigest* digest, bool* onDisk) {
    const std::string name = WideToUtf8(path);
    std::unique_ptr<Sha256> sha;
    try {
        if (digest) sha = std::make_unique<Sha256>();
    } catch (const std::runtime_error& e) {
        throw InputError(name + ": " + e.what());
    }
    FileBuffer buffer(OpenInput(path, name), name, sha.get());
    if (onDisk) *onDisk = buffer.OnDisk();
    std::istream input(&buffer);
    ReadDocument(input, name, type, record);
    if (!digest) return;
    buffer.ReadToEnd();
    digest->size = buffer.BytesRead();
    digest->modified = buffer.Modified();
    try {
        digest->bytesHash = sha->Copy();
        digest->sha256 = sha->HexDigest();
    } catch (const std::runtime_error& e) {
        throw InputError(name + ": " + e.what());
    }
}

void ReadMethodFile(const std::wstring& path, CalibTable& table, AuditTrail* trail, FileDigest* digest,
                    bool* onDisk) {
    MethodDocument document{&table, trail, {}};
    ReadJsonFile(path, kTable, &document, digest, onDisk);
}
void ReadAssayFile(const std::wstring& path, AssayResult& result) { ReadJsonFile(path, kAssay, &result); }

std::map<std::string, std::int32_t> ReadConfigFile(const std::wstring& path) {
    Settings settings;
    ReadJsonFile(path, kSettings, &settings);
    return settings;
}

void ParseMethod(const std::string& text, const std::string& fileName, CalibTable& table, AuditTrail* trail) {
    MethodDocument document{&table, trail, {}};
    ReadDocument(text, fileName, kTable, &document);
}

void ParseAssay(const std::string& text, const std::string& fileName, AssayResult& result) {
    ReadDocument(text, fileName, kAssay, &result);
}

std::map<std::string, std::int32_t> ParseConfig(const std::string& text, const std::string& fileName) {
    Settings settings;
    ReadDocument(text, fileName, kSettings, &settings);
    return settings;
}

std::string ReadFileBytes(const std::wstring& path, std::size_t limit) {
    const std::string name = WideToUtf8(path);
    FILE* file = OpenInput(path, name);
    std::unique_ptr<FILE, int (*)(FILE*)> closer(file, &std::fclose);
    std::string bytes;
    bool tooLarge = false;
    char buffer[65536];
    std::size_t n;
    CatchOutOfMemory(
        [&] {
            while (!tooLarge && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
                tooLarge = n > limit - bytes.size();
                if (!tooLarge) bytes.append(buffer, n);
            }
        },
        [&] { return InputError(name + ": out of memory while reading the file"); });
    if (tooLarge) throw InputError(name + ": the file is larger than " + std::to_string(limit) + " bytes, the most it may have");
    if (std::ferror(file)) throw InputError(name + ": cannot read the file");
    return bytes;
}

void WriteMethod(ByteSink& sink, const CalibTable& table, std::int32_t result, const AuditTrail* trail,
                 const OnRecordsWritten& onRecords) {
    JsonWriter out(sink);
    out.BeginObject();
    out.Key("result");
    out.Integer(result);
    out.Key("channels");
    if (onRecords) {
        // The hash of the records from the text being written, without a second pass.
        Sha256 sha;
        out.StartMirror(sha);
        WriteChannels(out, table);
        out.StopMirror();
        onRecords(sha.HexDigest());
    } else {
        WriteChannels(out, table);
    }
    out.Key("auditTrail");
    WriteTrail(out, trail ? *trail : AuditTrail());
    out.EndObject();
    out.Finish();
}

void WriteAssay(ByteSink& sink, const AssayResult& assay, std::int32_t result,
                const AssayUncertainties* uncertainties) {
    JsonWriter out(sink);
    out.BeginObject();
    out.Key("result");
    out.Integer(result);
    out.Key("channels");
    out.BeginArray();
    for (std::size_t c = 0; c < assay.channels.size(); ++c) {
        const AssayChannel& channel = assay.channels[c];
        const auto* ofChannel = uncertainties && c < uncertainties->size() ? &(*uncertainties)[c] : nullptr;
        out.BeginObject();
        out.Key("peaks");
        out.BeginArray();
        for (std::size_t p = 0; p < channel.peaks.size(); ++p)
            WritePeak(out, channel.peaks[p], ofChannel && p < ofChannel->size() ? &(*ofChannel)[p] : nullptr);
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    out.Finish();
}

std::string FormatMethod(const CalibTable& table, std::int32_t result, const AuditTrail* trail) {
    std::string text;
    StringSink sink(text);
    WriteMethod(sink, table, result, trail);
    return text;
}

std::string FormatAssay(const AssayResult& assay, std::int32_t result, const AssayUncertainties* uncertainties) {
    std::string text;
    StringSink sink(text);
    WriteAssay(sink, assay, result, uncertainties);
    return text;
}

}  // namespace calibhost
