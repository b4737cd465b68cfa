// The stand-in host's command line.
#pragma once
#include <cstdint>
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

// A file the command line names: what named it ("-o", or "" for a file argument), the name
// as given, and whether the run writes it (or reads it).
struct NamedFile {
    std::wstring option;
    std::wstring name;
    bool written = false;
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
    std::wstring reason;                  // edit, calibrate: --reason, the audit trail's reason
    bool uncertainty = false;             // quantify: --uncertainty
    std::wstring standardsPath;           // quantify, report: --standards, empty for none
    std::wstring format;                  // report: --format, empty for the default (html)
    std::optional<double> maxDeviation;   // report: --max-deviation, percent
    std::optional<double> maxRsd;         // report: --max-rsd, percent
    std::optional<double> maxInjectionRsd;  // report: --max-injection-rsd, percent
    bool grubbs = false;                  // report: --grubbs
    bool adequacy = false;                // report: --adequacy
    std::wstring language;                // report: --lang, empty for the default (ru)
    std::optional<std::wstring> title, analyst, instrument;  // report: --title, --analyst, --instrument
    std::optional<std::wstring> number;   // report: --number
    std::optional<std::wstring> amountUnit, areaUnit;  // report: --amount-unit, --area-unit
    // Every file named above (file arguments and file options), in the order given.
    std::vector<NamedFile> namedFiles;
};

// Reads the command line by the table of options in command_line.cpp, where an option is
// added in one row: its name, the commands it belongs to, its value and where it is kept.
// Throws UsageError: an unknown option or one of another command, an option given twice or
// without its value at the end, a number that is not plain decimal or out of its range.
CommandLine ParseCommandLine(int argc, wchar_t** argv);
// The usage text, made from the same table.
const std::string& Usage();

}  // namespace calibhost
