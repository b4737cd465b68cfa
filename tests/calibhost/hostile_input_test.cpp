// The stand-in host under careless and hostile input: every case ends with exit status 2, a
// message naming the file (and the JSON path of the fault) and nothing written, or in a clean
// success.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "host_assert.h"
#include "host_process.h"

using hosttest::Contains;
using hosttest::HostOptions;
using hosttest::HostRun;
using hosttest::Refused;
using hosttest::RunHost;
using hosttest::RunUnixProgram;
using hosttest::TempFolder;
using hosttest::UnixPath;
using Json = nlohmann::json;

namespace {

const char* const kMethod = R"({"channels": [{"id": 0, "components": [
    {"name": "Этан", "levels": [{"used": true, "area": 100, "amount": 1}, {"used": true, "area": 200, "amount": 2}]}]}]})";
const char* const kAssay = R"({"channels": [{"peaks": [{"name": "Этан", "valueA": 1, "area": 150, "valueB": 1}]}]})";

// A method of one component on channel 0; `component` and `level` are extra members of the
// component and of its one level, `top` of the document.
std::string Method(const std::string& component, const std::string& level = "", const std::string& top = "") {
    return "{" + top + R"("channels": [{"id": 0, "components": [{"name": "Этан", )" + component +
           R"("levels": [{"used": true, )" + level + R"("area": 100, "amount": 1}]}]}]})";
}

// What a file is read as: the method, the assay or the settings.
enum class Role { kMethod, kAssay, kConfig };

// Runs the command that reads the file in its role, writing to out.json in the folder.
HostRun RunWith(const TempFolder& folder, Role role, const std::string& bytes) {
    folder.Write("method.json", kMethod);
    folder.Write("assay.json", kAssay);
    switch (role) {
        case Role::kMethod:
            folder.Write("bad.json", bytes);
            return RunHost({"calibrate", folder.Path("bad.json"), "--channel", "0", "-o", folder.Path("out.json")});
        case Role::kAssay:
            folder.Write("bad.json", bytes);
            return RunHost({"quantify", folder.Path("method.json"), folder.Path("bad.json"), "--channel", "0", "-o",
                            folder.Path("out.json")});
        case Role::kConfig:
            folder.Write("bad.json", bytes);
            return RunHost({"--config", folder.Path("bad.json"), "calibrate", folder.Path("method.json"), "--channel",
                            "0", "-o", folder.Path("out.json")});
    }
    return HostRun();
}

struct FileCase {
    const char* what;
    Role role;
    std::string bytes;
    const char* path;     // JSON path in the message
    const char* message;  // what the message says of the value
};

// Each case is refused with exit status 2, naming the file, the path and the fault, and
// nothing is written.
void ExpectRefused(const FileCase& c) {
    TempFolder folder;
    const HostRun run = RunWith(folder, c.role, c.bytes);
    EXPECT_TRUE(Refused(run, {"bad.json: at " + std::string(c.path) + ": ", c.message})) << c.what;
    std::string out;
    EXPECT_FALSE(folder.Read("out.json", out)) << c.what << ": nothing is written";
}

}  // namespace

TEST(HostileInput, NumbersBeyondTheirRangeAreRefusedNotWrapped) {
    const std::string hundredThousandDigits(100001, '7');
    const std::string fourHundredNines(400, '9');
    const FileCase cases[] = {
        {"1e999 area", Role::kMethod, Method("", R"("time": 1e999, )"), "/channels/0/components/0/levels/0/time",
         "number out of the range of a double"},
        {"100,001-digit k1", Role::kMethod, Method(R"("k1": )" + hundredThousandDigits + ", "),
         "/channels/0/components/0/k1", "number out of the range of a double"},
        {"runId of 400 nines", Role::kMethod, Method("", R"("runId": )" + fourHundredNines + ", "),
         "/channels/0/components/0/levels/0/runId", "integer out of the 64-bit range"},
        {"runId 2^63", Role::kMethod, Method("", R"("runId": 9223372036854775808, )"),
         "/channels/0/components/0/levels/0/runId", "integer out of the 64-bit range"},
        {"runId 10^20, which a double holds", Role::kMethod, Method("", R"("runId": 100000000000000000000, )"),
         "/channels/0/components/0/levels/0/runId", "integer out of the 64-bit range"},
        {"runId below -2^63", Role::kMethod, Method("", R"("runId": -9223372036854775809, )"),
         "/channels/0/components/0/levels/0/runId", "integer out of the 64-bit range"},
        {"model below -2^31", Role::kMethod, Method(R"("model": -2147483649, )"), "/channels/0/components/0/model",
         "integer out of the 32-bit range"},
        {"model 2^31", Role::kMethod, Method(R"("model": 2147483648, )"), "/channels/0/components/0/model",
         "integer out of the 32-bit range"},
        {"channel id below -2^31", Role::kMethod, R"({"channels": [{"id": -2147483649, "components": []}]})",
         "/channels/0/id", "integer out of the 32-bit range"},
        {"ignored result 1e999", Role::kMethod, Method("", "", R"("result": 1e999, )"), "/result",
         "number out of the range of a double"},
        {"peak amount -1e999", Role::kAssay, R"({"channels": [{"peaks": [{"name": "x", "amount": -1e999}]}]})",
         "/channels/0/peaks/0/amount", "number out of the range of a double"},
        {"setting below -2^31", Role::kConfig, R"({"DecimalPlacesC": -2147483649})", "/DecimalPlacesC",
         "integer out of the 32-bit range"},
        {"setting 1e999", Role::kConfig, R"({"NumberFormat": 1e999})", "/NumberFormat", "expected an integer"},
    };
    for (const FileCase& c : cases) ExpectRefused(c);
}

TEST(HostileInput, IntegersAtTheEndsOfTheirRangesAreKept) {
    TempFolder folder;
    folder.Write("method.json", R"({"channels": [{"id": 2147483647, "components": [{"name": "Этан",
        "model": -2147483648, "levels": [{"runId": 9223372036854775807}, {"runId": -9223372036854775808}]}]}]})");
    const HostRun run = RunHost({"calibrate", folder.Path("method.json"), "--channel", "1"});
    ASSERT_EQ(run.exitCode, 3) << "no channel 1: the callback's failure code\n" << run.err;
    const Json out = Json::parse(run.out);
    const Json& channel = out["channels"][0];
    EXPECT_EQ(channel["id"], 2147483647);
    EXPECT_EQ(channel["components"][0]["model"], -2147483648LL);
    EXPECT_EQ(channel["components"][0]["levels"][0]["runId"].get<std::int64_t>(), INT64_MAX);
    EXPECT_EQ(channel["components"][0]["levels"][1]["runId"].get<std::int64_t>(), INT64_MIN);
}

// An exponent, in either case and with either sign, makes a floating-point number wherever a
// number is read: the number members take its value, and the integer members refuse it as a
// number that is no integer (not as one out of their range).
TEST(HostileInput, ExponentsMakeFloatingPointNumbers) {
    TempFolder folder;
    folder.Write("method.json", R"({"result": 1E30, "channels": [{"id": 0, "components": [{"name": "Этан",
        "k1": 1E+30, "levels": [{"used": true, "time": 1E30, "height": 1e+30, "area": -1E-30, "amount": 2E-3}]}]}]})");
    folder.Write("assay.json", R"({"channels": [{"peaks": [{"name": "x", "area": 1E30, "valueA": -1E-30}]}]})");
    HostRun run = RunHost({"calibrate", folder.Path("method.json"), "--channel", "7"});
    ASSERT_EQ(run.exitCode, 3) << "no channel 7: the records as read\n" << run.err;
    const Json method = Json::parse(run.out);
    const Json& level = method["channels"][0]["components"][0]["levels"][0];
    EXPECT_EQ(method["channels"][0]["components"][0]["k1"], 1e30);
    EXPECT_EQ(level["time"], 1e30);
    EXPECT_EQ(level["height"], 1e30);
    EXPECT_EQ(level["area"], -1e-30);
    EXPECT_EQ(level["amount"], 2e-3);
    run = RunHost({"quantify", folder.Path("method.json"), folder.Path("assay.json"), "--channel", "4"});
    ASSERT_EQ(run.exitCode, 3) << "no result channel 4: the assay as read\n" << run.err;
    const Json assay = Json::parse(run.out);
    const Json& peak = assay["channels"][0]["peaks"][0];
    EXPECT_EQ(peak["area"], 1e30);
    EXPECT_EQ(peak["valueA"], -1e-30);

    const FileCase cases[] = {
        {"runId 1E30", Role::kMethod, Method("", R"("runId": 1E30, )"), "/channels/0/components/0/levels/0/runId",
         "expected an integer, found number"},
        {"runId 1e+30", Role::kMethod, Method("", R"("runId": 1e+30, )"), "/channels/0/components/0/levels/0/runId",
         "expected an integer, found number"},
        {"runId -1E-30", Role::kMethod, Method("", R"("runId": -1E-30, )"), "/channels/0/components/0/levels/0/runId",
         "expected an integer, found number"},
        {"model 1E1", Role::kMethod, Method(R"("model": 1E1, )"), "/channels/0/components/0/model",
         "expected an integer, found number"},
        {"channel id 1E+0", Role::kMethod, R"({"channels": [{"id": 1E+0, "components": []}]})", "/channels/0/id",
         "expected an integer, found number"},
        {"setting 3E0", Role::kConfig, R"({"DecimalPlacesC": 3E0})", "/DecimalPlacesC", "expected an integer"},
    };
    for (const FileCase& c : cases) ExpectRefused(c);
}

TEST(HostileInput, TextsWithANulCharacterAreRefused) {
    const FileCase cases[] = {
        {"component name", Role::kMethod,
         R"J({"channels": [{"id": 0, "components": [{"name": "Метан\u0000 (не метан)", "levels": []}]}]})J",
         "/channels/0/components/0/name", "U+0000"},
        {"assay path", Role::kMethod, Method("", R"("assayPath": "C:\\runs\\a.chr\u0000.txt", )"),
         "/channels/0/components/0/levels/0/assayPath", "U+0000"},
        {"peak name", Role::kAssay, R"({"channels": [{"peaks": [{"name": "\u0000"}]}]})", "/channels/0/peaks/0/name",
         "U+0000"},
        {"setting name", Role::kConfig, R"({"NumberFormat\u0000x": 1})", "/NumberFormat\\u0000x", "U+0000"},
    };
    for (const FileCase& c : cases) ExpectRefused(c);
}

TEST(HostileInput, MessagesShowControlCharactersAndRawBytesEscaped) {
    const FileCase cases[] = {
        {"unknown member holding U+0000", Role::kMethod, R"J({"chan\u0000nels": []})J", "/chan\\u0000nels",
         "unknown member \"chan\\u0000nels\""},
        {"duplicate member holding Escape", Role::kConfig, R"J({"a\u001b[31mb": 1, "a\u001b[31mb": 2})J",
         "/a\\u001b[31mb", "duplicate member \"a\\u001b[31mb\""},
        {"unknown member holding a C1 control", Role::kAssay, "{\"x\xC2\x9By\": 1}", "/x\\u009by",
         "unknown member \"x\\u009by\""},
    };
    for (const FileCase& c : cases) ExpectRefused(c);

    // Ill-formed UTF-8 stops the parser, whose message quotes what it read.
    TempFolder folder;
    const HostRun run = RunWith(folder, Role::kMethod, "{\"\xFF\xFE\": 1}");
    EXPECT_TRUE(Refused(run, {"bad.json: parse error at line 1, column 3: ", "last read: '\"\\xFF'"}));
    EXPECT_EQ(run.err.find('\xFF'), std::string::npos) << "no raw byte in the message";
}

TEST(HostileInput, DuplicateMembersAreRefused) {
    const FileCase cases[] = {
        {"level", Role::kMethod, Method("", R"("amount": 5, )"), "/channels/0/components/0/levels/0/amount",
         "duplicate member \"amount\""},
        {"component", Role::kMethod, Method(R"("name": "Метан", )"), "/channels/0/components/0/name",
         "duplicate member \"name\""},
        {"channel", Role::kMethod, R"({"channels": [{"id": 0, "components": [], "id": 1}]})", "/channels/0/id",
         "duplicate member \"id\""},
        {"document", Role::kMethod, R"({"channels": [], "channels": []})", "/channels", "duplicate member \"channels\""},
        {"ignored result", Role::kMethod, Method("", "", R"("result": 0, "result": 1, )"), "/result",
         "duplicate member \"result\""},
        {"peak", Role::kAssay, R"({"channels": [{"peaks": [{"name": "x", "area": 1, "area": 2}]}]})",
         "/channels/0/peaks/0/area", "duplicate member \"area\""},
        {"setting", Role::kConfig, R"({"DecimalPlacesC": 1, "DecimalPlacesC": 2})", "/DecimalPlacesC",
         "duplicate member \"DecimalPlacesC\""},
    };
    for (const FileCase& c : cases) ExpectRefused(c);
}

TEST(HostileInput, InputsThatAreNoFilesAreRefused) {
    TempFolder folder;
    folder.Write("method.json", kMethod);
    folder.MakeFolder("folder.json");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"calibrate", folder.Path("folder.json"), "--channel", "0"},
         "folder.json: cannot open the file (it is a directory)"},
        {{"--config", folder.Path("folder.json"), "info"}, "folder.json: cannot open the file (it is a directory)"},
        // A NUL byte ends the parser's input, so the endless file is not read into memory.
        {{"calibrate", "Z:\\dev\\zero", "--channel", "0"}, "zero: parse error"},
        // A plug-in that is not there is a fault of the command line, not of a plug-in.
        {{"--plugin", folder.Path("missing.dll"), "info"}, "missing.dll: cannot open the plug-in (File not found)"},
        {{"--plugin", folder.Path("nowhere\\abscalib.dll"), "info"},
         "nowhere\\abscalib.dll: cannot open the plug-in (Path not found)"},
        {{"--plugin", folder.Path("folder.json"), "info"}, "folder.json: cannot open the plug-in (it is a directory)"},
    };
    for (const Case& c : cases) EXPECT_TRUE(Refused(RunHost(c.args), {c.message})) << c.message;
}

TEST(HostileInput, RunningOutOfMemoryIsTheHostsFaultNotThePlugins) {
    TempFolder folder;
    folder.Write("method.json", kMethod);
    folder.Write("huge-name.json", R"({"channels": [{"id": 0, "components": [{"name": ")" + std::string(24u << 20, 'x') +
                                       R"(", "levels": []}]}]})");
    HostOptions squeezed;
    squeezed.memoryLeft = 16u << 20;
    HostRun run = RunHost({"calibrate", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("small.json")},
                          squeezed);
    ASSERT_EQ(run.exitCode, 0) << "an ordinary run fits into what is left\n" << run.err;

    run = RunHost({"calibrate", folder.Path("huge-name.json"), "--channel", "0", "-o", folder.Path("out.json")},
                  squeezed);
    EXPECT_TRUE(Refused(run, {"huge-name.json: at /channels/0/components/0/name: out of memory while reading the file"}));
    std::string out;
    EXPECT_FALSE(folder.Read("out.json", out)) << "nothing is written";

    // A script of the largest size holds 200,000 commands, more than the memory left takes.
    std::string dumps;
    while (dumps.size() + 5 <= (1u << 20)) dumps += "dump\n";
    folder.Write("script.txt", dumps);
    run = RunHost({"edit", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("out.json"), "--script",
                   folder.Path("script.txt")},
                  squeezed);
    EXPECT_TRUE(Refused(run, {"script.txt: out of memory while reading the file"}));
    EXPECT_FALSE(folder.Read("out.json", out)) << "nothing is written";

    // A result several times larger than the memory left is written as it is made: 100,000
    // levels take 6.4 MB as records and 26 MB as JSON text.
    std::string levels;
    for (int i = 0; i < 100000; ++i)
        levels += std::string(i ? "," : "") + R"({"used":true,"area":)" + std::to_string(i + 1) + R"(,"amount":)" +
                  std::to_string(2 * i + 2) + "}";
    folder.Write("many-levels.json",
                 R"({"channels": [{"id": 0, "components": [{"name": "Этан", "levels": [)" + levels + "]}]}]}");
    squeezed.memoryLeft = 20u << 20;
    run = RunHost({"calibrate", folder.Path("many-levels.json"), "--channel", "0", "-o", folder.Path("out.json")},
                  squeezed);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(folder.Read("out.json", out));
    EXPECT_GT(out.size(), 20u << 20);
    const Json written = Json::parse(out);
    EXPECT_EQ(written["channels"][0]["components"][0]["levels"].size(), 100000u);
    EXPECT_EQ(written["channels"][0]["components"][0]["k1"], 2.0) << "calibrated: amount = 2 area";
}

TEST(HostileInput, FailedWritesOfTheOutputAreReported) {
    TempFolder folder;
    folder.Write("method.json", kMethod);
    folder.MakeFolder("folder.json");
    HostOptions usual, full, closedPipe;
    full.stdoutPath = "Z:\\dev\\full";
    closedPipe.stdoutClosedPipe = true;
    struct Case {
        const char* what;
        std::vector<std::string> args;
        HostOptions options;
        std::string message;
    } cases[] = {
        {"info to a full disk", {"info"}, full, "standard output: cannot write the output ("},
        {"method to a full disk", {"calibrate", folder.Path("method.json"), "--channel", "0"}, full,
         "standard output: cannot write the output ("},
        {"info to a closed pipe", {"info"}, closedPipe, "standard output: cannot write the output ("},
        {"method to a closed pipe", {"calibrate", folder.Path("method.json"), "--channel", "0"}, closedPipe,
         "standard output: cannot write the output ("},
        {"into a missing folder",
         {"calibrate", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("missing\\out.json")}, usual,
         "out.json: cannot write the output file ("},
        {"over a folder", {"calibrate", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("folder.json")},
         usual, "folder.json: cannot write the output file (it is a directory)"},
    };
    for (const Case& c : cases) {
        const HostRun run = RunHost(c.args, c.options);
        EXPECT_EQ(run.exitCode, 2) << c.what << "\n" << run.err;
        EXPECT_TRUE(Contains(run.err, c.message)) << c.what;
        EXPECT_FALSE(Contains(run.err, "()")) << c.what << ": the system's reason is given";
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"folder.json", "method.json"}))
            << c.what << ": no file left behind";
    }
}

TEST(HostileInput, TheTemporaryOutputFileNeverMeetsAUsersFile) {
    TempFolder folder;
    folder.Write("method.json", kMethod);
    folder.Write("out.json.tmp", "the user's own file");
    const HostRun run =
        RunHost({"calibrate", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("out.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string bytes;
    ASSERT_TRUE(folder.Read("out.json.tmp", bytes));
    EXPECT_EQ(bytes, "the user's own file");
    ASSERT_TRUE(folder.Read("out.json", bytes));
    EXPECT_EQ(Json::parse(bytes)["result"], 0);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"method.json", "out.json", "out.json.tmp"}));
}

TEST(HostileInput, CommandLineNumbersOutOfRangeAndSurplusFilesAreUsageErrors) {
    TempFolder folder;
    folder.Write("method.json", kMethod);
    folder.Write("assay.json", kAssay);
    folder.Write("config.json", "{}");
    const std::string method = folder.Path("method.json"), assay = folder.Path("assay.json");
    const std::string config = folder.Path("config.json"), out = folder.Path("out.json");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"calibrate", method, "--channel", "4294967295"}, "--channel: \"4294967295\" is not a 32-bit integer"},
        {{"calibrate", method, "--channel", "2147483648"}, "--channel: \"2147483648\" is not a 32-bit integer"},
        {{"edit", method, "--channel", "-2147483649"}, "--channel: \"-2147483649\" is not a 32-bit integer"},
        {{"quantify", method, assay, "--channel", "-1"}, "--channel: a channel index must not be negative"},
        {{"name", "--size", "4294967295"}, "--size: \"4294967295\" is not a 32-bit integer"},
        {{"name", "--size", "2147483647"}, "--size 2147483647: the host cannot allocate"},
        {{"calibrate", method, method, "--channel", "0"}, "calibrate takes 1 file argument(s)"},
        {{"quantify", method, assay, assay, "--channel", "0"}, "quantify takes 2 file argument(s)"},
        {{"info", method}, "info takes 0 file argument(s)"},
        // An empty name would mean standard output or no file at all; an option given twice
        // would let one of them win unseen.
        {{"calibrate", method, "--channel", "0", "-o", ""}, "-o needs a file name, not an empty text"},
        {{"--config", "", "info"}, "--config needs a file name, not an empty text"},
        {{"--plugin", "", "info"}, "--plugin needs a file name, not an empty text"},
        {{"edit", method, "--channel", "0", "--script", ""}, "--script needs a file name, not an empty text"},
        {{"calibrate", method, "--channel", "0", "--channel", "1"}, "--channel is given twice"},
        {{"--config", config, "--config", config, "info"}, "--config is given twice"},
        {{"calibrate", method, "--channel", "0", "-o", out, "-o", folder.Path("other.json")}, "-o is given twice"},
        {{"report", method, "--channel", "0", "--max-rsd", "5", "--max-rsd", "5"}, "--max-rsd is given twice"},
        {{"report", method, "--channel", "0", "--grubbs", "--grubbs"}, "--grubbs is given twice"},
        {{"report", method, "--channel", "0", "--title", "a", "--title", "a"}, "--title is given twice"},
        // Numbers are plain decimal: no blanks, no sign but a minus, no other base.
        {{"calibrate", method, "--channel", " +0"}, "--channel: \" +0\" is not a 32-bit integer"},
        {{"calibrate", method, "--channel", "+0"}, "--channel: \"+0\" is not a 32-bit integer"},
        {{"calibrate", method, "--channel", "0 "}, "--channel: \"0 \" is not a 32-bit integer"},
        {{"calibrate", method, "--channel", "0x10"}, "--channel: \"0x10\" is not a 32-bit integer"},
        {{"calibrate", method, "--channel", "1e1"}, "--channel: \"1e1\" is not a 32-bit integer"},
        {{"name", "--size", "+12"}, "--size: \"+12\" is not a 32-bit integer"},
        {{"report", method, "--channel", "0", "--max-deviation", " 0x1p3"},
         "--max-deviation: \" 0x1p3\" is not a percentage"},
        {{"report", method, "--channel", "0", "--max-deviation", "+5"}, "--max-deviation: \"+5\" is not a percentage"},
        {{"report", method, "--channel", "0", "--max-rsd", "5 "}, "--max-rsd: \"5 \" is not a percentage"},
        {{"report", method, "--channel", "0", "--max-rsd", "inf"}, "--max-rsd: \"inf\" is not a percentage"},
        {{"report", method, "--channel", "0", "--max-rsd", "1e999"}, "--max-rsd: \"1e999\" is not a percentage"},
        {{"--host-version", "4.23.+12", "info"}, "bad host version \"4.23.+12\""},
        {{"--host-version", "4.23. 12", "info"}, "bad host version"},
        {{"--host-version", "4.256.0.0", "info"}, "bad host version"},
        {{"--host-version", "4.23.12.0.0", "info"}, "bad host version"},
        {{"--host-version", "4..23", "info"}, "bad host version"},
        {{"--host-version", "4.23.12.", "info"}, "bad host version"},
        {{"--host-version", "0x0417\xEF\xBC\x90" "C00", "info"}, "bad host version"},  // a full-width 0
        // An option of another command, and one at the end without its value.
        {{"calibrate", method, "--channel", "0", "--grubbs"}, "unknown option --grubbs for calibrate"},
        {{"quantify", method, assay, "--channel", "0", "--script", "s.txt"}, "unknown option --script for quantify"},
        {{"calibrate", method, "--channel"}, "--channel needs a value"},
        {{"calibrate", method, "--channel", "0", "-o"}, "-o needs a value"},
        {{"report", method, "--channel"}, "--channel needs a value"},
        {{"report", method, "--channel", "0", "--title"}, "--title needs a value"},
        {{"calibrate", method, "--channel", "0", "--config", config}, "unknown option --config for calibrate"},
    };
    for (const Case& c : cases) EXPECT_TRUE(Refused(RunHost(c.args), {c.message, "usage:"})) << c.message;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"assay.json", "config.json", "method.json"})) << "nothing written";

    // The ends of the range are channel ids like any other.
    for (const char* channel : {"-2147483648", "2147483647"}) {
        const HostRun run = RunHost({"calibrate", method, "--channel", channel});
        EXPECT_EQ(run.exitCode, 3) << channel << ": no such channel\n" << run.err;
        EXPECT_EQ(Json::parse(run.out)["result"], -2) << channel;
    }
    // Leading zeros are decimal, not octal; a percentage may have a fraction and an exponent.
    const HostRun run = RunHost({"report", method, "--channel", "010", "--format", "json", "--max-deviation", ".5",
                                 "--max-rsd", "1e306"});
    EXPECT_EQ(run.exitCode, 3) << "no channel 10\n" << run.err;
    const Json report = Json::parse(run.out);
    EXPECT_EQ(report["channel"], 10);
    EXPECT_EQ(report["limits"]["maxDeviation"], 0.5);
    EXPECT_EQ(report["limits"]["maxRsd"], 1e306);
}

TEST(HostileInput, TheHostIsLargeAddressAware) {
    wchar_t path[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring exe = path;
    exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"calibhost.exe";
    std::ifstream in(exe.c_str(), std::ios::binary);
    std::string header(4096, '\0');
    ASSERT_TRUE(in.read(&header[0], static_cast<std::streamsize>(header.size())));
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, header.data(), sizeof dos);
    IMAGE_FILE_HEADER file;
    ASSERT_LT(dos.e_lfanew + 4 + sizeof file, header.size());
    std::memcpy(&file, header.data() + dos.e_lfanew + 4, sizeof file);  // after the "PE\0\0" signature
    EXPECT_TRUE(file.Characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE);
}

TEST(HostileInput, ScriptLinesThatCannotBeTypedAreRefusedBeforeTheDialogOpens) {
    TempFolder folder;
    folder.Write("method.json", kMethod);
    const std::string longest(1024, '7');
    const struct {
        const char* what;
        std::string script;
        std::string message;
    } cases[] = {
        {"Escape", "type 12\x1b\nok\n",
         "script.txt:1: type takes printable text only: character 3 is the control character U+001B (\"type 12\\u001b\")"},
        {"NUL", std::string("dump\ntype 1\0" "2\n", 14),
         "script.txt:2: type takes printable text only: character 2 is the control character U+0000 (\"type 1\\u00002\")"},
        {"Delete", "type \x7F\n", "character 1 is the control character U+007F (\"type \\u007f\")"},
        {"a C1 control", "type 5\xC2\x9F\n", "character 2 is the control character U+009F (\"type 5\\u009f\")"},
        {"a tab", "type 1\t2\n", "character 2 is the control character U+0009"},
        {"longer than a cell holds", "type " + longest + "7\n",
         "script.txt:1: type takes at most 1024 characters, the most a cell's edit box holds (1025 given)"},
        {"not UTF-8", "dump\n\ntype \xFF\xFE\n", "script.txt:3: the text is not UTF-8 (\"type \\xFF\\xFE\")"},
        {"a command holding NUL", std::string("du\0mp\n", 6), "script.txt:1: unknown command \"du\\u0000mp\""},
        {"larger than a script may be", std::string((1u << 20) + 1, '#'),
         "script.txt: the file is larger than 1048576 bytes, the most it may have"},
    };
    for (const auto& c : cases) {
        folder.Write("script.txt", c.script);
        const HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("out.json"),
                                     "--script", folder.Path("script.txt")});
        EXPECT_TRUE(Refused(run, {c.message})) << c.what;
        EXPECT_FALSE(Contains(run.err, "closed with")) << c.what << ": the dialog never opened";
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"method.json", "script.txt"})) << c.what;
    }

    // At the limits: a script of the largest size, a text of the longest length (parsed, not
    // typed: the channel has no components, so no dialog opens).
    folder.Write("empty.json", R"({"channels": [{"id": 0, "components": []}]})");
    for (const std::string& script : {std::string(1u << 20, '#'), "type " + longest + "\n"}) {
        folder.Write("script.txt", script);
        const HostRun run = RunHost({"edit", folder.Path("empty.json"), "--channel", "0", "--script", folder.Path("script.txt")});
        EXPECT_EQ(run.exitCode, 0) << script.size() << "\n" << run.err.substr(0, 300);
    }
}

// Scripts against the open dialog: a value typed beyond single precision is refused like any
// unreadable text, and a command after the dialog closed says how it was closed.
TEST(HostileInput, ScriptsAgainstTheOpenDialog) {
    TempFolder folder;
    folder.Write("method.json", kMethod);
    const struct {
        const char* what;
        const char* script;
        int exitCode;
        const char* message;
    } cases[] = {
        {"a command after ok", "ok\ndump\n", 2, "script.txt:2: dump: the dialog was closed before; the dialog was closed with OK"},
        {"a command after Escape", "key ESCAPE\n#\nselect-row 0\n", 2,
         "script.txt:3: select-row 0: the dialog was closed before; the dialog was closed with Cancel"},
        {"a picture that cannot be written", "screenshot Z:\\nowhere\\a\x1b.png\n", 2,
         "script.txt:1: screenshot Z:\\nowhere\\a\\u001b.png: Z:\\nowhere\\a\\u001b.png: cannot write the output "
         "file ("},
        {"1e999 typed as an area", "select-row 1\ndblclick-cell 1 4\ntype 1e999\nkey RETURN\nok\n", 0, ""},
    };
    for (const auto& c : cases) {
        folder.Write("script.txt", c.script);
        const HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("out.json"),
                                     "--script", folder.Path("script.txt")});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.err;
        std::string written;
        if (c.exitCode != 0) {
            EXPECT_TRUE(Contains(run.err, c.message)) << c.what;
            EXPECT_FALSE(folder.Read("out.json", written)) << c.what << ": nothing is written";
            continue;
        }
        ASSERT_TRUE(folder.Read("out.json", written)) << c.what;
        const Json levels = Json::parse(written)["channels"][0]["components"][0]["levels"];
        EXPECT_EQ(levels[1]["area"], 200) << c.what << ": the old value stays";
        EXPECT_EQ(levels[0]["area"], 100) << c.what;
    }
}

// Outputs that are not plain files: a device or a pipe takes the output straight, a symbolic
// link stays and the file it names is replaced, any name the file system takes works.
TEST(HostileInput, OutputsThatAreNoPlainFiles) {
    TempFolder folder;
    folder.Write("method.json", kMethod);
    const auto calibrateTo = [&](const std::string& out) {
        return RunHost({"calibrate", folder.Path("method.json"), "--channel", "0", "-o", out});
    };
    const HostRun reference = RunHost({"calibrate", folder.Path("method.json"), "--channel", "0"});
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    // Calibrated already, the method changes no more: every run below writes the same bytes,
    // its audit trail's entry (with the time of the first run) included.
    folder.Write("method.json", reference.out);

    HostRun run = calibrateTo("Z:\\dev\\null");
    EXPECT_EQ(run.exitCode, 0) << "a device\n" << run.err;

    const std::string fifo = UnixPath(folder.Path("fifo")), got = UnixPath(folder.Path("got.json"));
    ASSERT_EQ(RunUnixProgram({"mkfifo", fifo}, 10).exitCode, 0);
    ASSERT_EQ(RunUnixProgram({"sh", "-c", "timeout 20 cat \"$0\" >\"$1\" &", fifo, got}, 10).exitCode, 0);
    run = calibrateTo(folder.Path("fifo"));
    EXPECT_EQ(run.exitCode, 0) << "a pipe\n" << run.err;
    std::string bytes;
    for (int i = 0; i < 100 && (!folder.Read("got.json", bytes) || bytes.size() < reference.out.size()); ++i) ::Sleep(50);
    EXPECT_EQ(bytes, reference.out) << "what the pipe's reader got";

    folder.Write("target.json", "the old target");
    ASSERT_EQ(RunUnixProgram({"ln", "-s", "target.json", UnixPath(folder.Path("link.json"))}, 10).exitCode, 0);
    run = calibrateTo(folder.Path("link.json"));
    EXPECT_EQ(run.exitCode, 0) << "a symbolic link\n" << run.err;
    EXPECT_EQ(RunUnixProgram({"test", "-L", UnixPath(folder.Path("link.json"))}, 10).exitCode, 0) << "the link stays";
    ASSERT_TRUE(folder.Read("target.json", bytes));
    EXPECT_EQ(bytes, reference.out) << "the file the link names is written";
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"fifo", "got.json", "link.json", "method.json", "target.json"}));
    // The pipe and the link are removed where they were made, so the folder goes with the test.
    RunUnixProgram({"rm", "-f", fifo, UnixPath(folder.Path("link.json"))}, 10);
}

// Names up to the file system's 255 bytes work (the temporary file's name beside them is
// shortened to fit); a longer one fails and leaves nothing behind.
TEST(HostileInput, OutputNamesUpToTheLongestTheFileSystemTakes) {
    std::string cyrillic;
    for (int i = 0; i < 125; ++i) cyrillic += "я";
    const struct {
        std::string name;
        int exitCode;
    } cases[] = {{std::string(250, 'a') + ".json", 0}, {cyrillic + ".json", 0}, {std::string(251, 'a') + ".json", 2}};
    for (const auto& c : cases) {
        TempFolder folder;
        folder.Write("method.json", kMethod);
        const HostRun run = RunHost({"calibrate", folder.Path("method.json"), "--channel", "0", "-o", folder.Path(c.name)});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name.size() << " bytes\n" << run.err;
        if (c.exitCode == 0) {
            std::vector<std::string> names = {c.name, "method.json"};
            std::sort(names.begin(), names.end());
            EXPECT_EQ(folder.Names(), names) << c.name.size() << " bytes";
        } else {
            EXPECT_TRUE(Contains(run.err, ": cannot write the output file (")) << c.name.size() << " bytes";
            EXPECT_EQ(folder.Names(), std::vector<std::string>{"method.json"}) << "no temporary file left behind";
        }
    }
}

// The output replaces an existing file whole, and a temporary name another file already has
// is passed over for a fresh one.
TEST(HostileInput, TheOutputReplacesAnExistingFileAndPassesOverTakenNames) {
    TempFolder folder;
    folder.Write("method.json", kMethod);
    folder.Write("out.json", std::string(100000, 'x'));
    std::vector<std::string> taken;
    HostOptions options;
    options.beforeStart = [&](unsigned long processId) {
        char name[64];
        for (int i = 0; i < 2; ++i) {
            std::snprintf(name, sizeof name, "out.json.%lx-%x.tmp", processId, i);
            taken.push_back(name);
            folder.Write(name, "the user's own file");
        }
    };
    const HostRun run =
        RunHost({"calibrate", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("out.json")}, options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string bytes;
    ASSERT_TRUE(folder.Read("out.json", bytes));
    EXPECT_EQ(Json::parse(bytes)["result"], 0) << "the old bytes are all gone";
    ASSERT_EQ(taken.size(), 2u);
    for (const std::string& name : taken) {
        ASSERT_TRUE(folder.Read(name, bytes)) << name;
        EXPECT_EQ(bytes, "the user's own file") << name;
    }
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"method.json", "out.json", taken[0], taken[1]}));
}

// The reader keeps no run of blanks: a method followed by far more blanks than the memory
// left is read, and a fault after a long run is named at the file's own line and column.
TEST(HostileInput, LongRunsOfBlanksTakeNoMemory) {
    TempFolder folder;
    const std::string method = kMethod;
    folder.Write("blanks.json", method + std::string(48u << 20, ' ') + "\n");
    HostOptions squeezed;
    squeezed.memoryLeft = 16u << 20;
    HostRun run = RunHost({"calibrate", folder.Path("blanks.json"), "--channel", "0"}, squeezed);
    EXPECT_EQ(run.exitCode, 0) << run.err;

    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"{\"channels\": [" + std::string(10000, ' ') + "x]}", "bad.json: parse error at line 1, column 10015: "},
        {"{\"channels\": [" + std::string(10000, '\n') + "\t\tx]}", "bad.json: parse error at line 10001, column 3: "},
        {"{\"channels\": [\n" + std::string(5000, ' ') + "\n" + std::string(5000, ' ') + "  x]}",
         "bad.json: parse error at line 3, column 5003: "},
        {"{\"channels\": [" + std::string(10000, ' '), "bad.json: parse error at line 1, column 10015: "},
        {"{\"channels\": [{\"id\": 0, \"components\": [{\"name\": \"" + std::string(10000, ' ') + "\x01\"}]}]}",
         "bad.json: parse error at line 1, column 10050: "},
        // A fault lines after the cut: the lines in between are counted from the cut, also
        // after a cut run of line ends.
        {"{\"channels\": [" + std::string(10000, '\n') + "{\"id\": 0, \"components\": []},\n\n  x]}",
         "bad.json: parse error at line 10003, column 3: "},
        {"{\"channels\": [" + std::string(10000, ' ') + "{\"id\": 0, \"components\": []},\n\n  x]}",
         "bad.json: parse error at line 3, column 3: "},
        {"{\"channels\": [\n" + std::string(6000, ' ') + "{\"id\": 0, \"components\": []},\n" + std::string(7000, ' ') +
             "{\"id\": 1, \"components\": []},\n\n\n   x]}",
         "bad.json: parse error at line 6, column 4: "},
    };
    for (const auto& c : cases) {
        const HostRun bad = RunWith(folder, Role::kMethod, c.bytes);
        EXPECT_TRUE(Refused(bad, {c.message})) << c.bytes.size();
    }
}

// Blanks inside a text are the text's own: a run of them is never cut, also after an escaped
// quote or a text ending in a backslash, and the names read back whole.
TEST(HostileInput, BlanksInsideTextsAreKept) {
    const std::string spaces(5000, ' ');
    // The names as the file writes them, escapes and all.
    const std::vector<std::string> names = {spaces, R"(a\\)", R"(q\")" + spaces + R"(\")", R"(\\\")" + spaces, spaces + "z"};
    std::string components;
    for (const std::string& name : names)
        components += std::string(components.empty() ? "" : ", ") + R"({"name": ")" + name + R"(", "levels": []})";
    TempFolder folder;
    folder.Write("method.json", R"({"channels": [{"id": 0, "components": [)" + components + "]}]}");
    const HostRun run = RunHost({"calibrate", folder.Path("method.json"), "--channel", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 500);
    const Json out = Json::parse(run.out);
    const Json& read = out["channels"][0]["components"];
    ASSERT_EQ(read.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string expected = Json::parse("\"" + names[i] + "\"").get<std::string>();
        const std::string name = read[i]["name"].get<std::string>();
        EXPECT_TRUE(name == expected) << "name " << i << ": " << name.size() << " bytes read back, " << expected.size()
                                      << " written";
    }
}

// The settings a run takes from its environment are whole numbers in decimal digits within
// their ranges; any other value is refused at once, naming the variable, and nothing is written.
TEST(HostileInput, SettingsOutsideTheirRulesAreRefused) {
    TempFolder folder;
    folder.Write("method.json", kMethod);
    const std::string method = folder.Path("method.json"), out = folder.Path("out.json");
    const std::string fortyDigits = std::string(30, '0') + "1766613600";
    const struct {
        const char* variable;
        std::string value;
        const char* created;  // SOURCE_DATE_EPOCH: the report's time, or nullptr when refused
    } cases[] = {
        {"SOURCE_DATE_EPOCH", "abc", nullptr},
        {"SOURCE_DATE_EPOCH", "12abc", nullptr},
        {"SOURCE_DATE_EPOCH", "1700000000 ", nullptr},
        {"SOURCE_DATE_EPOCH", " 1700000000", nullptr},
        {"SOURCE_DATE_EPOCH", "+1700000000", nullptr},
        {"SOURCE_DATE_EPOCH", "1.7e9", nullptr},
        {"SOURCE_DATE_EPOCH", "-1", nullptr},
        {"SOURCE_DATE_EPOCH", "0x10", nullptr},
        {"SOURCE_DATE_EPOCH", "253402300800", nullptr},
        {"SOURCE_DATE_EPOCH", "12345678901234567890", nullptr},
        {"SOURCE_DATE_EPOCH", "", nullptr},
        {"SOURCE_DATE_EPOCH", "253402300799", "9999-12-31T23:59:59+00:00"},
        {"SOURCE_DATE_EPOCH", fortyDigits, "2025-12-24T22:00:00+00:00"},
        {"SOURCE_DATE_EPOCH", "0", "1970-01-01T00:00:00+00:00"},
        {"ABSCALIB_DISPLAY_WAIT", "abc", nullptr},
        {"ABSCALIB_DISPLAY_WAIT", "5s", nullptr},
        {"ABSCALIB_DISPLAY_WAIT", "3.5", nullptr},
        {"ABSCALIB_DISPLAY_WAIT", "-1", nullptr},
        {"ABSCALIB_DISPLAY_WAIT", "86401", nullptr},
        {"ABSCALIB_DISPLAY_WAIT", "", nullptr},
    };
    for (const auto& c : cases) {
        ::SetEnvironmentVariableA(c.variable, c.value.c_str());
        const bool epoch = std::strcmp(c.variable, "SOURCE_DATE_EPOCH") == 0;
        const HostRun run = epoch ? RunHost({"report", method, "--channel", "0", "--format", "json", "-o", out})
                                  : RunHost({"calibrate", method, "--channel", "0", "-o", out});
        ::SetEnvironmentVariableA(c.variable, nullptr);
        std::string written;
        if (!c.created) {
            EXPECT_TRUE(Refused(run, {std::string(c.variable) + " must be a whole number of seconds"}))
                << c.variable << "=\"" << c.value << '"';
            EXPECT_FALSE(folder.Read("out.json", written)) << c.variable << "=\"" << c.value << "\": nothing written";
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << c.value << "\n" << run.err;
        ASSERT_TRUE(folder.Read("out.json", written));
        EXPECT_EQ(Json::parse(written)["identity"]["created"], c.created) << c.value;
        ::DeleteFileA(out.c_str());
    }
    // The display wait at its limits: no display is needed, so nobody waits.
    for (const char* seconds : {"0", "86400", "000"}) {
        ::SetEnvironmentVariableA("ABSCALIB_DISPLAY_WAIT", seconds);
        const HostRun run = RunHost({"calibrate", method, "--channel", "0"});
        ::SetEnvironmentVariableA("ABSCALIB_DISPLAY_WAIT", nullptr);
        EXPECT_EQ(run.exitCode, 0) << seconds << "\n" << run.err;
    }
}

namespace {

// The Unix name of a file in the folder, spelt exactly as given (a Windows lookup of the name
// would already take it for another file).
std::string UnixName(const TempFolder& folder, const std::string& name) {
    const std::string method = UnixPath(folder.Path("method.json"));
    return method.substr(0, method.size() - std::strlen("method.json")) + name;
}

}  // namespace

// A name that Windows would take for another file is refused before anything is read or
// written, naming the file and why, and the other file keeps its bytes: Unix names as the
// users of bin/calibhost give them, and Windows names.
TEST(HostileInput, NamesWindowsWouldTakeForAnotherFileAreRefused) {
    TempFolder folder;
    folder.Write("method.json", kMethod);
    folder.Write("assay.json", kAssay);
    folder.Write("out.json", "the other file");
    folder.Write("config.json", "{}");
    folder.Write("shot.png", "the other picture");
    folder.Write("\xD0\xB2\xD1\x8B\xD1\x85\xD0\xBE\xD0\xB4.json", "the other file");  // выход.json
    folder.MakeFolder("sub");
    folder.MakeFolder("sub\\inner");
    const auto u = [&](const std::string& name) { return UnixName(folder, name); };
    ASSERT_EQ(RunUnixProgram({"ln", "-s", "sub/inner", u("link")}, 10).exitCode, 0);
    const std::vector<std::string> before = folder.Names();
    const std::string method = folder.Path("method.json");
    const auto output = [&](const std::string& name) -> std::vector<std::string> {
        return {"calibrate", method, "--channel", "0", "-o", name};
    };
    const std::string caseVariant = "(the names differ in letter case only)";
    struct Case {
        std::vector<std::string> args;
        std::string script;  // the script of `edit --script`, when given
        std::string message;
    } cases[] = {
        {output(u("OUT.json")), "", "OUT.json: refused: Windows would take it for the existing \"out.json\" " + caseVariant},
        {output(u("Out.Json")), "", "Windows would take it for the existing \"out.json\""},
        {output(u("SUB/out.json")), "", "Windows would take it for the existing \"sub\" " + caseVariant},
        // ВЫХОД.json beside выход.json: Windows folds the letter case of every alphabet.
        {output(u("\xD0\x92\xD0\xAB\xD0\xA5\xD0\x9E\xD0\x94.json")), "",
         "Windows would take it for the existing \"\xD0\xB2\xD1\x8B\xD1\x85\xD0\xBE\xD0\xB4.json\" " + caseVariant},
        {output(u("out.json.")), "", "refused: Windows would drop the dot at the end of \"out.json.\" and take it for \"out.json\""},
        {output(u("out.json...")), "", "the dot at the end of \"out.json...\""},
        {output(u("out.json ")), "", "Windows would drop the blank at the end of \"out.json \" and take it for \"out.json\""},
        {output(u("sub./out.json")), "", "the dot at the end of \"sub.\""},
        {output(folder.Path("out.json.")), "", "the dot at the end of \"out.json.\""},
        {output(u("nul.json")), "", "nul.json: refused: Windows takes \"nul.json\" for its device NUL (a device name in any folder"},
        {output(u("NUL.html")), "", "for its device NUL"},
        {output(u("sub/Nul")), "", "for its device NUL"},
        {output(u("nul .json")), "", "for its device NUL"},
        {output(u("nul.tar.gz")), "", "for its device NUL"},
        {output(u("con")), "", "for its device CON"},
        {output(u("prn.txt")), "", "for its device PRN"},
        {output(u("aux.json")), "", "for its device AUX"},
        {output(u("com1.json")), "", "for its device COM1"},
        {output(u("LPT9")), "", "for its device LPT9"},
        {output(u("com\xC2\xB9.json")), "", "for its device COM\xC2\xB9"},
        {output(u("conout$")), "", "for its device CONOUT$"},
        {output(folder.Path("nul.json")), "", "for its device NUL"},
        {output(u("a\\b.json")), "", "refused: Windows would take the backslash for a folder separator"},
        {output("c:out.json"), "", "c:out.json: refused: Windows would take c: for a drive"},
        // Unix: sub/out.json; Windows: out.json beside the link.
        {output(u("link/../out.json")), "", "refused: Windows would take \"..\" back by name, and Unix goes up from"},
        {output("/dev/fd/5"), "", "/dev/fd/5: refused: it names a stream or file of the calling process"},
        {output("/proc/self/cwd/out.json"), "", "it names a stream or file of the calling process"},
        {output("/dev/stdin"), "", "/dev/stdin: refused: standard input cannot be written"},
        {{"calibrate", u("METHOD.json"), "--channel", "0"}, "", "Windows would take it for the existing \"method.json\""},
        {{"calibrate", u("method.json."), "--channel", "0"}, "", "the dot at the end of \"method.json.\""},
        {{"calibrate", u("nul.json"), "--channel", "0"}, "", "for its device NUL"},
        {{"calibrate", "/dev/stdout", "--channel", "0"}, "", "/dev/stdout: refused: standard output and error cannot be read"},
        {{"quantify", method, u("Assay.json"), "--channel", "0"}, "", "the existing \"assay.json\""},
        {{"--config", u("CONFIG.json"), "info"}, "", "the existing \"config.json\""},
        {{"--plugin", u("aux.dll"), "info"}, "", "for its device AUX"},
        {{"edit", method, "--channel", "0", "--script", u("SCRIPT.txt")}, "ok\n", "the existing \"script.txt\""},
        {{"edit", method, "--channel", "0", "--script", u("script.txt")}, "dump\nscreenshot " + u("SHOT.png") + "\nok\n",
         "script.txt:2: screenshot " + u("SHOT.png") + ": " + u("SHOT.png") + ": refused: Windows would take it for the existing \"shot.png\""},
        {{"edit", method, "--channel", "0", "--script", u("script.txt")}, "screenshot " + u("shot.png.") + "\n",
         "script.txt:1: screenshot " + u("shot.png.") + ": "},
        {{"edit", method, "--channel", "0", "--script", u("script.txt")}, "screenshot " + folder.Path("nul.png") + "\n",
         "for its device NUL"},
    };
    for (const Case& c : cases) {
        if (!c.script.empty()) folder.Write("script.txt", c.script);
        const HostRun run = RunHost(c.args);
        EXPECT_TRUE(Refused(run, {c.message})) << c.args.back();
        EXPECT_FALSE(Contains(run.err, "closed with")) << c.message << ": the dialog never opened";
        std::string bytes;
        ASSERT_TRUE(folder.Read("out.json", bytes));
        EXPECT_EQ(bytes, "the other file") << c.message;
        ASSERT_TRUE(folder.Read("shot.png", bytes));
        EXPECT_EQ(bytes, "the other picture") << c.message;
        ASSERT_TRUE(folder.Read("\xD0\xB2\xD1\x8B\xD1\x85\xD0\xBE\xD0\xB4.json", bytes));
        EXPECT_EQ(bytes, "the other file") << c.message;
        std::vector<std::string> names = folder.Names();
        names.erase(std::remove(names.begin(), names.end(), "script.txt"), names.end());
        EXPECT_EQ(names, before) << c.message << ": nothing written";
    }
    // The link and the folders inside, which the folder's own clean-up does not reach.
    RunUnixProgram({"rm", "-rf", u("link"), u("sub")}, 10);
}

// Names that are no other file's are taken as they are: an entry whose letter-case variant
// exists as well, a new name beside a file, the names of the run's own streams.
TEST(HostileInput, NamesOfExactlyOneFileAreTakenAsTheyAre) {
    TempFolder folder;
    folder.Write("method.json", kMethod);
    const auto u = [&](const std::string& name) { return UnixName(folder, name); };
    ASSERT_EQ(RunUnixProgram({"sh", "-c", "echo lower >\"$0\" && echo upper >\"$1\"", u("twin.json"), u("TWIN.json")}, 10)
                  .exitCode,
              0);
    const HostRun reference = RunHost({"calibrate", folder.Path("method.json"), "--channel", "0"});
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    // Calibrated already, the method changes no more: every run below writes the same bytes.
    folder.Write("method.json", reference.out);
    for (const std::string& name : {u("TWIN.json"), u("Method.json.new"), u("sub-less.json")}) {
        const HostRun run = RunHost({"calibrate", u("method.json"), "--channel", "0", "-o", name});
        EXPECT_EQ(run.exitCode, 0) << name << "\n" << run.err;
    }
    const HostRun cat = RunUnixProgram({"cat", u("twin.json"), u("TWIN.json")}, 10);
    EXPECT_EQ(cat.out, "lower\n" + reference.out) << "TWIN.json replaced, twin.json kept";
    for (const char* stream : {"-", "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "Z:\\dev\\stdout"}) {
        const HostRun run = RunHost({"calibrate", folder.Path("method.json"), "--channel", "0", "-o", stream});
        EXPECT_EQ(run.exitCode, 0) << stream << "\n" << run.err;
        EXPECT_EQ(run.out, reference.out) << stream << ": the result on standard output";
    }
    const HostRun toError = RunHost({"calibrate", folder.Path("method.json"), "--channel", "0", "-o", "/dev/stderr"});
    EXPECT_EQ(toError.exitCode, 0) << toError.err;
    EXPECT_EQ(toError.err, reference.out) << "the result on standard error";
    EXPECT_TRUE(toError.out.empty());
    RunUnixProgram({"rm", "-f", u("twin.json"), u("TWIN.json")}, 10);
}

// Replacing an output keeps its permission bits (also through a symbolic link); a read-only
// file and a file with other hard links, which a new file in its place would leave holding the
// old bytes, are refused before anything is done (an edit never opens its dialog), their
// bytes kept.
TEST(HostileInput, ReplacingAnOutputKeepsItsPermissionBitsAndRefusesWhatItCannotReplace) {
    TempFolder folder;
    folder.Write("method.json", kMethod);
    const auto u = [&](const std::string& name) { return UnixName(folder, name); };
    const auto bitsOf = [&](const std::string& name) { return RunUnixProgram({"stat", "-c", "%a", u(name)}, 10).out; };
    const HostRun reference = RunHost({"calibrate", folder.Path("method.json"), "--channel", "0"});
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    // Calibrated already, the method changes no more: every run below writes the same bytes.
    folder.Write("method.json", reference.out);
    ASSERT_EQ(RunUnixProgram({"ln", "-s", "target.json", u("link.json")}, 10).exitCode, 0);
    const struct {
        const char* bits;
        const char* name;  // what -o names
    } cases[] = {{"600", "out.json"}, {"640", "out.json"}, {"604", "out.json"}, {"660", "out.json"},
                 {"664", "out.json"}, {"755", "out.json"}, {"600", "link.json"}};
    for (const auto& c : cases) {
        const std::string file = std::strcmp(c.name, "link.json") == 0 ? "target.json" : c.name;
        folder.Write(file, "the old bytes");
        ASSERT_EQ(RunUnixProgram({"chmod", c.bits, u(file)}, 10).exitCode, 0);
        const HostRun run = RunHost({"calibrate", folder.Path("method.json"), "--channel", "0", "-o", u(c.name)});
        ASSERT_EQ(run.exitCode, 0) << c.bits << " " << c.name << "\n" << run.err;
        std::string bytes;
        ASSERT_TRUE(folder.Read(file, bytes));
        EXPECT_EQ(bytes, reference.out) << c.bits << " " << c.name;
        EXPECT_EQ(bitsOf(file), std::string(c.bits) + "\n") << c.name;
    }
    EXPECT_EQ(RunUnixProgram({"test", "-L", u("link.json")}, 10).exitCode, 0) << "the link stays";

    folder.Write("locked.json", "locked bytes");
    ASSERT_EQ(RunUnixProgram({"chmod", "444", u("locked.json")}, 10).exitCode, 0);
    folder.Write("linked.json", "linked bytes");
    ASSERT_EQ(RunUnixProgram({"ln", u("linked.json"), u("other-name.json")}, 10).exitCode, 0);
    folder.Write("script.txt", "ok\n");
    const std::vector<std::string> before = folder.Names();
    const struct {
        std::string command, out, message;
    } refusals[] = {
        {"calibrate", "locked.json", "locked.json: cannot write the output file (it is read-only)"},
        {"edit", "locked.json", "locked.json: cannot write the output file (it is read-only)"},
        {"calibrate", "linked.json",
         "linked.json: cannot write the output file (it has 1 other hard link, which a new file in its place would leave "
         "holding the old bytes; remove them, or write to another name)"},
        {"edit", "other-name.json", "other-name.json: cannot write the output file (it has 1 other hard link"},
    };
    for (const auto& c : refusals) {
        std::vector<std::string> args = {c.command, folder.Path("method.json"), "--channel", "0", "-o", u(c.out)};
        if (c.command == "edit") args.insert(args.end(), {"--script", folder.Path("script.txt")});
        const HostRun run = RunHost(args);
        EXPECT_TRUE(Refused(run, {c.message})) << c.command << " " << c.out;
        EXPECT_FALSE(Contains(run.err, "closed with")) << c.command << " " << c.out;
        std::string bytes;
        ASSERT_TRUE(folder.Read("locked.json", bytes));
        EXPECT_EQ(bytes, "locked bytes");
        ASSERT_TRUE(folder.Read("other-name.json", bytes));
        EXPECT_EQ(bytes, "linked bytes");
        EXPECT_EQ(folder.Names(), before) << c.command << " " << c.out << ": nothing written";
    }
    EXPECT_EQ(bitsOf("locked.json"), "444\n");
    RunUnixProgram({"rm", "-f", u("link.json"), u("locked.json")}, 10);
}

// The final move waits up to 2 s for a file that another program holds (as runs that move
// their outputs onto one name at once do), keeping the temporary file marked for deletion
// while it waits: a run killed then leaves no temporary file, one whose file is let go in time
// puts its output in place, and one that waits in vain fails and leaves nothing.
TEST(HostileInput, TheFinalMoveWaitsForAHeldFileAndLeavesNothingBehindWhenKilled) {
    TempFolder folder;
    folder.Write("method.json", kMethod);
    const std::vector<std::string> args = {"calibrate", folder.Path("method.json"), "--channel", "0", "-o",
                                           folder.Path("out.json")};
    const auto temporaryMade = [&] {
        for (int i = 0; i < 2000; ++i) {
            for (const std::string& name : folder.Names())
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) return true;
            ::Sleep(5);
        }
        return false;
    };
    enum class End { kKilled, kLetGo, kWaitInVain };
    for (const End end : {End::kKilled, End::kLetGo, End::kWaitInVain}) {
        folder.Write("out.json", "held");
        HANDLE held = ::CreateFileA(folder.Path("out.json").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        bool sawTemporary = false;
        HostOptions options;
        options.whileRunning = [&](void* process) {
            sawTemporary = temporaryMade();
            ::Sleep(500);  // well into the wait
            if (end == End::kKilled) ::TerminateProcess(process, 9);
            if (end == End::kLetGo) ::CloseHandle(held), held = nullptr;
        };
        const HostRun run = RunHost(args, options);
        if (held) ::CloseHandle(held);
        EXPECT_TRUE(sawTemporary) << static_cast<int>(end);
        std::string bytes;
        ASSERT_TRUE(folder.Read("out.json", bytes));
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{"method.json", "out.json"})) << static_cast<int>(end);
        switch (end) {
            case End::kKilled:
                EXPECT_EQ(run.exitCode, 9);
                EXPECT_EQ(bytes, "held");
                break;
            case End::kLetGo:
                EXPECT_EQ(run.exitCode, 0) << run.err;
                EXPECT_EQ(Json::parse(bytes)["result"], 0);
                break;
            case End::kWaitInVain:
                EXPECT_TRUE(Refused(run, {"out.json: cannot write the output file ("}));
                EXPECT_EQ(bytes, "held");
                break;
        }
    }
}

// Memory that runs out in the host's own code once the records are read (making the report of
// a large method) is the host's fault: exit status 2 saying so and naming the file, nothing
// written. Exit status 4 is for what leaves the plug-in's code.
TEST(HostileInput, MemoryRunningOutInTheHostAfterReadingIsTheHostsFault) {
    TempFolder folder;
    std::string levels;
    for (int i = 0; i < 200000; ++i)
        levels += std::string(i ? "," : "") + R"({"used":true,"area":)" + std::to_string(i + 1) + R"(,"amount":)" +
                  std::to_string(2 * i + 2) + "}";
    folder.Write("large.json", R"({"channels": [{"id": 0, "components": [{"name": "Этан", "levels": [)" + levels + "]}]}]}");
    HostOptions squeezed;
    squeezed.memoryLeft = 48u << 20;
    const HostRun run = RunHost({"report", folder.Path("large.json"), "--channel", "0", "--format", "json", "-o",
                                 folder.Path("report.json")},
                                squeezed);
    EXPECT_TRUE(Refused(run, {"out of memory in the host (not in the plug-in) while running report on ", "large.json"}));
    EXPECT_FALSE(Contains(run.err, "exception from the plug-in"));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"large.json"}) << "nothing written";
}
