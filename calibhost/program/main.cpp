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
#include <optional>
#include <string>

#include "commands.h"
#include "display_turn.h"
#include "host_services.h"
#include "out_of_memory.h"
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

int Fail(const std::string& message, int status) {
    WriteErr("calibhost: " + message + "\n");
    return status;
}

// What the host was doing, for a message that memory ran out in its own code.
std::string OutOfMemory(const CommandLine& line, bool reading) {
    std::string what = "out of memory in the host (not in the plug-in) while ";
    what += reading ? "reading the input files" : "running " + WideToUtf8(line.command);
    if (!line.files.empty()) what += " on " + WideToUtf8(line.files[0]);
    return what;
}

// Reads the command line and the inputs, loads the plug-in and runs the command; returns the
// exit status.
int RunCommandLine(int argc, wchar_t** argv, CommandLine& line, Inputs& inputs, bool& reading,
                   std::unique_ptr<PluginHost>& plugin, std::optional<desktop::DisplayTurnOnFirstWindow>& displayTurn) {
    line = ParseCommandLine(argc, argv);
    CheckSettings(line);
    CheckNamedFiles(line);
    if (!line.configPath.empty())
        HostServices::Instance().SetSettings(ReadConfigFile(line.configPath));
    inputs = ReadInputs(line);
    RequireVisibleDisplay(line, inputs);
    reading = false;

    displayTurn.emplace(RunName(line));
    plugin = std::make_unique<PluginHost>(line.pluginPath.empty() ? DefaultPluginPath() : line.pluginPath,
                                          line.hostVersion);
    const int status = RunCommand(*plugin, line, inputs);
    // A line the plug-in had printed through a host service may have been lost.
    if (!StandardOutputFault().empty()) throw OutputError(StandardOutputFault());
    return status;
}

int Run(int argc, wchar_t** argv) {
    CommandLine line;
    Inputs inputs;
    bool reading = true;
    // The plug-in stays loaded until the handlers below are done: an exception object that
    // came from the plug-in may need the plug-in's code to be destroyed.
    std::unique_ptr<PluginHost> plugin;
    // A window the plug-in shows of its own accord (the warning for an old host) waits for
    // its turn on the display like the dialog.
    std::optional<desktop::DisplayTurnOnFirstWindow> displayTurn;
    try {
        return CatchOutOfMemory([&] { return RunCommandLine(argc, argv, line, inputs, reading, plugin, displayTurn); },
                                [&] { return OutOfMemoryError(OutOfMemory(line, reading)); });
    } catch (const UsageError& e) {
        WriteErr(std::string("calibhost: ") + e.what() + "\n" + Usage());
        return kExitBadInput;
    } catch (const InputError& e) {
        return Fail(e.what(), kExitBadInput);
    } catch (const OutputError& e) {
        return Fail(e.what(), kExitBadInput);
    } catch (const PluginFault& e) {
        return Fail(e.what(), kExitPluginFault);
    } catch (const LoadError& e) {
        return Fail(e.what(), kExitPluginFault);
    } catch (const OutOfMemoryError& e) {
        return Fail(e.what(), kExitBadInput);
    } catch (const std::exception& e) {
        return Fail(std::string("the host failed: ") + e.what(), kExitBadInput);
    } catch (...) {
        return Fail("the host failed", kExitBadInput);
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
