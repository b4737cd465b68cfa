// Reading dialog scripts: every command with its arguments, and the first bad line named.
#include <gtest/gtest.h>

#include <windows.h>

#include "dialog_script.h"
#include "records_json.h"

using calibhost::InputError;
using calibhost::ParseDialogScript;
using calibhost::ScriptCommand;
using calibhost::ScriptOp;

namespace {

TEST(DialogScript, ReadsEveryCommand) {
    const std::string script =
        "# a whole session\r\n"
        "\r\n"
        "dump\r\n"
        "  select-component 1\n"
        "select-model 0\n"
        "add-level\nremove-level\nclear-levels\ncopy\nchromatogram\n"
        "select-row 2\n"
        "dblclick-cell 0 4\n"
        "type  12,5 мг\n"
        "key shift+DELETE\n"
        "key ctrl+shift+insert\n"
        "key RETURN\n"
        "clipboard\n"
        "zoom 10 20 -5 300\n"
        "dblclick-chart\n"
        "resize 900 700\n"
        "screenshot C:\\pictures\\градуировка.png\n"
        "ok\n"
        "cancel";
    const std::vector<ScriptCommand> c = ParseDialogScript(script, "s.txt");
    ASSERT_EQ(c.size(), 21u);
    EXPECT_EQ(c[0].op, ScriptOp::Dump);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].op, ScriptOp::SelectComponent);
    EXPECT_EQ(c[1].numbers, std::vector<int>{1});
    EXPECT_EQ(c[2].op, ScriptOp::SelectModel);
    const ScriptOp buttons[] = {ScriptOp::AddLevel, ScriptOp::RemoveLevel, ScriptOp::ClearLevels, ScriptOp::Copy,
                                ScriptOp::Chromatogram};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c[3 + i].op, buttons[i]);
    EXPECT_EQ(c[8].op, ScriptOp::SelectRow);
    EXPECT_EQ(c[9].numbers, (std::vector<int>{0, 4}));
    EXPECT_EQ(c[10].op, ScriptOp::Type);
    EXPECT_EQ(c[10].text, L" 12,5 мг");  // everything after one blank, as written
    EXPECT_EQ(c[11].vk, unsigned(VK_DELETE));
    EXPECT_EQ(c[11].modifiers, unsigned(calibhost::kScriptShift));
    EXPECT_EQ(c[12].vk, unsigned(VK_INSERT));
    EXPECT_EQ(c[12].modifiers, unsigned(calibhost::kScriptShift | calibhost::kScriptCtrl));
    EXPECT_EQ(c[13].vk, unsigned(VK_RETURN));
    EXPECT_EQ(c[13].modifiers, 0u);
    EXPECT_EQ(c[14].op, ScriptOp::Clipboard);
    EXPECT_EQ(c[15].numbers, (std::vector<int>{10, 20, -5, 300}));
    EXPECT_EQ(c[16].op, ScriptOp::DblclickChart);
    EXPECT_EQ(c[17].numbers, (std::vector<int>{900, 700}));
    EXPECT_EQ(c[18].text, L"C:\\pictures\\градуировка.png");
    EXPECT_EQ(c[19].op, ScriptOp::Ok);
    EXPECT_EQ(c[20].op, ScriptOp::Cancel);
    EXPECT_EQ(c[20].line, 23);
}

// A byte-order mark before the first line, as some editors write UTF-8, belongs to no
// command; on any later line it is text like any other, and no command.
TEST(DialogScript, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
    const char kMark[] = "\xEF\xBB\xBF";
    for (const std::string& script : {std::string(kMark) + "dump\nok\n", std::string(kMark) + "# notes\r\ndump\r\nok"}) {
        const std::vector<ScriptCommand> c = ParseDialogScript(script, "s.txt");
        ASSERT_EQ(c.size(), 2u) << script;
        EXPECT_EQ(c[0].op, ScriptOp::Dump);
        EXPECT_EQ(c[1].op, ScriptOp::Ok);
        EXPECT_EQ(c[1].line, script[3] == '#' ? 3 : 2);
    }
    try {
        ParseDialogScript(std::string("dump\n") + kMark + "ok\n", "s.txt");
        FAIL() << "a mark on the second line was taken for nothing";
    } catch (const InputError& e) {
        EXPECT_NE(std::string(e.what()).find("s.txt:2: unknown command"), std::string::npos) << e.what();
    }
}

struct BadLine {
    const char* script;
    const char* message;  // part of the message after "bad.txt:LINE: "
    int line;
};

class DialogScriptError : public ::testing::TestWithParam<BadLine> {};

TEST_P(DialogScriptError, NamesTheFileAndLine) {
    const BadLine& c = GetParam();
    try {
        ParseDialogScript(c.script, "bad.txt");
        FAIL() << "accepted: " << c.script;
    } catch (const InputError& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.rfind("bad.txt:" + std::to_string(c.line) + ": ", 0), 0u) << what;
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DialogScriptError,
    ::testing::Values(BadLine{"dump\nfrobnicate\n", "unknown command \"frobnicate\"", 2},
                      BadLine{"Dump\n", "unknown command", 1},
                      BadLine{"select-row\n", "select-row takes 1 number", 1},
                      BadLine{"select-row 1 2\n", "takes 1 number", 1},
                      BadLine{"select-row x\n", "\"x\" is not an integer", 1},
                      BadLine{"select-row -1\n", "must be at least 0", 1},
                      BadLine{"select-row 99999999999\n", "is not an integer", 1},
                      BadLine{"select-row +1\n", "\"+1\" is not an integer", 1},
                      BadLine{"select-row 0x1\n", "\"0x1\" is not an integer", 1},
                      BadLine{"zoom 1 2 3 4.5\n", "\"4.5\" is not an integer", 1},
                      BadLine{"zoom 1 2 3 -2147483649\n", "\"-2147483649\" is not an integer", 1},
                      BadLine{"zoom 1 2 3\n", "zoom takes 4 numbers", 1},
                      BadLine{"resize 0 100\n", "must be at least 1", 1},
                      BadLine{"ok now\n", "ok takes 0 numbers", 1},
                      BadLine{"\n\ntype\n", "type needs an argument", 3},
                      BadLine{"screenshot\n", "needs an argument", 1},
                      BadLine{"key F5\n", "key needs one of", 1},
                      BadLine{"key alt+TAB\n", "key needs one of", 1},
                      BadLine{"key shift+\n", "key needs one of", 1},
                      BadLine{"type \xC3\n", "not UTF-8 (\"type \\xC3\")", 1},
                      BadLine{"dump\ntype a\x1b\n", "character 2 is the control character U+001B (\"type a\\u001b\")", 2},
                      BadLine{"type \x1f\n", "the control character U+001F", 1},
                      BadLine{"type \x7f\n", "the control character U+007F", 1},
                      BadLine{"type \xC2\x80\n", "the control character U+0080", 1},
                      BadLine{"type \xC2\x9F\n", "the control character U+009F", 1},
                      BadLine{"dump\r\n\r\ntype 1\r\r\n", "the control character U+000D", 3}));

// The printable characters next to the control ones, and a text of the longest length a
// `type` takes; one character more is refused.
TEST(DialogScript, TypeTakesPrintableTextUpToTheLongest) {
    const std::string longest(calibhost::kLongestTypedText, '7');
    const std::vector<ScriptCommand> c = ParseDialogScript("type  ~\xC2\xA0\ntype " + longest + "\n", "s.txt");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].text, L" ~\u00A0");
    EXPECT_EQ(c[1].text.size(), 1024u);
    try {
        ParseDialogScript("type " + longest + "7", "s.txt");
        FAIL() << "a text one character longer than the longest was accepted";
    } catch (const InputError& e) {
        EXPECT_NE(std::string(e.what()).find("s.txt:1: type takes at most 1024 characters"), std::string::npos) << e.what();
    }
}

}  // namespace
