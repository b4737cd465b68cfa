// The report and the method's audit trail: the trail verified and shown, each kind of change
// to a written file found and its entry named, and methane pooled earlier judged on the points
// its pooling had, rebuilt from the trail.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host_process.h"
#include "json_subset.h"
#include "record_changes.h"
#include "records_json.h"

using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::TempFolder;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;
using reporttest::Contains;

namespace {

std::string DataText(const std::string& name) {
    std::ifstream file(std::string(REPORT_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

Json Report(const TempFolder& folder, const std::string& name, int channel, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"report", folder.Path(name), "--channel", std::to_string(channel), "--format",
                                     "json", "--lang", "en"};
    args.insert(args.end(), extra.begin(), extra.end());
    const HostRun run = RunHost(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Json::parse(run.out);
}

// Methane on channels 0 and 1: calibrating channel 0 pools it and removes channel 1's methane
// with its 8 levels, which the trail keeps. The report of the saved file pools them again: the
// same points, coefficient and deviations as the report of the file before calibrating.
TEST(ReportTrail, MethanePooledEarlierIsJudgedOnItsPoints) {
    TempFolder folder;
    folder.Write("methane2.json", DataText("methane2.json"));
    const HostRun calibrated = RunHost({"calibrate", folder.Path("methane2.json"), "--channel", "0", "-o",
                                        folder.Path("saved.json"), "--reason", "градуировка ПГ"});
    ASSERT_EQ(calibrated.exitCode, 0) << calibrated.err;
    const Json saved = Json::parse([&] {
        std::string bytes;
        folder.Read("saved.json", bytes);
        return bytes;
    }());
    ASSERT_EQ(saved["channels"][1]["components"].size(), 2u) << "channel 1's methane is gone from the records";
    ASSERT_EQ(saved["auditTrail"].size(), 1u);
    const Json& removed = saved["auditTrail"][0]["changes"].back();
    EXPECT_EQ(removed["channel"], 1);
    EXPECT_EQ(removed["removedComponent"]["name"], "Метан");
    EXPECT_EQ(removed["removedComponent"]["levels"].size(), 8u);

    const Json before = Report(folder, "methane2.json", 0, {"--max-deviation", "1.5"});
    const Json after = Report(folder, "saved.json", 0, {"--max-deviation", "1.5"});
    const Json& methane = after["components"][0];
    ASSERT_EQ(methane["name"], "Метан");
    EXPECT_EQ(methane["pooledFromTrail"], 1);
    EXPECT_TRUE(before["components"][0]["pooledFromTrail"].is_null());
    for (const char* member : {"k1", "levels", "r2", "groups", "pass", "pooledChannels", "fit"})
        EXPECT_EQ(methane[member], before["components"][0][member]) << member;
    for (const Json& level : methane["levels"]) EXPECT_TRUE(level["deviation"].is_number());
    EXPECT_EQ(after["components"].size(), before["components"].size());
    for (std::size_t i = 1; i < after["components"].size(); ++i)
        EXPECT_EQ(after["components"][i]["levels"], before["components"][i]["levels"]) << i;
    EXPECT_EQ(after["auditTrail"]["verified"], true);
    EXPECT_EQ(after["pass"], true);

    const HostRun page = RunHost({"report", folder.Path("saved.json"), "--channel", "0"});
    ASSERT_EQ(page.exitCode, 0) << page.err;
    EXPECT_TRUE(Contains(page.out, "Вводы метана других каналов, удалённые объединением, взяты из журнала изменений, запись 1 (seq 1 от "));
    // The removed component and its injections read in words, the values the plug-in only carries
    // along named for what they are, with the file's member name beside.
    EXPECT_TRUE(Contains(page.out, "; дополнительное значение хроматографической системы (extra): "));
    EXPECT_TRUE(Contains(page.out, "; значение хроматографической системы (hostValue): "));
    EXPECT_FALSE(Contains(page.out, "; hostValue: "));

    // Without the trail, nothing tells channel 1's levels: methane is not assessed, and no
    // deviation is made up from channel 0's areas.
    OrderedJson untraced = OrderedJson::parse(saved.dump());
    untraced["auditTrail"] = OrderedJson::array();
    folder.Write("untraced.json", untraced.dump(2));
    const Json alone = Report(folder, "untraced.json", 0, {"--max-deviation", "1.5"});
    reporttest::ExpectSubset(alone, Json::parse(R"({"pass": true, "components": [{"name": "Метан", "pass": null,
        "failures": [], "recalculated": false, "r2": null, "pooledFromTrail": null}, {"pass": true}, {"pass": true}],
        "auditTrail": {"verified": null, "reason": "changes were not recorded: the method file has no audit trail",
        "entries": []}})"), "");
    EXPECT_TRUE(Contains(alone["components"][0]["reason"].get<std::string>(), "methane is not assessed"));
    for (const Json& level : alone["components"][0]["levels"]) {
        EXPECT_TRUE(level["predicted"].is_null());
        EXPECT_TRUE(level["deviation"].is_null());
    }
}

// A method read from a pipe cannot be read again for the old values of what a calibration
// removed: it is kept whole, and the entry is the one a file gives.
TEST(ReportTrail, AMethodFromAPipeGetsTheSameEntry) {
    TempFolder folder;
    folder.Write("methane2.json", DataText("methane2.json"));
    const std::string fifo = hosttest::UnixPath(folder.Path("method.fifo"));
    ASSERT_EQ(hosttest::RunUnixProgram({"mkfifo", fifo}, 10).exitCode, 0);
    ASSERT_EQ(hosttest::RunUnixProgram({"sh", "-c", "timeout 20 cat \"$0\" >\"$1\" &",
                                        hosttest::UnixPath(folder.Path("methane2.json")), fifo},
                                       10)
                  .exitCode,
              0);
    const HostRun piped = RunHost({"calibrate", folder.Path("method.fifo"), "--channel", "0"});
    hosttest::RunUnixProgram({"rm", "-f", fifo}, 10);
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    const HostRun filed = RunHost({"calibrate", folder.Path("methane2.json"), "--channel", "0"});
    ASSERT_EQ(filed.exitCode, 0) << filed.err;
    const Json a = Json::parse(piped.out), b = Json::parse(filed.out);
    EXPECT_EQ(a["channels"], b["channels"]);
    ASSERT_EQ(a["auditTrail"].size(), 1u);
    for (const char* member : {"before", "after", "changes"})
        EXPECT_EQ(a["auditTrail"][0][member], b["auditTrail"][0][member]) << member;
    EXPECT_EQ(a["auditTrail"][0]["changes"].back()["removedComponent"]["levels"].size(), 8u);
}

// Three calibrations, one channel each, written by the program; then one change to the file at
// a time. Each is found, the verdict fails, and the reason names the entry.
class ReportOfATamperedFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("0.json", R"({"channels": [
            {"id": 0, "components": [{"name": "Этан", "levels": [{"used": true, "runId": 1, "area": 1523.4, "amount": 2.5}]}]},
            {"id": 1, "components": [{"name": "CO", "levels": [{"used": true, "runId": 1, "area": 800, "amount": 2}]}]},
            {"id": 2, "components": [{"name": "N2", "levels": [{"used": true, "runId": 1, "area": 250, "amount": 2}]}]}]})");
        for (int channel = 0; channel < 3; ++channel) {
            const HostRun run = RunHost({"calibrate", folder.Path(std::to_string(channel) + ".json"), "--channel",
                                         std::to_string(channel), "-o", folder.Path(std::to_string(channel + 1) + ".json")});
            ASSERT_EQ(run.exitCode, 0) << run.err;
        }
        ASSERT_TRUE(folder.Read("3.json", text));
    }
    TempFolder folder;
    std::string text;  // as the program wrote it
};

TEST_F(ReportOfATamperedFile, EachChangeIsFoundAndItsEntryNamed) {
    const Json intact = Report(folder, "3.json", 0);
    ASSERT_EQ(intact["auditTrail"]["entries"].size(), 3u);
    EXPECT_EQ(intact["auditTrail"]["verified"], true);
    EXPECT_TRUE(intact["pass"].is_null()) << "no criterion given: not assessed";

    const auto edited = [&](const std::function<void(OrderedJson&)>& change) {
        OrderedJson file = OrderedJson::parse(text);
        change(file);
        return file.dump(2);
    };
    std::string byte = text;
    byte.replace(byte.find("1523.4"), 6, "1523.5");  // one byte of a level's area
    const struct {
        const char* what;
        std::string file;
        const char* reason;
    } cases[] = {
        {"one byte of a level's area", byte,
         "the records in the file are not those left by the last entry 3 (seq 3 of "},
        {"an entry removed from the middle", edited([](OrderedJson& f) { f["auditTrail"].erase(1); }),
         "entry 2 (seq 3 of "},
        {"two entries swapped", edited([](OrderedJson& f) { std::swap(f["auditTrail"][1], f["auditTrail"][2]); }),
         "entry 2 (seq 3 of "},
        {"a hash edited", edited([](OrderedJson& f) {
             std::string hash = f["auditTrail"][1]["hash"];
             hash[0] = hash[0] == 'a' ? 'b' : 'a';
             f["auditTrail"][1]["hash"] = hash;
         }),
         "entry 2 (seq 2 of "},
    };
    const char* faults[] = {": they were changed outside the trail", ") does not hold: it does not follow the entry before it, entry 1 (seq 1 of ",
                            ") does not hold: it does not follow the entry before it, entry 1 (seq 1 of ",
                            ") does not hold: its hash is not that of its contents"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        folder.Write("changed.json", cases[i].file);
        const Json report = Report(folder, "changed.json", 0);
        EXPECT_EQ(report["pass"], false);
        EXPECT_EQ(report["auditTrail"]["verified"], false);
        const std::string reason = report["auditTrail"]["reason"];
        EXPECT_TRUE(Contains(reason, cases[i].reason));
        EXPECT_TRUE(Contains(reason, faults[i]));
        // The page: the verdict fails with the reason, and the entry is marked.
        const HostRun page = RunHost({"report", folder.Path("changed.json"), "--channel", "0"});
        ASSERT_EQ(page.exitCode, 0) << page.err;
        EXPECT_TRUE(Contains(page.out, "class=\"verdict fail\""));
        EXPECT_TRUE(Contains(page.out, "НЕ СООТВЕТСТВУЕТ &mdash; журнал изменений не подтверждён;"));
        EXPECT_TRUE(Contains(page.out, "<p class=\"trail-fault\">Журнал изменений не подтверждён: "));
        EXPECT_TRUE(Contains(page.out, "<div class=\"entry fail\""));
    }
}

// The trail on the page, newest entry first, each change as old and new in the page's
// language, with decimal commas on the Russian page.
TEST_F(ReportOfATamperedFile, ThePageShowsTheTrailNewestFirst) {
    for (const char* language : {"ru", "en"}) {
        SCOPED_TRACE(language);
        const HostRun run = RunHost({"report", folder.Path("3.json"), "--channel", "0", "--lang", language});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string& page = run.out;
        const bool russian = std::string(language) == "ru";
        const std::size_t third = page.find("id=\"entry-3\""), first = page.find("id=\"entry-1\"");
        ASSERT_NE(third, std::string::npos);
        ASSERT_NE(first, std::string::npos);
        EXPECT_LT(third, first) << "the newest first";
        EXPECT_TRUE(Contains(page, russian ? "Журнал изменений метода" : "Audit trail of the method"));
        EXPECT_TRUE(Contains(page, russian ? "журнал подтверждён: 3 записи" : "the trail holds: 3 entries"));
        // Ethane's k1: 2.5 / 1523.4, exact, as old and new.
        EXPECT_TRUE(Contains(page, russian ? "<td class=\"value\">0</td><td class=\"value\">0,0016410660364973085<"
                                           : "<td class=\"value\">0</td><td class=\"value\">0.0016410660364973085<"));
        EXPECT_TRUE(Contains(page, russian ? "<code>calibrate</code>, канал 2, результат 0"
                                           : "<code>calibrate</code>, channel 2, result 0"));
        EXPECT_TRUE(Contains(page, russian ? "не указана" : "none given"));
        EXPECT_EQ(page.find("&amp;"), std::string::npos) << "an entity escaped twice";
    }
}

// A thousand entries, read and verified by the program, each shown.
TEST(ReportTrail, AThousandEntries) {
    using namespace calibhost;
    host::CalibTable table;
    ParseMethod(R"({"channels": [{"id": 0, "components": [{"name": "Этан", "levels": [
        {"used": true, "runId": 1, "area": 1, "amount": 2}]}]}]})", "method.json", table);
    AuditTrail trail;
    for (int i = 0; i < 1000; ++i) {
        const host::CalibTable before = table;
        table.channels[0].components[0].levels[0].area = 1.0 + (i + 1) * 0.5;
        TrailEntry entry;
        entry.time = L"2026-12-25T09:15:02.123Z";
        entry.command = L"edit";
        entry.result = 1;
        const std::string b = RecordsHash(before), a = RecordsHash(table);
        entry.before.assign(b.begin(), b.end());
        entry.after.assign(a.begin(), a.end());
        entry.changes = ChangesBetween(before, table);
        AppendToTrail(trail, entry);
    }
    TempFolder folder;
    folder.Write("method.json", FormatMethod(table, 0, &trail));
    const Json report = Report(folder, "method.json", 0);
    EXPECT_EQ(report["auditTrail"]["verified"], true);
    EXPECT_EQ(report["auditTrail"]["entries"].size(), 1000u);
    const HostRun page = RunHost({"report", folder.Path("method.json"), "--channel", "0"});
    ASSERT_EQ(page.exitCode, 0) << page.err;
    EXPECT_TRUE(Contains(page.out, "id=\"entry-1000\""));
    EXPECT_TRUE(Contains(page.out, "журнал подтверждён: 1000 записей"));
}

}  // namespace

namespace {

using calibhost::AuditTrail;

// One edit of the records: the change, and its entry appended to the trail.
void Edit(host::CalibTable& table, AuditTrail& trail, const wchar_t* user, const wchar_t* reason, const wchar_t* time,
          const std::function<void(host::CalibTable&)>& change) {
    const host::CalibTable before = table;
    change(table);
    calibhost::TrailEntry entry;
    entry.time = time;
    entry.user = user;
    entry.reason = reason;
    entry.command = L"edit";
    entry.result = 1;
    const std::string b = calibhost::RecordsHash(before), a = calibhost::RecordsHash(table);
    entry.before.assign(b.begin(), b.end());
    entry.after.assign(a.begin(), a.end());
    entry.changes = calibhost::ChangesBetween(before, table);
    calibhost::AppendToTrail(trail, entry);
}

// Who switched each injection out of use: the newest entry that changed its use decides.
// Run 11 out in entry 1; run 12 out in 1, in again in 2, out in 3 (no reason); run 13 out of use
// from the start; run 14 out in 2 and in again in 3; run 15 added out of use in 2; of the two
// injections of run 16, entry 3 switches out the second, the first was out from the start;
// entry 4 switches out run 11 of the ethane of channel 1, which is another injection.
TEST(ReportTrail, WhoSwitchedEachInjectionOutAndWhy) {
    host::CalibTable table;
    calibhost::ParseMethod(R"({"channels": [{"id": 0, "components": [{"name": "Этан", "levels": [
        {"used": true, "runId": 11, "area": 1, "amount": 1, "assayPath": "a-11.chr"},
        {"used": true, "runId": 12, "area": 2, "amount": 2},
        {"used": false, "runId": 13, "area": 3, "amount": 3},
        {"used": true, "runId": 14, "area": 4, "amount": 4},
        {"used": false, "runId": 16, "area": 6, "amount": 6},
        {"used": true, "runId": 16, "area": 6.5, "amount": 6}]}]},
      {"id": 1, "components": [{"name": "Этан", "levels": [{"used": true, "runId": 11, "area": 1, "amount": 1}]}]}]})",
                           "method.json", table);
    AuditTrail trail;
    auto& levels = table.channels[0].components[0].levels;
    Edit(table, trail, L"Иванова А. П.", L"выброс по Граббсу", L"2026-12-25T09:15:02.123Z", [](host::CalibTable& t) {
        t.channels[0].components[0].levels[0].used = 0;
        t.channels[0].components[0].levels[1].used = 0;
    });
    Edit(table, trail, L"petrov", L"повтор", L"2026-12-25T10:00:00.000Z", [](host::CalibTable& t) {
        auto& l = t.channels[0].components[0].levels;
        l[1].used = 1;
        l[3].used = 0;
        host::CalibLevel added = l[3];
        added.runId = 15;
        added.area = 5;
        added.amount = 5;
        added.used = 0;
        l.insert(l.begin() + 4, added);
    });
    Edit(table, trail, L"sidorov", L"", L"2026-12-26T08:30:45.500Z", [](host::CalibTable& t) {
        auto& l = t.channels[0].components[0].levels;
        l[1].used = 0;
        l[3].used = 1;
        l[6].used = 0;
    });
    Edit(table, trail, L"kuznetsov", L"канал 1", L"2026-12-27T00:00:00.000Z",
         [](host::CalibTable& t) { t.channels[1].components[0].levels[0].used = 0; });
    ASSERT_EQ(levels.size(), 7u);
    TempFolder folder;
    folder.Write("method.json", calibhost::FormatMethod(table, 0, &trail));

    const Json report = Report(folder, "method.json", 0);
    ASSERT_EQ(report["auditTrail"]["verified"], true);
    const Json& shown = report["components"][0]["levels"];
    ASSERT_EQ(shown.size(), 7u);
    const auto entry = [](int seq, const char* user, const char* time, const char* reason) {
        return Json{{"seq", seq}, {"time", time}, {"user", user}, {"reason", reason}};
    };
    const Json expected[] = {
        entry(1, "Иванова А. П.", "2026-12-25T09:15:02.123Z", "выброс по Граббсу"),  // run 11
        entry(3, "sidorov", "2026-12-26T08:30:45.500Z", ""),                         // run 12
        nullptr,                                                                      // run 13
        nullptr,                                                                      // run 14, in use
        entry(2, "petrov", "2026-12-25T10:00:00.000Z", "повтор"),                    // run 15
        nullptr,                                                                      // run 16, row 6
        entry(3, "sidorov", "2026-12-26T08:30:45.500Z", ""),                         // run 16, row 7
    };
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(shown[i]["switchedOut"], expected[i]) << "row " << i + 1;

    const HostRun page = RunHost({"report", folder.Path("method.json"), "--channel", "0"});
    ASSERT_EQ(page.exitCode, 0) << page.err;
    EXPECT_TRUE(Contains(page.out, "<th>Выведен из работы</th>"));
    EXPECT_TRUE(Contains(page.out, "Иванова А. П., 25.12.2026 09:15:02,123 UTC, запись 1; причина: выброс по Граббсу"));
    EXPECT_TRUE(Contains(page.out, "sidorov, 26.12.2026 08:30:45,500 UTC, запись 3; причина: не указана"));
    std::size_t unknown = 0;
    for (std::size_t at = page.out.find("в журнале изменений нет"); at != std::string::npos;
         at = page.out.find("в журнале изменений нет", at + 1))
        ++unknown;
    EXPECT_EQ(unknown, 2u) << "runs 13 and 16 (row 6)";

    // A trail that does not hold names nobody.
    OrderedJson tampered = OrderedJson::parse(calibhost::FormatMethod(table, 0, &trail));
    tampered["auditTrail"][0]["user"] = "someone else";
    folder.Write("tampered.json", tampered.dump(1));
    const Json untrusted = Report(folder, "tampered.json", 0);
    ASSERT_EQ(untrusted["auditTrail"]["verified"], false);
    for (const Json& level : untrusted["components"][0]["levels"]) EXPECT_TRUE(level["switchedOut"].is_null());
}

}  // namespace
