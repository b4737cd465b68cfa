// The stand-in host: loads the plug-in through its exports, owns the host records, answers
// the host services and calls the method's callbacks on records read from JSON files.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <new>

#include "commands.h"
#include "display_turn.h"
#include "host_services.h"
#include "records_json.h"
#include "text.h"

using namespace calibhost;

namespace {

std::wstring DefaultPluginPath() {
    wchar_t path[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return folder + L"abscalib.dll";
}

int RunCommand(const PluginHost& plugin, const CommandLine& line, Inputs& inputs) {
    if (line.command == L"info") return RunInfo(plugin);
    if (line.command == L"name") return RunName(plugin, line);
    if (line.command == L"calibrate") return RunCalibrate(plugin, line, inputs);
    if (line.command == L"quantify") return RunQuantify(plugin, line, inputs);
    if (line.command == L"report") return RunReport(plugin, line, inputs);
    return RunEdit(plugin, line, inputs);
}

int Run(int argc, wchar_t** argv) {
    CommandLine line;
    Inputs inputs;
    try {
        line = ParseCommandLine(argc, argv);
        CheckSettings(line);
        CheckNamedFiles(line);
        if (!line.configPath.empty())
            HostServices::Instance().SetSettings(ReadConfigFile(line.configPath));
        inputs = ReadInputs(line);
        RequireVisibleDisplay(line, inputs);
    } catch (const UsageError& e) {
        WriteErr(std::string("calibhost: ") + e.what() + "\n" + Usage());
        return kExitBadInput;
    } catch (const InputError& e) {
        WriteErr(std::string("calibhost: ") + e.what() + "\n");
        return kExitBadInput;
    } catch (const OutputError& e) {
        WriteErr(std::string("calibhost: ") + e.what() + "\n");
        return kExitBadInput;
    } catch (const std::bad_alloc&) {
        WriteErr("calibhost: out of memory while reading the input files\n");
        return kExitBadInput;
    }

    // The plug-in stays loaded until the handlers below are done: an exception object that
    // came from the plug-in may need the plug-in's code to be destroyed.
    std::unique_ptr<PluginHost> plugin;
    // A window the plug-in shows of its own accord (the warning for an old host) waits for
    // its turn on the display like the dialog.
    const desktop::DisplayTurnOnFirstWindow displayTurn(RunName(line));
    try {
        plugin = std::make_unique<PluginHost>(line.pluginPath.empty() ? DefaultPluginPath() : line.pluginPath,
                                              line.hostVersion);
        const int status = RunCommand(*plugin, line, inputs);
        // A line the plug-in had printed through a host service may have been lost.
        if (!StandardOutputFault().empty()) throw OutputError(StandardOutputFault());
        return status;
    } catch (const UsageError& e) {
        WriteErr(std::string("calibhost: ") + e.what() + "\n" + Usage());
        return kExitBadInput;
    } catch (const OutputError& e) {
        WriteErr(std::string("calibhost: ") + e.what() + "\n");
        return kExitBadInput;
    } catch (const InputError& e) {
        WriteErr(std::string("calibhost: ") + e.what() + "\n");
        return kExitBadInput;
    } catch (const LoadError& e) {
        WriteErr(std::string("calibhost: ") + e.what() + "\n");
        return kExitPluginFault;
    } catch (const std::exception& e) {
        WriteErr(std::string("calibhost: exception from the plug-in: ") + e.what() + "\n");
        return kExitPluginFault;
    } catch (...) {
        WriteErr("calibhost: an unknown exception left the plug-in\n");
        return kExitPluginFault;
    }
}

// With CALIBHOST_PEAK_MEMORY set, tells on standard error how much memory the run took at
// its peak (for the benchmarks; not part of the program's contract).
void ReportPeakMemory() {
    if (!::GetEnvironmentVariableW(L"CALIBHOST_PEAK_MEMORY", nullptr, 0)) return;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters)) return;
    WriteErr("calibhost: peak working set " + std::to_string(counters.PeakWorkingSetSize) + " bytes\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const int status = Run(argc, argv);
    ReportPeakMemory();
    return status;
}
