// Reads a dialog script line by line into commands, refusing a bad line before the dialog opens.
#include <cctype>
#include <climits>
#include <cstdio>
#include <windows.h>

#include "dialog_script.h"
#include "plain_number.h"
#include "records_json.h"
#include "text.h"

namespace calibhost {
namespace {

struct Syntax {
    const char* name;
    ScriptOp op;
    int numbers;       // how many integer arguments
    bool text;         // the rest of the line is one text argument
    int minimum;       // smallest value allowed for the numbers
};

const Syntax kSyntax[] = {
    {"dump", ScriptOp::Dump, 0, false, 0},
    {"select-component", ScriptOp::SelectComponent, 1, false, 0},
    {"select-model", ScriptOp::SelectModel, 1, false, 0},
    {"add-level", ScriptOp::AddLevel, 0, false, 0},
    {"remove-level", ScriptOp::RemoveLevel, 0, false, 0},
    {"clear-levels", ScriptOp::ClearLevels, 0, false, 0},
    {"copy", ScriptOp::Copy, 0, false, 0},
    {"chromatogram", ScriptOp::Chromatogram, 0, false, 0},
    {"select-row", ScriptOp::SelectRow, 1, false, 0},
    {"dblclick-cell", ScriptOp::DblclickCell, 2, false, 0},
    {"type", ScriptOp::Type, 0, true, 0},
    {"key", ScriptOp::Key, 0, true, 0},
    {"clipboard", ScriptOp::Clipboard, 0, false, 0},
    {"zoom", ScriptOp::Zoom, 4, false, INT_MIN},
    {"dblclick-chart", ScriptOp::DblclickChart, 0, false, 0},
    {"resize", ScriptOp::Resize, 2, false, 1},
    {"screenshot", ScriptOp::Screenshot, 0, true, 0},
    {"ok", ScriptOp::Ok, 0, false, 0},
    {"cancel", ScriptOp::Cancel, 0, false, 0},
};

struct KeyName {
    const char* name;
    unsigned vk;
};
const KeyName kKeys[] = {
    {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"TAB", VK_TAB}, {"DELETE", VK_DELETE}, {"INSERT", VK_INSERT},
};

std::string Upper(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// "shift+ctrl+DELETE" and the like; modifiers in any order, names in any letter case.
bool ParseKey(const std::string& keyName, ScriptCommand& command) {
    std::string rest = Upper(keyName);
    for (;;) {
        if (rest.rfind("SHIFT+", 0) == 0) {
            command.modifiers |= kScriptShift;
            rest.erase(0, 6);
        } else if (rest.rfind("CTRL+", 0) == 0) {
            command.modifiers |= kScriptCtrl;
            rest.erase(0, 5);
        } else {
            break;
        }
    }
    for (const KeyName& key : kKeys)
        if (rest == key.name) {
            command.vk = key.vk;
            return true;
        }
    return false;
}

// `type` presses a key for every character, so a control character would act as a key
// (Escape ends the cell edit, Enter commits it) instead of being text: printable text only,
// and no longer than an edit box holds.
template <class Fail>
void CheckTypedText(const std::wstring& text, const Fail& fail) {
    if (text.size() > kLongestTypedText)
        fail("type takes at most " + std::to_string(kLongestTypedText) + " characters, the most a cell's edit box holds (" +
             std::to_string(text.size()) + " given)");
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t ch = text[i];
        if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) {
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
            fail("type takes printable text only: character " + std::to_string(i + 1) + " is the control character " +
                 code);
        }
    }
}

}  // namespace

std::vector<ScriptCommand> ParseDialogScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptCommand> commands;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte-order mark

        const auto fail = [&](const std::string& message) {
            throw InputError(fileName + ":" + std::to_string(lineNumber) + ": " +
                             Printable(message + " (\"" + line + "\")"));
        };
        const std::vector<std::string> words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;

        const Syntax* syntax = nullptr;
        for (const Syntax& s : kSyntax)
            if (words[0] == s.name) syntax = &s;
        if (!syntax) fail("unknown command \"" + words[0] + "\"");

        ScriptCommand command;
        command.line = lineNumber;
        command.op = syntax->op;
        command.source = line;
        if (syntax->text) {
            // The text is everything after the command and one blank, kept as written.
            const std::size_t at = line.find(words[0]) + words[0].size();
            const std::string argument = at < line.size() ? line.substr(at + 1) : std::string();
            if (argument.empty()) fail(words[0] + " needs an argument");
            if (command.op == ScriptOp::Key) {
                if (words.size() != 2 || !ParseKey(words[1], command))
                    fail("key needs one of RETURN, ESCAPE, TAB, DELETE, INSERT, optionally after shift+ or ctrl+");
            } else {
                try {
                    command.text = Utf8ToWide(argument);
                } catch (const std::invalid_argument&) {
                    fail("the text is not UTF-8");
                }
                if (command.op == ScriptOp::Type) CheckTypedText(command.text, fail);
            }
        } else {
            if (static_cast<int>(words.size()) - 1 != syntax->numbers)
                fail(words[0] + " takes " + std::to_string(syntax->numbers) + " number" +
                     (syntax->numbers == 1 ? "" : "s"));
            for (std::size_t i = 1; i < words.size(); ++i) {
                const std::optional<std::int64_t> value = desktop::ReadWholeNumber(words[i], INT_MIN, INT_MAX);
                if (!value) fail("\"" + words[i] + "\" is not an integer");
                if (*value < syntax->minimum)
                    fail("\"" + words[i] + "\" must be at least " + std::to_string(syntax->minimum));
                command.numbers.push_back(static_cast<int>(*value));
            }
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace calibhost
