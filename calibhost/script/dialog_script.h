// Dialog scripts of `edit --script`: one command a line, read completely before the dialog
// opens, so that a misspelt command never leaves a half-driven dialog behind.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "LevelTexts.h"

namespace calibhost {

enum class ScriptOp {
    Dump, SelectComponent, SelectModel, AddLevel, RemoveLevel, ClearLevels, Copy, Chromatogram,
    SelectRow, DblclickCell, Type, Key, Clipboard, Zoom, DblclickChart, Resize, Screenshot, Ok, Cancel
};

// Modifier keys of `key`.
enum ScriptModifiers : unsigned { kScriptShift = 1, kScriptCtrl = 2 };

struct ScriptCommand {
    int line = 0;               // 1-based line of the script file
    ScriptOp op = ScriptOp::Dump;
    std::string source;         // the line as written, for messages
    std::vector<int> numbers;   // the numeric arguments, in order
    std::wstring text;          // `type` text, `screenshot` path
    unsigned vk = 0;            // `key`: the virtual-key code
    unsigned modifiers = 0;     // `key`: ScriptModifiers
};

// The longest text `type` takes: what a level cell's edit box holds.
constexpr std::size_t kLongestTypedText = LEVEL_CELL_MAX_TEXT;

// The largest script file read: far more than any script needs (a `type` of the longest text
// takes 3 KB at most).
constexpr std::size_t kLongestScript = 1u << 20;

// Parses UTF-8 script text; throws InputError "FILE:LINE: message" on the first bad line.
// Blank lines and lines starting with '#' are skipped; a trailing carriage return is
// dropped. Row, column, component and model numbers count from 0.
std::vector<ScriptCommand> ParseDialogScript(const std::string& text, const std::string& fileName);

}  // namespace calibhost
