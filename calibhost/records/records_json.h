// Reading and writing the method (CalibTable), assay (AssayResult) and settings files.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ResultUncertainty.h"
#include "audit_trail.h"
#include "json_writer.h"
#include "records.h"
#include "sha256.h"

namespace calibhost {

// A fault of an input file: the message names the file and, where known, the JSON path.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What identifies the bytes of one read of a file: their number, the SHA-256 of them and the
// time the file was last written, from the same open file (so a file replaced meanwhile
// cannot give one version's figures with another's hash).
struct FileDigest {
    std::uint64_t size = 0;
    std::optional<std::int64_t> modified;  // seconds since 1970, UTC; none for a pipe or a device
    std::string sha256;         // 64 lower-case hexadecimal digits
    // The hash of the same bytes, not finished: for a caller that hashes something after them
    // (the report's number); copy it before feeding it.
    std::shared_ptr<const Sha256> bytesHash;
};

// The "uncertainty" member of a quantified peak: its figures, and why those missing are
// missing (UTF-8; empty when u is given).
struct PeakUncertainty {
    ResultUncertainty figures;
    std::string reason;
};
// Per result channel, per peak: the member the peak gets, if any.
using AssayUncertainties = std::vector<std::vector<std::optional<PeakUncertainty>>>;

// Fill records from a file, read as a stream: the file is never held whole. The table or
// result must be empty. A top-level "result" member is accepted and ignored, and so is a
// peak's "uncertainty" once its form is checked (every member there, of its type or null). InputError
// names the file and the JSON path of the fault, also when memory runs out. A method's audit
// trail ("auditTrail") is checked like the rest and goes to `trail` when one is given. With
// `digest`, the file is read to its end and every byte read goes into it. `onDisk` learns
// whether the file lies on a disk and can be read again (not a stream, a pipe or a device).
void ReadMethodFile(const std::wstring& path, host::CalibTable& table, AuditTrail* trail = nullptr,
                    FileDigest* digest = nullptr, bool* onDisk = nullptr);
void ReadAssayFile(const std::wstring& path, host::AssayResult& result);
// The settings answered by "Cfg/GetInteger": a JSON object of integers.
std::map<std::string, std::int32_t> ReadConfigFile(const std::wstring& path);

// The same from JSON text; `fileName` only names the file in messages.
void ParseMethod(const std::string& text, const std::string& fileName, host::CalibTable& table,
                 AuditTrail* trail = nullptr);
void ParseAssay(const std::string& text, const std::string& fileName, host::AssayResult& result);
std::map<std::string, std::int32_t> ParseConfig(const std::string& text, const std::string& fileName);

struct ObjectType;
// Reads a JSON file as a stream into `record`, an object of type `type` (see schema_reader.h);
// with `digest`, to the file's end, every byte read going into it.
void ReadJsonFile(const std::wstring& path, const ObjectType& type, void* record, FileDigest* digest = nullptr,
                  bool* onDisk = nullptr);

// Reads a whole file of at most `limit` bytes; InputError if it cannot be read, is larger or
// does not fit into memory.
std::string ReadFileBytes(const std::wstring& path, std::size_t limit);

// JSON text of the records with "result" as the first member (and a method's audit trail,
// empty without one, after "channels"), ending in a newline, written to a sink as it is made
// (the sink's exceptions pass through), or returned as a string.
// With `uncertainties`, a peak given one has the member "uncertainty" after "amount": "u",
// "U", "k", "dof", "interval" ([low, high]), "ucal", "ustd", "outsideRange" and "reason",
// null where a figure is missing.
// `onRecords`, when given, is called once "channels" is written, with its RecordsHash (taken
// from the text as it was written), before the trail is written: a command that changed the
// records appends its entry to the trail there.
using OnRecordsWritten = std::function<void(const std::string& recordsHash)>;
void WriteMethod(ByteSink& sink, const host::CalibTable& table, std::int32_t result,
                 const AuditTrail* trail = nullptr, const OnRecordsWritten& onRecords = nullptr);
void WriteAssay(ByteSink& sink, const host::AssayResult& assay, std::int32_t result,
                const AssayUncertainties* uncertainties = nullptr);
std::string FormatMethod(const host::CalibTable& table, std::int32_t result, const AuditTrail* trail = nullptr);
std::string FormatAssay(const host::AssayResult& assay, std::int32_t result,
                        const AssayUncertainties* uncertainties = nullptr);

// The parts of a method file: "channels" (an array), one level and one component, in the
// layout the writer has.
void WriteChannels(JsonWriter& out, const host::CalibTable& table);
void WriteLevel(JsonWriter& out, const host::CalibLevel& level);
void WriteComponent(JsonWriter& out, const host::CalibComponent& component);

}  // namespace calibhost
