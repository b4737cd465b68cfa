#include "command_line.h"

#include <climits>
#include <set>

#include "plain_number.h"
#include "plugin_host.h"
#include "text.h"

namespace calibhost {
namespace {

// The commands, one bit each, so that an option row names the commands it belongs to.
enum CommandBit : unsigned { kInfo = 1, kName = 2, kCalibrate = 4, kQuantify = 8, kEdit = 16, kReport = 32 };
// An option given before the command.
constexpr unsigned kGlobal = 0;

struct CommandRule {
    const wchar_t* name;
    unsigned bit;
    std::size_t fileCount;
    const char* files;  // the file arguments as the usage text names them
};

const CommandRule kCommands[] = {
    {L"info", kInfo, 0, ""},
    {L"name", kName, 0, ""},
    {L"calibrate", kCalibrate, 1, "METHOD.json"},
    {L"quantify", kQuantify, 2, "METHOD.json ASSAY.json"},
    {L"edit", kEdit, 1, "METHOD.json"},
    {L"report", kReport, 1, "METHOD.json"},
};

std::string Quoted(const std::wstring& text) { return "\"" + Printable(WideToUtf8(text)) + "\""; }

// The value given to one option, read into what the option keeps; each reader throws
// UsageError naming the option.
class OptionValue {
public:
    OptionValue(const std::wstring& option, const std::wstring& text, CommandLine& line)
        : m_option(option), m_text(text), m_line(line) {}

    const std::wstring& Text() const { return m_text; }

    // A text that names something (a report number, a unit): an empty one would name nothing.
    const std::wstring& NonEmptyText() const {
        if (m_text.empty()) throw UsageError(Name() + " needs a text, not an empty one");
        return m_text;
    }

    // A file the run reads or writes: an empty name would silently mean standard output or no
    // file at all.
    std::wstring File(bool written) const {
        if (m_text.empty()) throw UsageError(Name() + " needs a file name, not an empty text");
        m_line.namedFiles.push_back({m_option, m_text, written});
        return m_text;
    }

    std::int64_t Integer32() const {
        if (m_text.empty()) throw UsageError(Name() + " needs an integer");
        const std::optional<std::int64_t> value = desktop::ReadWholeNumber(m_text, INT32_MIN, INT32_MAX);
        if (!value) throw UsageError(Name() + ": " + Quoted(m_text) + " is not a 32-bit integer");
        return *value;
    }

    // A limit in percent: a finite number, not negative.
    double Percent() const {
        const std::optional<double> value = desktop::ReadDecimalNumber(m_text);
        if (!value)
            throw UsageError(Name() + ": " + Quoted(m_text) + " is not a percentage (a decimal number, 0 or more)");
        return *value;
    }

    std::wstring OneOf(const wchar_t* first, const wchar_t* second) const {
        if (m_text != first && m_text != second)
            throw UsageError(Name() + ": " + Quoted(m_text) + " is neither " + WideToUtf8(first) + " nor " +
                             WideToUtf8(second));
        return m_text;
    }

    std::uint32_t HostVersion() const {
        try {
            return ParseHostVersion(m_text);
        } catch (const std::invalid_argument& e) {
            throw UsageError(e.what());
        }
    }

    std::string Name() const { return WideToUtf8(m_option); }

private:
    const std::wstring& m_option;
    const std::wstring& m_text;
    CommandLine& m_line;
};

// One option: an option is added with one row here (the usage text follows from the rows).
struct OptionRule {
    const wchar_t* name;
    unsigned commands;  // the commands it belongs to, or kGlobal
    const char* value;  // its value as the usage text names it; nullptr for a flag
    bool required;
    void (*keep)(CommandLine& line, const OptionValue& value);
};

const OptionRule kOptions[] = {
    {L"--plugin", kGlobal, "PATH", false, [](CommandLine& l, const OptionValue& v) { l.pluginPath = v.File(false); }},
    {L"--host-version", kGlobal, "X", false, [](CommandLine& l, const OptionValue& v) { l.hostVersion = v.HostVersion(); }},
    {L"--config", kGlobal, "FILE", false, [](CommandLine& l, const OptionValue& v) { l.configPath = v.File(false); }},
    {L"--size", kName, "N", true,
     [](CommandLine& l, const OptionValue& v) {
         l.size = v.Integer32();
         if (*l.size < 0) throw UsageError("--size must not be negative");
     }},
    {L"--channel", kCalibrate | kEdit | kReport, "ID", true,
     [](CommandLine& l, const OptionValue& v) { l.channel = v.Integer32(); }},
    {L"--channel", kQuantify, "INDEX", true,
     [](CommandLine& l, const OptionValue& v) {
         l.channel = v.Integer32();
         if (*l.channel < 0) throw UsageError("--channel: a channel index must not be negative");
     }},
    {L"-o", kCalibrate | kQuantify | kEdit, "OUT.json", false,
     [](CommandLine& l, const OptionValue& v) { l.outputPath = v.File(true); }},
    {L"-o", kReport, "OUT", false, [](CommandLine& l, const OptionValue& v) { l.outputPath = v.File(true); }},
    {L"--script", kEdit, "FILE", false, [](CommandLine& l, const OptionValue& v) { l.scriptPath = v.File(false); }},
    {L"--reason", kCalibrate | kEdit, "TEXT", false, [](CommandLine& l, const OptionValue& v) { l.reason = v.Text(); }},
    {L"--uncertainty", kQuantify, nullptr, false, [](CommandLine& l, const OptionValue&) { l.uncertainty = true; }},
    {L"--standards", kQuantify | kReport, "FILE.json", false,
     [](CommandLine& l, const OptionValue& v) { l.standardsPath = v.File(false); }},
    {L"--format", kReport, "html|json", false,
     [](CommandLine& l, const OptionValue& v) { l.format = v.OneOf(L"html", L"json"); }},
    {L"--max-deviation", kReport, "P", false,
     [](CommandLine& l, const OptionValue& v) { l.maxDeviation = v.Percent(); }},
    {L"--max-rsd", kReport, "P", false, [](CommandLine& l, const OptionValue& v) { l.maxRsd = v.Percent(); }},
    {L"--max-injection-rsd", kReport, "P", false,
     [](CommandLine& l, const OptionValue& v) { l.maxInjectionRsd = v.Percent(); }},
    {L"--grubbs", kReport, nullptr, false, [](CommandLine& l, const OptionValue&) { l.grubbs = true; }},
    {L"--adequacy", kReport, nullptr, false, [](CommandLine& l, const OptionValue&) { l.adequacy = true; }},
    {L"--lang", kReport, "ru|en", false, [](CommandLine& l, const OptionValue& v) { l.language = v.OneOf(L"ru", L"en"); }},
    {L"--title", kReport, "TEXT", false, [](CommandLine& l, const OptionValue& v) { l.title = v.Text(); }},
    {L"--analyst", kReport, "NAME", false, [](CommandLine& l, const OptionValue& v) { l.analyst = v.Text(); }},
    {L"--instrument", kReport, "NAME", false, [](CommandLine& l, const OptionValue& v) { l.instrument = v.Text(); }},
    {L"--number", kReport, "TEXT", false, [](CommandLine& l, const OptionValue& v) { l.number = v.NonEmptyText(); }},
    {L"--amount-unit", kReport, "TEXT", false,
     [](CommandLine& l, const OptionValue& v) { l.amountUnit = v.NonEmptyText(); }},
    {L"--area-unit", kReport, "TEXT", false, [](CommandLine& l, const OptionValue& v) { l.areaUnit = v.NonEmptyText(); }},
};

// The row of an option for the command (kGlobal: before the command), or nullptr.
const OptionRule* FindOption(const std::wstring& name, unsigned command) {
    for (const OptionRule& rule : kOptions)
        if (name == rule.name && (command == kGlobal ? rule.commands == kGlobal : (rule.commands & command) != 0))
            return &rule;
    return nullptr;
}

std::string UsageOf(const OptionRule& rule) {
    std::string text = WideToUtf8(rule.name);
    if (rule.value) text += std::string(" ") + rule.value;
    return rule.required ? text : "[" + text + "]";
}

std::string MakeUsage() {
    std::string usage = "usage: calibhost";
    for (const OptionRule& rule : kOptions)
        if (rule.commands == kGlobal) usage += " " + UsageOf(rule);
    usage += " COMMAND ...\n";
    constexpr std::size_t kWidth = 100;
    for (const CommandRule& command : kCommands) {
        std::string line = "  " + WideToUtf8(command.name);
        if (*command.files) line += std::string(" ") + command.files;
        for (const OptionRule& rule : kOptions) {
            if (!(rule.commands & command.bit)) continue;
            const std::string part = UsageOf(rule);
            if (line.size() + 1 + part.size() > kWidth) {
                usage += line + "\n";
                line = std::string(9, ' ') + part;
            } else {
                line += " " + part;
            }
        }
        usage += line + "\n";
    }
    return usage;
}

}  // namespace

const std::string& Usage() {
    static const std::string usage = MakeUsage();
    return usage;
}

CommandLine ParseCommandLine(int argc, wchar_t** argv) {
    CommandLine line;
    std::set<std::wstring> given;
    int i = 1;
    // Reads the option at argv[i] (and its value) by its row.
    const auto read = [&](const OptionRule& rule) {
        const std::wstring option = argv[i];
        std::wstring text;
        if (rule.value) {
            if (i + 1 >= argc) throw UsageError(WideToUtf8(option) + " needs a value");
            text = argv[++i];
        }
        if (!given.insert(option).second) throw UsageError(WideToUtf8(option) + " is given twice");
        rule.keep(line, OptionValue(option, text, line));
    };

    for (; i < argc && argv[i][0] == L'-' && argv[i][1] == L'-'; ++i) {
        const OptionRule* rule = FindOption(argv[i], kGlobal);
        if (!rule) throw UsageError("unknown option " + Printable(WideToUtf8(argv[i])));
        read(*rule);
    }
    if (i >= argc) throw UsageError("no command given");
    line.command = argv[i++];
    const CommandRule* command = nullptr;
    for (const CommandRule& c : kCommands)
        if (line.command == c.name) command = &c;
    if (!command) throw UsageError("unknown command " + Printable(WideToUtf8(line.command)));

    for (; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (!arg.empty() && arg[0] == L'-' && arg != L"-") {  // "-" alone names standard input
            const OptionRule* rule = FindOption(arg, command->bit);
            if (!rule)
                throw UsageError("unknown option " + Printable(WideToUtf8(arg)) + " for " + WideToUtf8(line.command));
            read(*rule);
        } else {
            if (arg.empty()) throw UsageError("a file argument must not be an empty text");
            line.files.push_back(arg);
            line.namedFiles.push_back({L"", arg, false});
        }
    }
    if (line.files.size() != command->fileCount)
        throw UsageError(WideToUtf8(line.command) + " takes " + std::to_string(command->fileCount) +
                         " file argument(s)");
    for (const OptionRule& rule : kOptions)
        if (rule.required && (rule.commands & command->bit) && !given.count(rule.name))
            throw UsageError(WideToUtf8(line.command) + " needs " + WideToUtf8(rule.name));
    if (line.command == L"quantify" && !line.standardsPath.empty() && !line.uncertainty)
        throw UsageError("--standards: the reference mixtures take part in the uncertainty of the amounts; give "
                         "--uncertainty too");
    return line;
}

}  // namespace calibhost
