// The commands of the stand-in host. Each returns the program's exit status.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "audit_trail.h"
#include "command_line.h"
#include "dialog_script.h"
#include "plugin_host.h"
#include "records_json.h"
#include "records.h"
#include "standards_file.h"

namespace calibhost {

enum ExitStatus { kExitOk = 0, kExitBadInput = 2, kExitCallbackFailed = 3, kExitPluginFault = 4 };

// The records a command works on and the dialog script of `edit`, read and checked before the
// plug-in is loaded, so that a bad input file stops the run before the plug-in sees anything
// and before it waits for the display.
struct Inputs {
    std::unique_ptr<host::CalibTable> table;
    AuditTrail trail;  // the method's audit trail
    bool methodOnDisk = false;  // the method file can be read again
    std::unique_ptr<host::AssayResult> assay;
    FileDigest methodDigest;  // `report` only: the method file's bytes as they were read
    std::optional<ReferenceMixtures> standards;  // --standards
    FileDigest standardsDigest;                  // report: size, time and SHA-256 of the standards read
    std::vector<ScriptCommand> script;
};
Inputs ReadInputs(const CommandLine& line);  // throws InputError

// Every file the command line names is resolved to the file it means, and every output is
// checked to be writable there, before anything is read: InputError or OutputError naming the
// file and why.
void CheckNamedFiles(const CommandLine& line);

// The settings a run takes from its environment, checked before anything is read: the
// display wait (any run may show a window: the plug-in's warning for an old host) and, for a
// report, SOURCE_DATE_EPOCH. Throws InputError naming the variable.
void CheckSettings(const CommandLine& line);

// How this run names itself to runs that wait for the display: "calibhost edit method.json".
std::string RunName(const CommandLine& line);
// An interactive `edit` of a channel that shows the dialog needs a display a person can see:
// throws InputError at once without one (no DISPLAY, or the Wine session's private display,
// which nobody sees).
void RequireVisibleDisplay(const CommandLine& line, const Inputs& inputs);

int RunInfo(const PluginHost& plugin);
int RunName(const PluginHost& plugin, const CommandLine& line);
int RunCalibrate(const PluginHost& plugin, const CommandLine& line, Inputs& inputs);
int RunQuantify(const PluginHost& plugin, const CommandLine& line, Inputs& inputs);
int RunEdit(const PluginHost& plugin, const CommandLine& line, Inputs& inputs);
int RunReport(const PluginHost& plugin, const CommandLine& line, Inputs& inputs);

}  // namespace calibhost
