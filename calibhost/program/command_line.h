// The stand-in host's command line.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace calibhost {

// Bad usage: exit status 2 with the message and the usage text.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    std::wstring pluginPath;              // empty: the plug-in next to the program
    std::uint32_t hostVersion = 0x04170C00;
    std::wstring configPath;              // empty: default settings
    std::wstring command;
    std::vector<std::wstring> files;      // positional arguments of the command
    std::optional<std::int64_t> channel;  // --channel
    std::optional<std::int64_t> size;     // --size
    std::wstring outputPath;              // -o
    std::wstring scriptPath;              // --script
    bool uncertainty = false;             // quantify: --uncertainty
    std::wstring standardsPath;           // quantify, report: --standards, empty for none
    std::wstring format;                  // report: --format, empty for the default (html)
    std::optional<double> maxDeviation;   // report: --max-deviation, percent
    std::optional<double> maxRsd;         // report: --max-rsd, percent
    bool grubbs = false;                  // report: --grubbs
    std::wstring language;                // report: --lang, empty for the default (ru)
    std::optional<std::wstring> title, analyst, instrument;  // report: --title, --analyst, --instrument
};

CommandLine ParseCommandLine(int argc, wchar_t** argv);
extern const char* const kUsage;

}  // namespace calibhost
