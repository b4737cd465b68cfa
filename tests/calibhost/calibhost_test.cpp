// The stand-in host program end to end: it loads the real plug-in DLL through its exports
// and reads and writes the JSON files.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <regex>

#include <nlohmann/json.hpp>

#include "host_assert.h"
#include "host_process.h"

using hosttest::Contains;
using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::TempFolder;
using Json = nlohmann::json;

namespace {

// A method whose channel 5 has no components, so that calibrating it changes nothing; the
// other channel carries every member with values that test the conversions: a run id beyond
// 2^53, Cyrillic names longer than 7 characters, paths, numbers at the ends of the range.
const char* const kRoundTripMethod = R"({
  "channels": [
    {"id": 0, "components": [
      {"name": "Диоксид углерода", "model": 1, "k0": 0.1, "k1": 1e-300, "k2": -2.5, "k3": 1.7976931348623157e308,
       "extra": 4.9e-324, "levels": [
        {"used": true, "runId": 1152921504606846979, "time": 1.25, "height": 10.5, "area": 1523.4, "amount": 2.5,
         "hostValue": 100, "assayPath": "C:\\runs\\калибровка-01.chr"},
        {"used": false, "runId": -9223372036854775808, "time": 0.30000000000000004, "height": 0, "area": 0,
         "amount": 123456789.125, "hostValue": 99.5, "assayPath": ""}]},
      {"name": "CO", "model": 0, "k0": 0, "k1": 0.5, "k2": 0, "k3": 0, "extra": 0, "levels": []}]},
    {"id": 5, "components": []}
  ]
})";

}  // namespace

TEST(CalibHost, InfoPrintsTheDescriptorAndTheRegisteredMethod) {
    const HostRun run = RunHost({"info"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json info = Json::parse(run.out);
    const Json& d = info["descriptor"];
    EXPECT_EQ(d["size"], 48);
    EXPECT_EQ(d["version"], 16777474);
    EXPECT_EQ(d["name"], "Tessara: Градуировка по СТО 03-7.76-2016");
    EXPECT_EQ(d["description"], "Метод градуировки в соответствии с СТО 03-7.76-2016");
    EXPECT_EQ(d["id"], "{EAD0CB67-B6FD-44D6-836C-858ED38E0E4B}");
    EXPECT_EQ(d["idBytes"], "67cbd0eafdb6d644836c858ed38e0e4b");
    for (const char* field : {"vendor", "email", "copyright", "url"}) EXPECT_FALSE(d[field].get<std::string>().empty());
    EXPECT_EQ(info["registrations"], 1);
    EXPECT_EQ(info["method"]["size"], 24);
    EXPECT_EQ(info["method"]["id"], "DA6F2924-48AE-49FF-844D-4671A79DC162");
    EXPECT_EQ(info["method"]["name"], "Абсолютная градуировка (СТО 03-7.76-2016)");
}

TEST(CalibHost, HostVersionBoundary) {
    struct Case {
        const char* version;
        int exitCode;
    } cases[] = {{"4.23.12.0", 0}, {"0x04170C00", 0}, {"0xFFFFFFFF", 0}, {"4.23.11.255", 4}, {"0x04170BFF", 4}};
    for (const Case& c : cases) {
        const HostRun run = RunHost({"--host-version", c.version, "info"});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.version << "\n" << run.err;
        if (c.exitCode == 0) continue;
        EXPECT_TRUE(run.out.empty()) << c.version;
        EXPECT_TRUE(Contains(run.err, "The plugin cannot be loaded. It requires Tessara 4.23.12 or later."));
        EXPECT_TRUE(Contains(run.err, "message box"));
        EXPECT_TRUE(Contains(run.err, "refused to load"));
    }
}

TEST(CalibHost, NameBufferSizes) {
    HostRun run = RunHost({"name", "--size", "42"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Json::parse(run.out), Json::parse(R"J({"result": 1, "name": "Абсолютная градуировка (СТО 03-7.76-2016)"})J"));
    for (const char* size : {"41", "0"}) {
        run = RunHost({"name", "--size", size});
        EXPECT_EQ(run.exitCode, 3) << size;
        EXPECT_EQ(Json::parse(run.out), Json::parse(R"({"result": 0})")) << size;
    }
}

TEST(CalibHost, EditRefusesAnUnknownChannelWithTheExceptionFromTheDll) {
    TempFolder folder;
    folder.Write("method.json", kRoundTripMethod);
    const HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "9", "-o", folder.Path("out.json")});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(Contains(run.err, "Invalid channel id"));
    std::string out;
    EXPECT_FALSE(folder.Read("out.json", out)) << "nothing is written";
}

TEST(CalibHost, EditOfAChannelWithoutComponentsShowsNothing) {
    TempFolder folder;
    folder.Write("method.json", kRoundTripMethod);
    const HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Json out = Json::parse(run.out);
    EXPECT_EQ(out["result"], 0);
    out.erase("result");
    EXPECT_EQ(out["auditTrail"], Json::array()) << "nothing changed, nothing is recorded";
    out.erase("auditTrail");
    EXPECT_EQ(out, Json::parse(kRoundTripMethod));
}

TEST(CalibHost, MethodRoundTripsUnchanged) {
    TempFolder folder;
    folder.Write("method.json", kRoundTripMethod);
    HostRun run = RunHost({"calibrate", folder.Path("method.json"), "--channel", "5", "-o", folder.Path("out.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
    std::string written;
    ASSERT_TRUE(folder.Read("out.json", written));
    Json out = Json::parse(written);
    EXPECT_EQ(nlohmann::ordered_json::parse(written).begin().key(), "result") << "result comes first";
    EXPECT_EQ(out["result"], 0);
    out.erase("result");
    EXPECT_EQ(out["auditTrail"], Json::array()) << "nothing changed, nothing is recorded";
    out.erase("auditTrail");
    EXPECT_EQ(out, Json::parse(kRoundTripMethod));
    const Json& level = out["channels"][0]["components"][0]["levels"][0];
    EXPECT_EQ(level["runId"].get<std::int64_t>(), 1152921504606846979LL) << "exact beyond 2^53";

    // Fed back in (with its "result"), the output reproduces itself byte for byte.
    run = RunHost({"calibrate", folder.Path("out.json"), "--channel", "5", "-o", folder.Path("again.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string again;
    ASSERT_TRUE(folder.Read("again.json", again));
    EXPECT_EQ(again, written);
}

TEST(CalibHost, DefaultsOfLeftOutMembers) {
    TempFolder folder;
    folder.Write("method.json", R"({"channels": [{"id": 3, "components": [{"name": "Этан", "levels": [{}]}]}]})");
    const HostRun run = RunHost({"calibrate", folder.Path("method.json"), "--channel", "4"});
    EXPECT_EQ(run.exitCode, 3) << "an unknown channel is the callback's failure code";
    const Json out = Json::parse(run.out);
    EXPECT_EQ(out["result"], -2);
    const Json expected = Json::parse(R"({"name": "Этан", "model": 0, "k0": 0, "k1": 0, "k2": 0, "k3": 0, "extra": 0,
        "levels": [{"used": false, "runId": 0, "time": 0, "height": 0, "area": 0, "amount": 0, "hostValue": 100,
                    "assayPath": ""}]})");
    EXPECT_EQ(out["channels"][0]["components"][0], expected);
}

TEST(CalibHost, AssayRoundTripsWithShortAndLongPeakNames) {
    TempFolder folder;
    folder.Write("method.json", R"({"channels": [{"id": 1, "components": []}, {"id": 0, "components": []}]})");
    const char* assay = R"({"channels": [
        {"peaks": [{"name": "CO2", "valueA": 1, "area": 2.5, "valueB": 3, "amount": 4},
                   {"name": "Изобутан-длинное-имя", "valueA": 0, "area": 0, "valueB": 0, "amount": 7}]},
        {"peaks": []}]})";
    folder.Write("assay.json", assay);
    const HostRun run = RunHost({"quantify", folder.Path("method.json"), folder.Path("assay.json"), "--channel", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Json out = Json::parse(run.out);
    EXPECT_EQ(out["result"], 0);
    out.erase("result");
    EXPECT_EQ(out, Json::parse(assay));
}

TEST(CalibHost, BadInputFilesAreRefusedWithFileAndPath) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;  // expected in the message besides the file name
    } cases[] = {
        {"wrong type", R"({"channels": [{"id": 0, "components": [{"name": "x", "levels": [{"area": "1"}]}]}]})",
         "/channels/0/components/0/levels/0/area"},
        {"unknown member", R"({"channels": [{"id": 0, "components": [{"name": "x", "levels": [], "k4": 1}]}]})",
         "/channels/0/components/0/k4"},
        {"bad UTF-8", "{\"channels\": [{\"id\": 0, \"components\": [{\"name\": \"\xD0\", \"levels\": []}]}]}", "UTF-8"},
        {"fractional run id", R"({"channels": [{"id": 0, "components": [{"name": "x", "levels": [{"runId": 1.5}]}]}]})",
         "/channels/0/components/0/levels/0/runId"},
        {"missing name", R"({"channels": [{"id": 0, "components": [{"levels": []}]}]})", "name"},
        {"missing channel id", R"({"channels": [{"components": []}]})", "id"},
        {"an audit-trail entry without its hash", R"({"channels": [], "auditTrail": [{"seq": 1, "time": "t",
            "user": "u", "program": {"plugin": "p", "pluginVersion": "1", "hostVersion": "4"}, "command": "edit",
            "channel": 0, "result": 1, "reason": "", "before": "b", "after": "a", "changes": [], "previous": ""}]})",
         "at /auditTrail/0: missing member \"hash\""},
        {"not JSON", "channels: []", "parse error"},
        {"top level array", "[]", "object"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.Write("bad-method.json", c.bytes);
        const HostRun run =
            RunHost({"calibrate", folder.Path("bad-method.json"), "--channel", "0", "-o", folder.Path("out.json")});
        EXPECT_EQ(run.exitCode, 2) << c.what;
        EXPECT_TRUE(Contains(run.err, "bad-method.json")) << c.what;
        EXPECT_TRUE(Contains(run.err, c.message)) << c.what;
        std::string out;
        EXPECT_FALSE(folder.Read("out.json", out)) << c.what << ": nothing is written";
        EXPECT_TRUE(run.out.empty()) << c.what;
    }
}

TEST(CalibHost, MissingFilesAndBadUsage) {
    TempFolder folder;
    folder.Write("method.json", kRoundTripMethod);
    folder.Write("bad-assay.json", R"({"channels": [{"peaks": [{"name": "x", "area": null, "size": 1}]}]})");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"calibrate", folder.Path("nowhere.json"), "--channel", "0"}, "nowhere.json"},
        {{"quantify", folder.Path("method.json"), folder.Path("bad-assay.json"), "--channel", "0"},
         "/channels/0/peaks/0/size"},
        {{"calibrate", folder.Path("method.json")}, "--channel"},
        {{"calibrate", folder.Path("method.json"), "--channel", "zero"}, "--channel"},
        {{"frobnicate"}, "unknown command"},
        {{"report", folder.Path("method.json"), "--channel", "0", "--reason", "x"}, "unknown option --reason for report"},
        {{"calibrate", folder.Path("method.json"), "--channel", "0", "--reason", "x", "--reason", "y"},
         "--reason is given twice"},
        {{"edit", folder.Path("method.json"), "--channel", "0", "--reason"}, "--reason needs a value"},
        {{}, "no command"},
        {{"--host-version", "4.23.x", "info"}, "host version"},
        {{"--config", folder.Path("method.json"), "info"}, "method.json"},
    };
    for (const Case& c : cases) {
        const HostRun run = RunHost(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_TRUE(Contains(run.err, c.message));
        EXPECT_TRUE(run.out.empty()) << c.message;
    }
}

TEST(CalibHost, NullReadsBackAsNaN) {
    // Every member is sound but the nulls; a NaN is written back as null, while a member read
    // as its default would come back as 0 or 100.
    TempFolder folder;
    const char* method = R"({"channels": [{"id": 5, "components": [{"name": "Этан", "model": 0, "k0": 0, "k1": null,
        "k2": 0, "k3": 0, "extra": 0, "levels": [{"used": true, "runId": 1, "time": 1, "height": 2, "area": null,
        "amount": 3, "hostValue": null, "assayPath": ""}]}]}]})";
    folder.Write("method.json", method);
    HostRun run = RunHost({"calibrate", folder.Path("method.json"), "--channel", "4"});
    ASSERT_EQ(run.exitCode, 3) << run.err;
    Json out = Json::parse(run.out);
    out.erase("result");
    out.erase("auditTrail");
    EXPECT_EQ(out, Json::parse(method));

    folder.Write("assay.json", R"({"channels": [{"peaks": [{"name": "Этан", "valueA": 1, "area": null, "valueB": 1,
        "amount": 0}]}]})");
    run = RunHost({"quantify", folder.Path("method.json"), folder.Path("assay.json"), "--channel", "3"});
    ASSERT_EQ(run.exitCode, 3) << "no result channel 3: the callback's failure code\n" << run.err;
    EXPECT_TRUE(Json::parse(run.out)["channels"][0]["peaks"][0]["area"].is_null());
}

TEST(CalibHost, OutputIsTheTwoSpaceIndentedLayout) {
    // Written as it is made, the output must still be exactly the library's own indented dump,
    // escapes of quotes, backslashes and control characters and non-BMP characters included.
    TempFolder folder;
    folder.Write("method.json", R"({"channels": [{"id": 0, "components": [
        {"name": "\"Метан\" \\ \t\n\r\b\f\u0001\u001f\u007f 𝄞", "k1": 1e-7, "k2": 123456789012345680000,
         "k3": -0.0, "extra": 5e-324, "levels": [{"runId": -3, "area": 0.1, "amount": 1e21, "assayPath": "C:\\x"}]},
        {"name": "пусто", "levels": []}]}, {"id": 1, "components": []}]})");
    folder.Write("assay.json", R"({"channels": [{"peaks": []}, {"peaks": [{"name": "\"7\"", "area": 2.5}]}]})");
    const HostRun method = RunHost({"calibrate", folder.Path("method.json"), "--channel", "1"});
    ASSERT_EQ(method.exitCode, 0) << method.err;
    EXPECT_EQ(method.out, nlohmann::ordered_json::parse(method.out).dump(2) + "\n");
    const HostRun assay = RunHost({"quantify", folder.Path("method.json"), folder.Path("assay.json"), "--channel", "0"});
    ASSERT_EQ(assay.exitCode, 0) << assay.err;
    EXPECT_EQ(assay.out, nlohmann::ordered_json::parse(assay.out).dump(2) + "\n");
    EXPECT_TRUE(Contains(assay.out, "\"peaks\": []")) << "an empty array stays on its line";
}

namespace {

// The system clock's time in UTC, as a trail entry writes it (to the millisecond).
std::string UtcNow() {
    SYSTEMTIME t{};
    ::GetSystemTime(&t);
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u.%03uZ", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute, t.wSecond, t.wMilliseconds);
    return text;
}

}  // namespace

// The entry of a calibration tells when from the system clock in UTC, whatever the time zone
// and SOURCE_DATE_EPOCH (which fixes only a report's time), the account the run had, and the
// plug-in and host versions it ran with.
TEST(CalibHost, ATrailEntrySaysWhenWhoAndWithWhichProgram) {
    TempFolder folder;
    folder.Write("method.json", R"({"channels": [{"id": 0, "components": [{"name": "Этан", "levels": [
        {"used": true, "runId": 1, "area": 1523.4, "amount": 2.5}]}]}]})");
    const std::string before = UtcNow();
    const HostRun run = hosttest::RunHostFromUnix(
        {"TZ=Asia/Vladivostok", "SOURCE_DATE_EPOCH=86400"},
        {"--host-version", "4.24.1.7", "calibrate", folder.Path("method.json"), "--channel", "0", "-o",
         folder.Path("out.json"), "--reason", "градуировка"});
    const std::string after = UtcNow();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string written;
    ASSERT_TRUE(folder.Read("out.json", written));
    const Json trail = Json::parse(written)["auditTrail"];
    ASSERT_EQ(trail.size(), 1u);
    const Json& entry = trail[0];
    const std::string time = entry["time"];
    EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"))) << time;
    EXPECT_LE(before, time);
    EXPECT_LE(time, after);

    wchar_t user[257] = L"";
    DWORD size = 257;
    ASSERT_TRUE(::GetUserNameW(user, &size));
    char account[1024] = "";
    ::WideCharToMultiByte(CP_UTF8, 0, user, -1, account, sizeof account, nullptr, nullptr);
    EXPECT_EQ(entry["user"], account);
    EXPECT_EQ(entry["program"], Json::parse(R"({"plugin": "abscalib.dll", "pluginVersion": "1.0.1.2",
        "hostVersion": "4.24.1.7"})"));
    EXPECT_EQ(entry["command"], "calibrate");
    EXPECT_EQ(entry["reason"], "градуировка");
}
