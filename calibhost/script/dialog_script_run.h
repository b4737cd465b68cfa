// Running a dialog script: each command becomes a step that the desktop's modal driver runs
// inside the calibration dialog's own modal loop, once the input and the messages of the
// step before have been handled.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialog_script.h"

namespace calibhost {

struct ScriptOutcome {
    std::int32_t result = 0;   // what the edit callback returned
    bool dialogShown = false;  // the calibration dialog appeared (a channel without
                               // components shows none)
    std::string failure;       // empty, or "FILE:LINE: command: what went wrong"
};

// Calls openDialog (which shows the dialog modally and returns when it is closed) and drives
// the dialog with the commands. A failing command stops the script and closes the dialog
// with Cancel; so does a script that ends without `ok` or `cancel`. Message boxes that
// appear meanwhile are answered with OK and reported on standard error.
// The files of the edit, which a screenshot must never overwrite: the method file read and
// the output file (empty for standard output).
struct EditFiles {
    std::wstring method;
    std::wstring output;
};

ScriptOutcome RunDialogScript(const std::vector<ScriptCommand>& commands, const std::string& fileName,
                              const std::function<std::int32_t()>& openDialog, const EditFiles& files = {});

// The `edit --script` command's parts. ReadEditScript reads the script file and checks every
// line before anything is shown: InputError for a bad line, and for a picture that could not
// be written (its name refused, a read-only file) or would overwrite one of the edit's files.
// RunEditScript runs the commands around openDialog and returns what the callback returned; a
// failed command throws InputError with its line, once the dialog is closed.
std::vector<ScriptCommand> ReadEditScript(const std::wstring& scriptPath, const EditFiles& files);
std::int32_t RunEditScript(const std::vector<ScriptCommand>& commands, const std::wstring& scriptPath,
                           const std::function<std::int32_t()>& openDialog, const EditFiles& files);

}  // namespace calibhost
