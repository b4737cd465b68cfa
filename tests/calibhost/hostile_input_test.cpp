// The stand-in host under careless and hostile input: every case ends with exit status 2, a
// message naming the file (and the JSON path of the fault) and nothing written, or in a clean
// success.
#include <gtest/gtest.h>

#include <windows.h>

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
using hosttest::TempFolder;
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
    };
    for (const Case& c : cases) EXPECT_TRUE(Refused(RunHost(c.args), {c.message}));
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
    const std::string method = folder.Path("method.json"), assay = folder.Path("assay.json");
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
    };
    for (const Case& c : cases) EXPECT_TRUE(Refused(RunHost(c.args), {c.message, "usage:"}));

    // The ends of the range are channel ids like any other.
    for (const char* channel : {"-2147483648", "2147483647"}) {
        const HostRun run = RunHost({"calibrate", method, "--channel", channel});
        EXPECT_EQ(run.exitCode, 3) << channel << ": no such channel\n" << run.err;
        EXPECT_EQ(Json::parse(run.out)["result"], -2) << channel;
    }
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
