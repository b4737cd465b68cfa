#include "commands.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "assay_uncertainty.h"
#include "dialog_script_run.h"
#include "display_turn.h"
#include "file_name.h"
#include "out_of_memory.h"
#include "output_file.h"
#include "record_changes.h"
#include "records_json.h"
#include "report_command.h"
#include "report_identity.h"
#include "text.h"
#include "trail_entry.h"
#include "trail_methane.h"

namespace calibhost {
namespace {

using OrderedJson = nlohmann::ordered_json;

std::string Dump(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

std::string GuidText(const GUID& id) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2],
                  id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

std::string HexBytes(const void* data, std::size_t size) {
    std::string hex;
    char two[3];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(two, sizeof two, "%02x", static_cast<const unsigned char*>(data)[i]);
        hex += two;
    }
    return hex;
}

// Writes the output to the named file, or to standard output without one.
void WriteOutput(const CommandLine& line, const std::function<void(ByteSink&)>& write) {
    WriteOutputFile(line.outputPath, write);
}

int StatusOf(std::int32_t result) { return result == 0 ? kExitOk : kExitCallbackFailed; }


// Writes the method after a command. With changes, the run's entry joins the trail once the
// records are written: the hash of the records after comes from the text being written.
void WriteChangedMethod(const PluginHost& plugin, const CommandLine& line, const host::CalibTable& table,
                        std::int32_t result, AuditTrail& trail, const std::string& before,
                        std::vector<TrailChange> changes) {
    OnRecordsWritten record;
    if (!changes.empty())
        record = [&](const std::string& after) {
            RecordChanges(trail, plugin, line, result, before, after, std::move(changes));
        };
    WriteOutput(line, [&](ByteSink& sink) { WriteMethod(sink, table, result, &trail, record); });
}

void ReportResult(const char* callback, std::int32_t result) {
    if (result != 0) WriteErr(std::string("calibhost: ") + callback + " returned " + std::to_string(result) + "\n");
}

std::wstring Variable(const wchar_t* name) {
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (!size) return {};
    std::wstring value(size, L'\0');
    value.resize(::GetEnvironmentVariableW(name, &value[0], size));
    return value;
}

// Holds the display while the dialog is up: real input goes to the session's one display.
class DisplayHeld {
public:
    explicit DisplayHeld(const CommandLine& line) {
        const std::string problem = desktop::HoldDisplay(RunName(line), [](const std::string& holder) {
            WriteErr("calibhost: waiting for the display, held by " + holder + "\n");
        });
        if (!problem.empty()) throw InputError(problem);
    }
    ~DisplayHeld() { desktop::ReleaseDisplay(); }
    DisplayHeld(const DisplayHeld&) = delete;
    DisplayHeld& operator=(const DisplayHeld&) = delete;
};

}  // namespace

std::string RunName(const CommandLine& line) {
    std::string name = "calibhost " + WideToUtf8(line.command);
    if (!line.files.empty()) name += " " + WideToUtf8(line.files[0].substr(line.files[0].find_last_of(L"\\/") + 1));
    return name;
}

namespace {

// Whether the edit shows the dialog: only for a channel with components (an unknown one is the
// plug-in's to refuse).
bool ShowsDialog(const CommandLine& line, const Inputs& inputs) {
    const host::CalibChannel* channel = host::FindChannel(*inputs.table, static_cast<std::int32_t>(*line.channel));
    return channel && !channel->components.empty();
}

}  // namespace

void RequireVisibleDisplay(const CommandLine& line, const Inputs& inputs) {
    if (line.command != L"edit" || !line.scriptPath.empty() || !ShowsDialog(line, inputs)) return;
    // bin/calibhost names the display it hands out when the caller had none.
    const std::wstring display = Variable(L"DISPLAY");
    if (display.empty() || display == Variable(L"ABSCALIB_PRIVATE_DISPLAY"))
        throw InputError("edit without --script shows the dialog to a person, and there is no display a person "
                         "can see (set DISPLAY, or give a script with --script)");
}

void CheckSettings(const CommandLine& line) {
    const desktop::DisplayWait wait = desktop::DisplayWaitSetting();
    if (!wait.problem.empty()) throw InputError(wait.problem);
    if (line.command == L"report") SourceDateEpoch();
}

void CheckNamedFiles(const CommandLine& line) {
    for (const NamedFile& file : line.namedFiles) {
        if (file.written)
            CheckOutputFile(file.name);
        else
            ResolveFileName(file.name, FileUse::kRead);
    }
}

Inputs ReadInputs(const CommandLine& line) {
    Inputs inputs;
    if (line.files.empty()) return inputs;
    inputs.table = std::make_unique<host::CalibTable>();
    // The report's identity is that of the very bytes its figures come from.
    ReadMethodFile(line.files[0], *inputs.table, &inputs.trail,
                   line.command == L"report" ? &inputs.methodDigest : nullptr, &inputs.methodOnDisk);
    if (line.files.size() > 1) {
        inputs.assay = std::make_unique<host::AssayResult>();
        ReadAssayFile(line.files[1], *inputs.assay);
    }
    if (!line.scriptPath.empty()) inputs.script = ReadEditScript(line.scriptPath, {line.files[0], line.outputPath});
    if (!line.standardsPath.empty())
        inputs.standards =
            ReadStandardsFile(line.standardsPath, line.command == L"report" ? &inputs.standardsDigest : nullptr);
    return inputs;
}

int RunInfo(const PluginHost& plugin) {
    const host::PluginDescriptor& d = plugin.Descriptor();
    OrderedJson descriptor;
    descriptor["size"] = d.size;
    descriptor["name"] = WideToUtf8(d.name);
    descriptor["version"] = d.version;
    descriptor["description"] = WideToUtf8(d.description);
    descriptor["vendor"] = WideToUtf8(d.vendor);
    descriptor["email"] = WideToUtf8(d.email);
    descriptor["copyright"] = WideToUtf8(d.copyright);
    descriptor["url"] = WideToUtf8(d.url);
    descriptor["id"] = GuidText(d.id);
    descriptor["idBytes"] = HexBytes(&d.id, sizeof d.id);

    OrderedJson info;
    info["descriptor"] = std::move(descriptor);
    info["registrations"] = plugin.Registrations();
    const host::CalibMethodDescriptor& m = plugin.Method();
    wchar_t name[256] = L"";
    const std::int32_t named = plugin.GetName(name, 256);
    OrderedJson method;
    method["size"] = m.size;
    method["id"] = WideToUtf8(m.id);
    method["name"] = named ? WideToUtf8(name) : std::string();
    info["method"] = std::move(method);
    WriteOut(Dump(info));
    return kExitOk;
}

int RunName(const PluginHost& plugin, const CommandLine& line) {
    const std::size_t size = static_cast<std::size_t>(*line.size);
    std::wstring buffer;
    CatchOutOfMemory([&] { buffer.assign(size + 1, L'\0'); },  // one spare character the callback is not told about
                     [&] {
                         return UsageError("--size " + std::to_string(size) +
                                           ": the host cannot allocate a buffer of that many characters");
                     });
    const std::int32_t result = plugin.GetName(size ? &buffer[0] : nullptr, static_cast<std::int32_t>(size));
    OrderedJson out;
    out["result"] = result;
    if (result == 1) out["name"] = WideToUtf8(buffer.c_str());
    WriteOut(Dump(out));
    return result == 1 ? kExitOk : kExitCallbackFailed;
}

int RunCalibrate(const PluginHost& plugin, const CommandLine& line, Inputs& inputs) {
    const auto channelId = static_cast<std::int32_t>(*line.channel);
    host::CalibTable& table = *inputs.table;
    // A calibration changes coefficients: an outline of the records tells those changes, and
    // the file is read again only for changes of levels or components. A method read from a
    // stream or a pipe, which cannot be read again, is kept whole instead.
    RecordsOutline outline = OutlineOf(table);
    std::optional<host::CalibTable> copy;
    if (!inputs.methodOnDisk) copy.emplace(table);
    const std::int32_t result = plugin.Calibrate(&table, channelId);
    ReportResult("calibrate", result);
    std::optional<std::vector<TrailChange>> changes = ChangesFromOutline(outline, table);
    std::string before;
    if (!changes) {
        if (!copy) {
            copy.emplace();
            ReadMethodFile(line.files[0], *copy);
            if (!SameOutline(OutlineOf(*copy), outline))
                throw InputError(WideToUtf8(line.files[0]) +
                                 ": the file changed while calibrate ran; nothing is written");
        }
        changes = ChangesBetween(*copy, table);
        before = RecordsHash(*copy);
    } else if (!changes->empty()) {
        before = OutlineHash(outline, table);
    }
    WriteChangedMethod(plugin, line, table, result, inputs.trail, before, std::move(*changes));
    return StatusOf(result);
}

int RunQuantify(const PluginHost& plugin, const CommandLine& line, Inputs& inputs) {
    const auto channelIndex = static_cast<std::uint32_t>(*line.channel);
    const std::int32_t result = plugin.Quantify(inputs.assay.get(), inputs.table.get(), channelIndex);
    ReportResult("quantify", result);
    std::optional<AssayUncertainties> uncertainties;
    if (line.uncertainty && result == 0) {
        // Methane pooled earlier pools again, as in the report, with the other channels' methane
        // that the trail kept when the pooling removed it (the records are not written).
        if (channelIndex == 0 && !inputs.trail.entries.empty())
            RestorePooledMethane(*inputs.table, inputs.trail, VerifyTrail(inputs.trail, RecordsHash(*inputs.table)));
        uncertainties = MeasureAssayUncertainties(
            *inputs.table, *inputs.assay, channelIndex, inputs.standards ? &*inputs.standards : nullptr,
            [&](host::CalibTable* table, std::int32_t id) { return plugin.Calibrate(table, id); });
    }
    WriteOutput(line, [&](ByteSink& sink) {
        WriteAssay(sink, *inputs.assay, result, uncertainties ? &*uncertainties : nullptr);
    });
    return StatusOf(result);
}

int RunEdit(const PluginHost& plugin, const CommandLine& line, Inputs& inputs) {
    const auto channelId = static_cast<std::int32_t>(*line.channel);
    // The plug-in writes into the records while its dialog is up; only OK keeps what it left.
    const host::CalibTable asRead = *inputs.table;
    const auto edit = [&] { return plugin.Edit(inputs.table.get(), channelId, nullptr); };
    std::int32_t result = 0;
    {
        // The run takes its turn on the display only to show the dialog.
        std::optional<DisplayHeld> held;
        if (ShowsDialog(line, inputs)) held.emplace(line);
        if (line.scriptPath.empty()) {
            result = edit();
        } else {  // a failed command throws InputError
            result = RunEditScript(inputs.script, line.scriptPath, edit, {line.files[0], line.outputPath});
        }
    }
    if (result < 0) ReportResult("edit", result);
    if (result == IDOK) {
        std::vector<TrailChange> changes = ChangesBetween(asRead, *inputs.table);
        const std::string before = changes.empty() ? std::string() : RecordsHash(asRead);
        WriteChangedMethod(plugin, line, *inputs.table, result, inputs.trail, before, std::move(changes));
    } else {
        WriteOutput(line, [&](ByteSink& sink) { WriteMethod(sink, asRead, result, &inputs.trail); });
    }
    return result < 0 ? kExitCallbackFailed : kExitOk;
}

int RunReport(const PluginHost& plugin, const CommandLine& line, Inputs& inputs) {
    const ReportOutput report = MakeReport(plugin, line, inputs);
    ReportResult("calibrate", report.result);
    WriteOutput(line, [&](ByteSink& sink) { sink.Write(report.text.data(), report.text.size()); });
    return StatusOf(report.result);
}

}  // namespace calibhost
