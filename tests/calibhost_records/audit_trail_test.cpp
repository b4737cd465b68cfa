// The audit trail in the method file: its hashes against ones computed independently, its
// reading and writing, the checks of its form, its verification against tampering, and the
// methane components it gives back to a method pooled earlier.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>

#include <nlohmann/json.hpp>

#include "record_changes.h"
#include "records_json.h"
#include "trail_methane.h"

using namespace calibhost;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace {

host::CalibTable Table(const std::string& text, AuditTrail* trail = nullptr) {
    host::CalibTable table;
    ParseMethod(text, "method.json", table, trail);
    return table;
}

TrailEntry Entry(const char* command, const char* time) {
    TrailEntry entry;
    entry.time = std::wstring(time, time + std::char_traits<char>::length(time));
    entry.user = L"ivanova";
    entry.program = {L"abscalib.dll", L"1.0.1.2", L"4.23.12.0"};
    entry.command = std::wstring(command, command + std::char_traits<char>::length(command));
    entry.result = entry.command == L"edit" ? 1 : 0;
    return entry;
}

// The compact forms and their SHA-256 were written out and hashed by hand (python's hashlib).
TEST(AuditTrail, HashesOfTheCompactForms) {
    const host::CalibTable table = Table(R"({"channels": [{"id": 0, "components": [{"name": "Этан", "levels": [
        {"used": true, "runId": 7, "area": 0.2, "amount": 1, "assayPath": "C:\\runs\\a.chr"}]}]}]})");
    // [{"id":0,"components":[{"name":"Этан","model":0,"k0":0.0,...,"assayPath":"C:\\runs\\a.chr"}]}]}]
    EXPECT_EQ(RecordsHash(table), "0348b0a9349de445080a1ad5b5b52fc441a2995d190112ff71aa70d86a803337");
    // The same from the indented text as the method is written, and the text unchanged by it.
    std::string hashWritten, mirrored, plain;
    StringSink withHash(mirrored), without(plain);
    WriteMethod(withHash, table, 0, nullptr, [&](const std::string& hash) { hashWritten = hash; });
    WriteMethod(without, table, 0);
    EXPECT_EQ(hashWritten, "0348b0a9349de445080a1ad5b5b52fc441a2995d190112ff71aa70d86a803337");
    EXPECT_EQ(mirrored, plain);

    TrailEntry entry = Entry("edit", "2026-12-25T09:15:02.123Z");
    entry.seq = 1;
    entry.channel = 0;
    entry.reason = L"повтор";
    entry.before = L"b";
    entry.after = L"a";
    TrailChange change;
    change.component = L"Этан";
    change.level = 1;
    change.runId = 7;
    change.member = "area";
    change.oldValue = TrailValue::Number(0.2);
    change.newValue = TrailValue::Number(83000.0);
    entry.changes.push_back(change);
    entry.hash = L"not part of its own hash";
    // {"seq":1,"time":"2026-12-25T09:15:02.123Z",...,"changes":[{...,"old":0.2,"new":83000.0}],"previous":""}
    EXPECT_EQ(EntryHash(entry), "6dacd1053da8c04d714d4a468e7bb60307d789e707b9d5e5a97cf06e7b277a1d");
}

// Three entries chained by AppendToTrail, written with the method, read back member for
// member and written again byte for byte; they verify against the records.
TEST(AuditTrail, ReadsAndWritesEveryMember) {
    const char* const method = R"({"channels": [{"id": 0, "components": [{"name": "Этан", "model": 1, "k1": 0.5,
        "levels": [{"used": true, "runId": 7, "area": 4, "amount": 2}]}]}]})";
    host::CalibTable table = Table(method);
    AuditTrail trail;
    const std::string hash = RecordsHash(table);
    for (const char* command : {"calibrate", "edit", "edit"}) {
        TrailEntry entry = Entry(command, "2026-12-25T09:15:02.123Z");
        entry.before = entry.after = std::wstring(hash.begin(), hash.end());
        TrailChange member;
        member.channel = 0;
        member.component = L"Этан";
        member.member = "model";
        member.oldValue = TrailValue::Integer(0);
        member.newValue = TrailValue::Integer(1);
        TrailChange removed;
        removed.channel = 1;
        removed.component = L"Метан";
        removed.removedComponent = table.channels[0].components[0];
        TrailChange added;
        added.channel = 0;
        added.component = L"Этан";
        added.level = 2;
        added.runId = -3;
        added.addedLevel = table.channels[0].components[0].levels[0];
        TrailChange text;
        text.channel = 0;
        text.component = L"Этан";
        text.level = 1;
        text.runId = 7;
        text.member = "assayPath";
        text.oldValue = TrailValue::Text(CString(L"\"C:\\a\""));
        text.newValue = TrailValue::Bool(true);
        entry.changes = {member, removed, added, text};
        AppendToTrail(trail, entry);
    }
    const std::string written = FormatMethod(table, 0, &trail);
    AuditTrail read;
    const host::CalibTable again = Table(written, &read);
    ASSERT_EQ(read.entries.size(), 3u);
    EXPECT_EQ(FormatMethod(again, 0, &read), written);
    EXPECT_EQ(read.entries[2].seq, 3);
    EXPECT_EQ(read.entries[2].previous, read.entries[1].hash);
    EXPECT_EQ(read.entries[1].changes[1].removedComponent->levels.size(), 1u);
    EXPECT_TRUE(VerifyTrail(read, RecordsHash(again)).Verified());
    const OrderedJson members = OrderedJson::parse(written)["auditTrail"][0];
    std::vector<std::string> keys;
    for (const auto& item : members.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"seq", "time", "user", "program", "command", "channel", "result",
                                              "reason", "before", "after", "changes", "previous", "hash"}));
    EXPECT_EQ(OrderedJson::parse(written).back().size(), 3u) << "the trail comes last";
}

TEST(AuditTrail, TheFormOfEveryMemberIsChecked) {
    const std::string entry = R"({"seq": 1, "time": "t", "user": "u", "program": {"plugin": "p",
        "pluginVersion": "1", "hostVersion": "4"}, "command": "edit", "channel": 0, "result": 1, "reason": "",
        "before": "b", "after": "a", "changes": [CHANGE], "previous": "", "hash": "h"})";
    const auto with = [&](const std::string& change) {
        std::string text = entry;
        text.replace(text.find("CHANGE"), 6, change);
        return R"({"channels": [], "auditTrail": [)" + text + "]}";
    };
    const std::string member = R"({"channel": 0, "component": "Этан", "member": "area", "old": 1, "new": 2})";
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {with(member), nullptr},
        {R"({"channels": [], "auditTrail": {}})", "at /auditTrail: expected an array, found object"},
        {with(member).replace(with(member).find(R"("hash": "h")"), 11, R"("hash": 5)"),
         "at /auditTrail/0/hash: expected a string, found number"},
        {with(member).replace(with(member).find(R"(, "hash": "h")"), 13, ""), "at /auditTrail/0: missing member \"hash\""},
        {with(member).replace(with(member).find(R"("pluginVersion": "1")"), 20, R"("pluginVersion": "1", "os": "")"),
         "at /auditTrail/0/program/os: unknown member \"os\""},
        {with(R"({"channel": 0, "component": "Этан", "member": "area", "old": [1], "new": 2})"),
         "at /auditTrail/0/changes/0/old: expected null, true, false, a number or a string, found array"},
        {with(R"({"channel": 0, "component": "Этан", "member": "area", "new": 2})"),
         "at /auditTrail/0/changes/0: a changed member needs \"old\" and \"new\""},
        {with(R"({"channel": 0, "component": "Этан", "member": "area", "old": 1, "new": 2, "removedLevel": {}})"),
         "at /auditTrail/0/changes/0: a change has exactly one of"},
        {with(R"({"channel": 0, "component": "Этан", "level": 1, "removedLevel": {}})"),
         "at /auditTrail/0/changes/0: a change of a level needs both \"level\" and \"runId\""},
        {with(R"({"channel": 0, "component": "Этан", "removedLevel": {}})"),
         "at /auditTrail/0/changes/0: a level added or removed needs \"level\" and \"runId\""},
        {with(R"({"channel": 0, "component": "Этан", "level": 1, "runId": 2, "removedComponent": {"name": "x", "levels": []}})"),
         "at /auditTrail/0/changes/0: a component added or removed has no \"level\""},
        {with(R"({"channel": 0, "component": "Этан", "removedComponent": {"name": "x", "levels": [{"area": "1"}]}})"),
         "at /auditTrail/0/changes/0/removedComponent/levels/0/area: expected a number, found string"},
        {with(R"({"channel": 0, "component": "Этан", "level": 1, "runId": 2, "addedLevel": [1]})"),
         "at /auditTrail/0/changes/0/addedLevel: expected an object, found array"},
        {with(R"({"channel": 0, "component": "Этан", "member": "runId", "old": 1, "new": 9223372036854775808})"),
         "at /auditTrail/0/changes/0/new: integer out of the 64-bit range"},
    };
    for (const auto& c : cases) {
        host::CalibTable table;
        AuditTrail trail;
        if (!c.message) {
            EXPECT_NO_THROW(ParseMethod(c.text, "method.json", table, &trail)) << c.text;
            continue;
        }
        try {
            ParseMethod(c.text, "method.json", table, &trail);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("method.json: ") + c.message), std::string::npos)
                << e.what();
        }
    }
}

// A trail of three calibrations of three channels, each entry with its records before and
// after; then one change at a time that someone could make to the file.
class Tampering : public ::testing::Test {
protected:
    void SetUp() override {
        table = Table(R"({"channels": [{"id": 0, "components": [{"name": "Этан", "levels": [{"used": true, "area": 4, "amount": 2}]}]},
            {"id": 1, "components": [{"name": "CO", "levels": [{"used": true, "area": 8, "amount": 2}]}]},
            {"id": 2, "components": [{"name": "N2", "levels": [{"used": true, "area": 2, "amount": 2}]}]}]})");
        for (int channel = 0; channel < 3; ++channel) {
            const host::CalibTable before = table;
            table.channels[channel].components[0].k1 = 0.5 + channel;
            TrailEntry entry = Entry("calibrate", "2026-12-25T09:15:02.123Z");
            entry.channel = channel;
            const std::string b = RecordsHash(before), a = RecordsHash(table);
            entry.before.assign(b.begin(), b.end());
            entry.after.assign(a.begin(), a.end());
            entry.changes = ChangesBetween(before, table);
            AppendToTrail(trail, entry);
        }
        file = OrderedJson::parse(FormatMethod(table, 0, &trail));
    }
    TrailVerdict Verify(const OrderedJson& changed) {
        AuditTrail read;
        const host::CalibTable records = Table(changed.dump(2), &read);
        return VerifyTrail(read, RecordsHash(records));
    }
    host::CalibTable table;
    AuditTrail trail;
    OrderedJson file;
};

TEST_F(Tampering, EachChangeIsFoundAndItsEntryNamed) {
    using Fault = TrailVerdict::Fault;
    EXPECT_TRUE(Verify(file).Verified());
    const struct {
        const char* what;
        std::function<void(OrderedJson&)> change;
        Fault fault;
        std::size_t entry;
    } cases[] = {
        {"a level's area", [](OrderedJson& f) { f["channels"][1]["components"][0]["levels"][0]["area"] = 9.0; },
         Fault::kChangedOutside, 2},
        {"a coefficient set back", [](OrderedJson& f) { f["channels"][2]["components"][0]["k1"] = 0.0; },
         Fault::kChangedOutside, 2},
        {"the middle entry removed", [](OrderedJson& f) { f["auditTrail"].erase(1); }, Fault::kPrevious, 1},
        {"the first entry removed", [](OrderedJson& f) { f["auditTrail"].erase(0); }, Fault::kPrevious, 0},
        {"the last entry removed", [](OrderedJson& f) { f["auditTrail"].erase(2); }, Fault::kChangedOutside, 1},
        {"two entries swapped", [](OrderedJson& f) { std::swap(f["auditTrail"][0], f["auditTrail"][1]); },
         Fault::kPrevious, 0},
        {"a hash edited", [](OrderedJson& f) {
             std::string hash = f["auditTrail"][1]["hash"];
             hash[10] = hash[10] == '0' ? '1' : '0';
             f["auditTrail"][1]["hash"] = hash;
         }, Fault::kHash, 1},
        {"a recorded old value edited", [](OrderedJson& f) { f["auditTrail"][0]["changes"][0]["old"] = 0.25; },
         Fault::kHash, 0},
        {"an entry's reason edited", [](OrderedJson& f) { f["auditTrail"][2]["reason"] = "исправлено"; }, Fault::kHash, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrderedJson changed = file;
        c.change(changed);
        const TrailVerdict verdict = Verify(changed);
        EXPECT_EQ(verdict.fault, c.fault);
        EXPECT_EQ(verdict.entry, c.entry);
    }
}

// An entry whose records before are not those the entry before left: its hash and its link
// hold, so the trail was written by the program, but the records were changed in between.
TEST_F(Tampering, RecordsChangedBetweenTwoEntries) {
    TrailEntry entry = Entry("calibrate", "2026-12-25T10:00:00.000Z");
    entry.before = L"0000000000000000000000000000000000000000000000000000000000000000";
    const std::string after = RecordsHash(table);
    entry.after.assign(after.begin(), after.end());
    AppendToTrail(trail, entry);
    const TrailVerdict verdict = VerifyTrail(trail, after);
    EXPECT_EQ(verdict.fault, TrailVerdict::Fault::kBefore);
    EXPECT_EQ(verdict.entry, 3u);
}

// A thousand entries read and verified, each with a change of a level.
TEST(AuditTrail, AThousandEntries) {
    host::CalibTable table = Table(R"({"channels": [{"id": 0, "components": [{"name": "Этан", "levels": [
        {"used": true, "runId": 1, "area": 1, "amount": 2}]}]}]})");
    AuditTrail trail;
    for (int i = 0; i < 1000; ++i) {
        const host::CalibTable before = table;
        table.channels[0].components[0].levels[0].area = 1.0 + (i + 1) * 0.001;
        TrailEntry entry = Entry("edit", "2026-12-25T09:15:02.123Z");
        const std::string b = RecordsHash(before), a = RecordsHash(table);
        entry.before.assign(b.begin(), b.end());
        entry.after.assign(a.begin(), a.end());
        entry.changes = ChangesBetween(before, table);
        AppendToTrail(trail, entry);
    }
    AuditTrail read;
    const host::CalibTable again = Table(FormatMethod(table, 0, &trail), &read);
    ASSERT_EQ(read.entries.size(), 1000u);
    EXPECT_TRUE(VerifyTrail(read, RecordsHash(again)).Verified());
    EXPECT_EQ(read.entries[999].changes[0].newValue->number, 2.0);
}

// A method pooled earlier: its one methane component, and the trail's entry that removed the
// other channel's, which comes back at the end of its channel. Names are compared under the
// Russian character type, as in the host once the plug-in is loaded.
TEST(AuditTrail, PooledMethaneComesBackFromTheLatestEntry) {
    ASSERT_NE(setlocale(LC_CTYPE, "rus"), nullptr);
    const auto methane = [](double area) {
        return R"({"name": "метан", "levels": [{"used": true, "runId": 1, "area": )" + std::to_string(area) +
               R"(, "amount": 2}]})";
    };
    const std::string pooled = R"({"channels": [{"id": 0, "components": [{"name": "Метан", "levels": []}]},
        {"id": 1, "components": [{"name": "CO", "levels": []}]}]})";
    host::CalibTable table = Table(pooled);
    AuditTrail trail;
    for (double area : {3.0, 5.0}) {  // two poolings; the later one counts
        TrailEntry entry = Entry("calibrate", "2026-12-25T09:15:02.123Z");
        const host::CalibTable removed = Table(R"({"channels": [{"id": 1, "components": [)" + methane(area) + "]}]}");
        TrailChange change;
        change.channel = 1;
        change.component = L"метан";
        change.removedComponent = removed.channels[0].components[0];
        entry.changes.push_back(change);
        AppendToTrail(trail, entry);
    }
    TrailEntry later = Entry("edit", "2026-12-25T09:15:02.123Z");  // an entry that removes no methane
    AppendToTrail(trail, later);

    TrailVerdict holds;
    host::CalibTable restored = table;
    EXPECT_EQ(RestorePooledMethane(restored, trail, holds), std::optional<std::size_t>(1));
    ASSERT_EQ(restored.channels[1].components.size(), 2u);
    EXPECT_EQ(restored.channels[1].components[1].levels[0].area, 5.0);
    EXPECT_STREQ(restored.channels[1].components[0].name.GetString(), L"CO") << "at the end of its channel";

    // Only entries that hold count: before the first that does not, all when only the records
    // changed outside the trail.
    TrailVerdict broken;
    broken.fault = TrailVerdict::Fault::kHash;
    broken.entry = 1;
    restored = table;
    EXPECT_EQ(RestorePooledMethane(restored, trail, broken), std::optional<std::size_t>(0));
    EXPECT_EQ(restored.channels[1].components[1].levels[0].area, 3.0);
    broken.entry = 0;
    restored = table;
    EXPECT_EQ(RestorePooledMethane(restored, trail, broken), std::nullopt);
    EXPECT_EQ(restored.channels[1].components.size(), 1u);
    broken.fault = TrailVerdict::Fault::kChangedOutside;
    broken.entry = 2;
    restored = table;
    EXPECT_EQ(RestorePooledMethane(restored, trail, broken), std::optional<std::size_t>(1));

    // Two methane components are not pooled yet; none is none.
    for (const std::string& method : {std::string(R"({"channels": [{"id": 0, "components": [{"name": "Метан", "levels": []},
                                          {"name": "МЕТАН", "levels": []}]}]})"),
                                      std::string(R"({"channels": [{"id": 0, "components": []}]})")}) {
        host::CalibTable other = Table(method);
        EXPECT_EQ(RestorePooledMethane(other, trail, holds), std::nullopt) << method;
        EXPECT_EQ(RecordsHash(other), RecordsHash(Table(method)));
    }
    // A channel that is gone is added again.
    host::CalibTable noChannel1 = Table(R"({"channels": [{"id": 0, "components": [{"name": "Метан", "levels": []}]}]})");
    EXPECT_EQ(RestorePooledMethane(noChannel1, trail, holds), std::optional<std::size_t>(1));
    ASSERT_EQ(noChannel1.channels.size(), 2u);
    EXPECT_EQ(noChannel1.channels[1].id, 1);
}

}  // namespace
