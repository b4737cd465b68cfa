#include "command_line.h"

#include <cmath>
#include <cwchar>
#include <set>

#include "plugin_host.h"
#include "text.h"

namespace calibhost {

const char* const kUsage =
    "usage: calibhost [--plugin PATH] [--host-version X] [--config FILE] COMMAND ...\n"
    "  info\n"
    "  name --size N\n"
    "  calibrate METHOD.json --channel ID [-o OUT.json]\n"
    "  quantify METHOD.json ASSAY.json --channel INDEX [-o OUT.json] [--uncertainty [--standards FILE.json]]\n"
    "  edit METHOD.json --channel ID [-o OUT.json] [--script FILE]\n"
    "  report METHOD.json --channel ID [-o OUT] [--format html|json] [--max-deviation P] [--max-rsd P]\n"
    "         [--grubbs] [--lang ru|en] [--title TEXT] [--analyst NAME] [--instrument NAME]\n";

namespace {

std::int64_t ParseInteger(const std::wstring& option, const std::wstring& text) {
    const std::string name = WideToUtf8(option);
    if (text.empty()) throw UsageError(name + " needs an integer");
    wchar_t* end = nullptr;
    errno = 0;
    const long long value = std::wcstoll(text.c_str(), &end, 10);
    if (*end != L'\0' || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        throw UsageError(name + ": \"" + WideToUtf8(text) + "\" is not a 32-bit integer");
    return value;
}

// A limit in percent: a finite number, not negative.
double ParsePercent(const std::wstring& option, const std::wstring& text) {
    wchar_t* end = nullptr;
    const double value = text.empty() ? 0.0 : std::wcstod(text.c_str(), &end);
    if (text.empty() || *end != L'\0' || !std::isfinite(value) || value < 0.0)
        throw UsageError(WideToUtf8(option) + ": \"" + WideToUtf8(text) +
                         "\" is not a percentage (a number, 0 or more)");
    return value;
}

struct CommandShape {
    const wchar_t* name;
    std::size_t files;
    bool channel, size, output, script;
};

const CommandShape kCommands[] = {
    {L"info", 0, false, false, false, false},
    {L"name", 0, false, true, false, false},
    {L"calibrate", 1, true, false, true, false},
    {L"quantify", 2, true, false, true, false},
    {L"edit", 1, true, false, true, true},
    {L"report", 1, true, false, true, false},
};

}  // namespace

CommandLine ParseCommandLine(int argc, wchar_t** argv) {
    CommandLine line;
    int i = 1;
    std::set<std::wstring> given;
    auto value = [&](const std::wstring& option) -> std::wstring {
        if (i + 1 >= argc) throw UsageError(WideToUtf8(option) + " needs a value");
        if (!given.insert(option).second) throw UsageError(WideToUtf8(option) + " is given twice");
        return argv[++i];
    };
    // A file name: an empty one would silently mean standard output or no file at all.
    auto fileName = [&](const std::wstring& option) -> std::wstring {
        std::wstring name = value(option);
        if (name.empty()) throw UsageError(WideToUtf8(option) + " needs a file name, not an empty text");
        return name;
    };
    for (; i < argc && argv[i][0] == L'-' && argv[i][1] == L'-'; ++i) {
        const std::wstring option = argv[i];
        if (option == L"--plugin") {
            line.pluginPath = fileName(option);
        } else if (option == L"--host-version") {
            try {
                line.hostVersion = ParseHostVersion(value(option));
            } catch (const std::invalid_argument& e) {
                throw UsageError(e.what());
            }
        } else if (option == L"--config") {
            line.configPath = fileName(option);
        } else {
            throw UsageError("unknown option " + WideToUtf8(option));
        }
    }
    if (i >= argc) throw UsageError("no command given");
    line.command = argv[i++];
    const CommandShape* shape = nullptr;
    for (const CommandShape& s : kCommands)
        if (line.command == s.name) shape = &s;
    if (!shape) throw UsageError("unknown command " + WideToUtf8(line.command));

    for (; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"--channel" && shape->channel) {
            line.channel = ParseInteger(arg, value(arg));
        } else if (arg == L"--size" && shape->size) {
            line.size = ParseInteger(arg, value(arg));
        } else if (arg == L"-o" && shape->output) {
            line.outputPath = fileName(arg);
        } else if (arg == L"--script" && shape->script) {
            line.scriptPath = fileName(arg);
        } else if (arg == L"--uncertainty" && line.command == L"quantify") {
            if (line.uncertainty) throw UsageError("--uncertainty is given twice");
            line.uncertainty = true;
        } else if (arg == L"--standards" && (line.command == L"quantify" || line.command == L"report")) {
            line.standardsPath = fileName(arg);
        } else if (arg == L"--format" && line.command == L"report") {
            line.format = value(arg);
            if (line.format != L"html" && line.format != L"json")
                throw UsageError("--format: \"" + WideToUtf8(line.format) + "\" is neither html nor json");
        } else if (arg == L"--max-deviation" && line.command == L"report") {
            line.maxDeviation = ParsePercent(arg, value(arg));
        } else if (arg == L"--max-rsd" && line.command == L"report") {
            line.maxRsd = ParsePercent(arg, value(arg));
        } else if (arg == L"--grubbs" && line.command == L"report") {
            line.grubbs = true;
        } else if (arg == L"--lang" && line.command == L"report") {
            line.language = value(arg);
            if (line.language != L"ru" && line.language != L"en")
                throw UsageError("--lang: \"" + WideToUtf8(line.language) + "\" is neither ru nor en");
        } else if (arg == L"--title" && line.command == L"report") {
            line.title = value(arg);
        } else if (arg == L"--analyst" && line.command == L"report") {
            line.analyst = value(arg);
        } else if (arg == L"--instrument" && line.command == L"report") {
            line.instrument = value(arg);
        } else if (!arg.empty() && arg[0] == L'-') {
            throw UsageError("unknown option " + WideToUtf8(arg) + " for " + WideToUtf8(line.command));
        } else {
            line.files.push_back(arg);
        }
    }
    if (line.files.size() != shape->files)
        throw UsageError(WideToUtf8(line.command) + " takes " + std::to_string(shape->files) + " file argument(s)");
    if (shape->channel && !line.channel) throw UsageError(WideToUtf8(line.command) + " needs --channel");
    if (shape->size && !line.size) throw UsageError("name needs --size");
    if (line.size && *line.size < 0) throw UsageError("--size must not be negative");
    if (line.command == L"quantify" && *line.channel < 0)
        throw UsageError("--channel: a channel index must not be negative");
    if (line.command == L"quantify" && !line.standardsPath.empty() && !line.uncertainty)
        throw UsageError("--standards: the reference mixtures take part in the uncertainty of the amounts; give "
                         "--uncertainty too");
    return line;
}

}  // namespace calibhost
