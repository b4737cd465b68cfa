// The stand-in host: loads the plug-in through its exports, owns the host records, answers
// the host services and calls the method's callbacks on records read from JSON files.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "commands.h"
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

int Run(int argc, wchar_t** argv) {
    CommandLine line;
    Inputs inputs;
    try {
        line = ParseCommandLine(argc, argv);
        if (!line.configPath.empty())
            HostServices::Instance().SetSettings(
                ParseConfig(ReadFileBytes(line.configPath), WideToUtf8(line.configPath)));
        inputs = ReadInputs(line);
    } catch (const UsageError& e) {
        WriteErr(std::string("calibhost: ") + e.what() + "\n" + kUsage);
        return kExitBadInput;
    } catch (const InputError& e) {
        WriteErr(std::string("calibhost: ") + e.what() + "\n");
        return kExitBadInput;
    }

    // The plug-in stays loaded until the handlers below are done: an exception object that
    // came from the plug-in may need the plug-in's code to be destroyed.
    std::unique_ptr<PluginHost> plugin;
    try {
        plugin = std::make_unique<PluginHost>(line.pluginPath.empty() ? DefaultPluginPath() : line.pluginPath,
                                              line.hostVersion);
        if (line.command == L"info") return RunInfo(*plugin);
        if (line.command == L"name") return RunName(*plugin, line);
        if (line.command == L"calibrate") return RunCalibrate(*plugin, line, inputs);
        if (line.command == L"quantify") return RunQuantify(*plugin, line, inputs);
        if (line.command == L"report") return RunReport(*plugin, line, inputs);
        return RunEdit(*plugin, line, inputs);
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

}  // namespace

int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return Run(argc, argv);
}
