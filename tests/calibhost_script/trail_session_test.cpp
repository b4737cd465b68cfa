// The records an edit leaves and the trace it makes: Cancel writes the records as read, OK
// keeps the dialog's changes and appends one audit-trail entry listing them, typed numbers are
// stored as typed, and sessions in a row chain their entries.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "host_process.h"
#include "session_files.h"

using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::TempFolder;
using Json = nlohmann::json;
using sessiontest::ExampleMethod;
using sessiontest::PrintedLines;

namespace {

Json ReadJson(const TempFolder& folder, const char* name) {
    std::string bytes;
    EXPECT_TRUE(folder.Read(name, bytes)) << name;
    return Json::parse(bytes);
}

// The records of a method file as the stand-in writes them, from a run that changes nothing
// (a channel that does not exist).
Json RecordsAsRead(const TempFolder& folder, const char* name) {
    const HostRun run = RunHost({"calibrate", folder.Path(name), "--channel", "99"});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    return Json::parse(run.out)["channels"];
}

bool SameBits(const Json& value, double expected) {
    const double stored = value.get<double>();
    return std::memcmp(&stored, &expected, sizeof stored) == 0;
}

// Edits of each kind, pooled methane among them, and then Cancel or Escape: the dialog showed
// the edits (the plug-in wrote them into the records), the output holds the records as read.
TEST(TrailSession, AnythingButOkWritesTheRecordsAsRead) {
    for (const char* close : {"cancel", "key ESCAPE"}) {
        SCOPED_TRACE(close);
        TempFolder folder;
        folder.Write("method.json", ExampleMethod());
        folder.Write("session.txt", std::string("select-component 1\n"
                                                "dblclick-cell 0 4\ntype 83000\nkey RETURN\n"
                                                "dblclick-cell 2 1\n"
                                                "select-model 1\n"
                                                "add-level\n"
                                                "dump\n"
                                                "clear-levels\n"
                                                "dump\n") +
                                        close + "\n");
        const HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("out.json"),
                                     "--script", folder.Path("session.txt"), "--reason", "не сохранять"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<Json> dumps = PrintedLines(run.out);
        ASSERT_EQ(dumps.size(), 2u) << run.out;
        ASSERT_EQ(dumps[0]["rows"].size(), 4u);
        EXPECT_EQ(dumps[0]["rows"][0][4], "83000.000") << "the typed area was written";
        EXPECT_EQ(dumps[0]["rows"][2][1], "Да");
        EXPECT_EQ(dumps[0]["model"], 1);
        EXPECT_TRUE(dumps[1]["rows"].empty()) << "\"--\" cleared the table";

        const Json out = ReadJson(folder, "out.json");
        EXPECT_EQ(out["result"], 2);
        EXPECT_EQ(out["auditTrail"], Json::array()) << "nothing is recorded";
        EXPECT_EQ(out["channels"], RecordsAsRead(folder, "method.json"));
        EXPECT_EQ(out["channels"][1]["components"][0]["name"], "метан") << "the methane the dialog pooled is back";
        EXPECT_EQ(out["channels"][1]["components"][0]["levels"].size(), 3u);
    }
}

// (component, level, runId, what) of each change, "what" being the member or the record.
using ChangeKey = std::tuple<std::string, int, long long, std::string>;
ChangeKey KeyOf(const Json& change) {
    std::string what = change.value("member", "");
    for (const char* record : {"addedLevel", "removedLevel", "addedComponent", "removedComponent"})
        if (change.contains(record)) what = record;
    return {change["component"].get<std::string>() + "@" + std::to_string(change["channel"].get<int>()),
            change.value("level", 0), change.value("runId", 0LL), what};
}

// OK keeps what the dialog left and lists it in one entry, in record order: a level removed
// from every component ("-" on row 0), a typed area and amount, a level switched into use,
// the model, a level added to every component ("+"), the coefficients the dialog calculated,
// and channel 1's methane that its first calculation pooled.
TEST(TrailSession, OkRecordsEveryChangeInOneEntry) {
    TempFolder folder;
    folder.Write("method.json", ExampleMethod());
    folder.Write("session.txt",
                 "select-row 0\nremove-level\n"
                 "select-component 1\n"
                 "dblclick-cell 0 4\ntype 10 498,2\nkey RETURN\n"
                 "dblclick-cell 1 6\ntype 0.2\nkey RETURN\n"
                 "dblclick-cell 1 1\n"
                 "select-model 1\n"
                 "add-level\n"
                 "ok\n");
    const HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("out.json"),
                                 "--script", folder.Path("session.txt"), "--reason", "повторная градуировка"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json out = ReadJson(folder, "out.json");
    EXPECT_EQ(out["result"], 1);
    const Json& ethane = out["channels"][0]["components"][1];
    ASSERT_EQ(ethane["levels"].size(), 3u);
    EXPECT_TRUE(SameBits(ethane["levels"][0]["area"], 10498.2)) << ethane["levels"][0]["area"];
    EXPECT_TRUE(SameBits(ethane["levels"][1]["amount"], 0.2)) << ethane["levels"][1]["amount"];

    ASSERT_EQ(out["auditTrail"].size(), 1u);
    const Json& entry = out["auditTrail"][0];
    EXPECT_EQ(entry["seq"], 1);
    EXPECT_EQ(entry["command"], "edit");
    EXPECT_EQ(entry["channel"], 0);
    EXPECT_EQ(entry["result"], 1);
    EXPECT_EQ(entry["reason"], "повторная градуировка");
    EXPECT_EQ(entry["previous"], "");
    EXPECT_EQ(entry["after"].get<std::string>().size(), 64u);
    EXPECT_NE(entry["before"], entry["after"]);
    EXPECT_FALSE(entry["user"].get<std::string>().empty());
    EXPECT_EQ(entry["program"]["plugin"], "abscalib.dll");
    EXPECT_EQ(entry["program"]["hostVersion"], "4.23.12.0");
    EXPECT_EQ(entry["time"].get<std::string>().size(), 24u) << entry["time"];
    EXPECT_EQ(entry["time"].get<std::string>().back(), 'Z');

    std::vector<ChangeKey> keys;
    for (const Json& change : entry["changes"]) keys.push_back(KeyOf(change));
    const std::vector<ChangeKey> expected = {
        {"Метан@0", 0, 0, "k1"},           {"Метан@0", 1, 1001, "removedLevel"},
        {"Метан@0", 3, 0, "addedLevel"},   {"Этан@0", 0, 0, "model"},
        {"Этан@0", 0, 0, "k1"},            {"Этан@0", 1, 1001, "removedLevel"},
        {"Этан@0", 2, 1002, "area"},       {"Этан@0", 3, 1003, "used"},
        {"Этан@0", 3, 1003, "amount"},     {"Этан@0", 3, 0, "addedLevel"},
        {"Пропан@0", 0, 0, "k1"},          {"Пропан@0", 1, 1001, "removedLevel"},
        {"Пропан@0", 3, 0, "addedLevel"},  {"метан@1", 0, 0, "removedComponent"}};
    EXPECT_EQ(keys, expected) << entry["changes"].dump();
    const auto change = [&](std::size_t i) { return entry["changes"][i]; };
    EXPECT_EQ(change(6)["old"], 2398.5);
    EXPECT_TRUE(SameBits(change(6)["new"], 10498.2));
    EXPECT_EQ(change(7)["old"], false);
    EXPECT_EQ(change(7)["new"], true);
    EXPECT_EQ(change(8)["old"], 4.0);
    EXPECT_TRUE(SameBits(change(8)["new"], 0.2));
    EXPECT_EQ(change(3)["old"], 0);
    EXPECT_EQ(change(3)["new"], 1);
    EXPECT_EQ(change(0)["new"], out["channels"][0]["components"][0]["k1"]);
    EXPECT_EQ(change(1)["removedLevel"]["area"], 1523.4);
    EXPECT_EQ(change(13)["removedComponent"]["levels"].size(), 3u) << "channel 1's methane levels stay readable";
    EXPECT_EQ(change(13)["removedComponent"]["levels"][2]["area"], 642.0);
}

// Typed numbers through the dialog: the double nearest to the text, digit groups (a space, a
// no-break space, a narrow no-break space, a thin space) dropped, trailing letters ignored;
// two decimal separators are refused and the old value stays.
TEST(TrailSession, TypedNumbersAreStoredAsTyped) {
    TempFolder folder;
    folder.Write("method.json", ExampleMethod());
    const struct {
        int row, column;
        const char* typed;
        const char* member;
        double stored;
    } cases[] = {
        {0, 4, "10 498,2", "area", 10498.2},       {0, 6, "0.2", "amount", 0.2},
        {1, 6, "12,345.6", "amount", 3.0},         {1, 4, "12.5 мг", "area", 12.5},
        {2, 4, "1.2.3", "area", 1812.0},           {2, 3, "10\xC2\xA0" "498", "height", 10498.0},
        {2, 6, "0,30000000000000004", "amount", 0.30000000000000004},
        {0, 3, "1\xE2\x80\xAF" "234,5", "height", 1234.5},  {1, 3, "2\xE2\x80\x89" "500.25", "height", 2500.25},
    };
    std::string script = "select-component 1\n";
    for (const auto& c : cases)
        script += "dblclick-cell " + std::to_string(c.row) + " " + std::to_string(c.column) + "\ntype " + c.typed +
                  "\nkey RETURN\n";
    folder.Write("session.txt", script + "dump\nok\n");
    const HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "1", "-o", folder.Path("out.json"),
                                 "--script", folder.Path("session.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json levels = ReadJson(folder, "out.json")["channels"][1]["components"][1]["levels"];
    for (const auto& c : cases)
        EXPECT_TRUE(SameBits(levels[c.row][c.member], c.stored))
            << c.typed << ": " << levels[c.row][c.member].dump() << " instead of " << c.stored;
    const std::vector<Json> dumps = PrintedLines(run.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["rows"][1][6], "3.000") << "the refused text gave the old one back";
}

// Three sessions in a row, and a fourth that changes nothing: their entries follow each other,
// each starting from the records the one before left, and the report verifies them.
TEST(TrailSession, SessionsInARowAreChained) {
    TempFolder folder;
    folder.Write("method.json", ExampleMethod());
    folder.Write("first.txt", "select-component 2\nselect-row 1\ndblclick-cell 1 1\nok\n");
    folder.Write("third.txt", "dblclick-cell 0 4\ntype 1300\nkey RETURN\nok\n");
    folder.Write("fourth.txt", "ok\n");
    const auto run = [&](std::vector<std::string> args) {
        const HostRun r = RunHost(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
    };
    run({"edit", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("1.json"), "--script",
         folder.Path("first.txt"), "--reason", "пропан: уровень 2 исключён"});
    run({"calibrate", folder.Path("1.json"), "--channel", "1", "-o", folder.Path("2.json"), "--reason", "канал 1"});
    run({"edit", folder.Path("2.json"), "--channel", "1", "-o", folder.Path("3.json"), "--script",
         folder.Path("third.txt")});
    run({"edit", folder.Path("3.json"), "--channel", "1", "-o", folder.Path("4.json"), "--script",
         folder.Path("fourth.txt")});
    const Json trail = ReadJson(folder, "4.json")["auditTrail"];
    ASSERT_EQ(trail.size(), 3u) << "an edit that changes nothing adds no entry";
    const char* commands[] = {"edit", "calibrate", "edit"};
    const char* reasons[] = {"пропан: уровень 2 исключён", "канал 1", ""};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(trail[i]["seq"], i + 1);
        EXPECT_EQ(trail[i]["command"], commands[i]);
        EXPECT_EQ(trail[i]["reason"], reasons[i]);
        EXPECT_EQ(trail[i]["previous"], i ? trail[i - 1]["hash"] : Json(""));
        if (i) {
            EXPECT_EQ(trail[i]["before"], trail[i - 1]["after"]);
        }
        EXPECT_LE(trail[i]["time"].get<std::string>(), i < 2 ? trail[i + 1]["time"].get<std::string>() : "9");
    }
    const auto has = [](const Json& entry, const char* component, const char* member) {
        for (const Json& change : entry["changes"])
            if (change["component"] == component && change.value("member", "") == member) return true;
        return false;
    };
    EXPECT_TRUE(has(trail[0], "Пропан", "used"));
    EXPECT_TRUE(has(trail[1], "Диоксид углерода", "k1")) << "channel 1, its methane pooled away by the first edit";
    EXPECT_EQ(trail[1]["changes"].size(), 1u);
    EXPECT_TRUE(has(trail[2], "Диоксид углерода", "area"));
    EXPECT_EQ(trail[2]["changes"][1]["new"], 1300.0);

    const HostRun report = RunHost({"report", folder.Path("4.json"), "--channel", "1", "--format", "json"});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    const Json checked = Json::parse(report.out)["auditTrail"];
    EXPECT_EQ(checked["verified"], true);
    EXPECT_TRUE(checked["reason"].is_null());
    EXPECT_EQ(checked["entries"], trail);
}

}  // namespace
