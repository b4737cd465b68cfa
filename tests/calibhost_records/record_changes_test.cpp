// The changes between two sets of records, as an audit-trail entry lists them: each kind of
// change, insertions and removals as one item, values compared as the file writes them, and
// the outline a calibration keeps instead of a copy of every level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "record_changes.h"
#include "records_json.h"

using namespace calibhost;
using Json = nlohmann::json;

namespace {

host::CalibTable Table(const std::string& text) {
    host::CalibTable table;
    ParseMethod(text, "method.json", table);
    return table;
}

// One channel 0 with an ethane component of these levels (and a methane component on
// channel 1 when asked).
std::string Method(const std::string& levels, const std::string& ethane = "", bool methane1 = false) {
    return R"({"channels": [{"id": 0, "components": [{"name": "Этан")" + ethane + R"(, "levels": [)" + levels +
           "]}]}" +
           (methane1 ? R"(, {"id": 1, "components": [{"name": "Метан", "levels": [{"used": true, "runId": 5, "area": 7.5, "amount": 2}]}]})"
                     : "") +
           "]}";
}

// The changes as the trail writes them.
Json Written(const std::vector<TrailChange>& changes) {
    TrailEntry entry;
    entry.changes = changes;
    std::string text;
    StringSink sink(text);
    JsonWriter out(sink);
    WriteEntry(out, entry);
    out.Finish();
    return Json::parse(text)["changes"];
}

const char* const kLevels =
    R"({"used": true, "runId": 2001, "area": 96974.5, "amount": 1}, {"used": true, "runId": 2002, "area": 20370.3,
        "amount": 1}, {"used": false, "runId": 2003, "area": 40845.3, "amount": 2, "assayPath": "C:\\r\\3.chr"})";

struct ChangeCase {
    const char* what;
    std::string before, after;
    const char* changes;  // as written
};

TEST(RecordChanges, EachKindOfChange) {
    const std::string level4 = R"({"used": true, "runId": 0, "area": 0, "amount": 0})";
    const ChangeCase cases[] = {
        {"nothing", Method(kLevels), Method(kLevels), "[]"},
        {"a typed area", Method(kLevels),
         Method(R"({"used": true, "runId": 2001, "area": 83000, "amount": 1}, {"used": true, "runId": 2002,
             "area": 20370.3, "amount": 1}, {"used": false, "runId": 2003, "area": 40845.3, "amount": 2,
             "assayPath": "C:\\r\\3.chr"})"),
         R"([{"channel": 0, "component": "Этан", "level": 1, "runId": 2001, "member": "area", "old": 96974.5,
              "new": 83000.0}])"},
        {"a level switched into use, its file renamed", Method(kLevels),
         Method(R"({"used": true, "runId": 2001, "area": 96974.5, "amount": 1}, {"used": true, "runId": 2002,
             "area": 20370.3, "amount": 1}, {"used": true, "runId": 2003, "area": 40845.3, "amount": 2,
             "assayPath": "C:\\r\\3b.chr"})"),
         R"([{"channel": 0, "component": "Этан", "level": 3, "runId": 2003, "member": "used", "old": false, "new": true},
             {"channel": 0, "component": "Этан", "level": 3, "runId": 2003, "member": "assayPath",
              "old": "C:\\r\\3.chr", "new": "C:\\r\\3b.chr"}])"},
        {"the model and K0", Method(kLevels), Method(kLevels, R"(, "model": 1, "k0": 0.25)"),
         R"([{"channel": 0, "component": "Этан", "member": "model", "old": 0, "new": 1},
             {"channel": 0, "component": "Этан", "member": "k0", "old": 0.0, "new": 0.25}])"},
        {"a level added at the end", Method(kLevels), Method(std::string(kLevels) + ", " + level4),
         R"([{"channel": 0, "component": "Этан", "level": 4, "runId": 0, "addedLevel": {"used": true, "runId": 0,
              "time": 0.0, "height": 0.0, "area": 0.0, "amount": 0.0, "hostValue": 100.0, "assayPath": ""}}])"},
        {"the second level removed: one change, numbered as before", Method(kLevels),
         Method(R"({"used": true, "runId": 2001, "area": 96974.5, "amount": 1}, {"used": false, "runId": 2003,
             "area": 40845.3, "amount": 2, "assayPath": "C:\\r\\3.chr"})"),
         R"([{"channel": 0, "component": "Этан", "level": 2, "runId": 2002, "removedLevel": {"used": true,
              "runId": 2002, "time": 0.0, "height": 0.0, "area": 20370.3, "amount": 1.0, "hostValue": 100.0,
              "assayPath": ""}}])"},
        {"a level inserted first", Method(kLevels), Method(level4 + ", " + kLevels),
         R"([{"channel": 0, "component": "Этан", "level": 1, "runId": 0, "addedLevel": {"used": true, "runId": 0,
              "time": 0.0, "height": 0.0, "area": 0.0, "amount": 0.0, "hostValue": 100.0, "assayPath": ""}}])"},
        {"every level cleared", Method(kLevels), Method(""),
         R"([{"level": 1, "runId": 2001}, {"level": 2, "runId": 2002}, {"level": 3, "runId": 2003}])"},
        {"the methane of channel 1 removed, with its levels", Method(kLevels, "", true), Method(kLevels),
         R"([{"channel": 1, "component": "Метан", "removedComponent": {"name": "Метан", "model": 0, "k0": 0.0,
              "k1": 0.0, "k2": 0.0, "k3": 0.0, "extra": 0.0, "levels": [{"used": true, "runId": 5, "time": 0.0,
              "height": 0.0, "area": 7.5, "amount": 2.0, "hostValue": 100.0, "assayPath": ""}]}}])"},
        // Values as the file writes them: every NaN alike (written null), -0.0 apart from 0.0.
        {"NaN stays NaN", Method(R"({"area": null, "amount": 1})"), Method(R"({"area": null, "amount": 1})"), "[]"},
        {"zero becomes minus zero, NaN a number", Method(R"({"area": 0, "amount": null})"),
         Method(R"({"area": -0.0, "amount": 0.2})"),
         R"([{"level": 1, "member": "area", "old": 0.0, "new": -0.0},
             {"level": 1, "member": "amount", "old": null, "new": 0.2}])"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Json written = Written(ChangesBetween(Table(c.before), Table(c.after)));
        const Json expected = Json::parse(c.changes);
        ASSERT_EQ(written.size(), expected.size()) << written.dump();
        for (std::size_t i = 0; i < expected.size(); ++i)
            for (const auto& member : expected[i].items())
                EXPECT_EQ(written[i][member.key()], member.value()) << i << " " << member.key() << ": " << written.dump();
        if (expected.empty()) continue;
        // A change of a member has no record; a record no member.
        for (const Json& change : written)
            EXPECT_EQ(change.contains("member"), change.contains("old") && change.contains("new")) << change.dump();
    }
}

// Two components renamed in place pair up as changed names; the leftover at that place is
// removed whole; channels only before or after list their components removed or added.
TEST(RecordChanges, ComponentsAndChannelsComeAndGo) {
    const auto changes = Written(ChangesBetween(
        Table(R"({"channels": [{"id": 0, "components": [{"name": "A", "levels": []}, {"name": "B", "levels": []},
            {"name": "C", "levels": []}, {"name": "D", "levels": []}]}, {"id": 4, "components": [{"name": "E", "levels": []}]}]})"),
        Table(R"({"channels": [{"id": 0, "components": [{"name": "A", "levels": []}, {"name": "X", "levels": []},
            {"name": "D", "levels": []}]}, {"id": 5, "components": [{"name": "F", "levels": []}]}]})")));
    ASSERT_EQ(changes.size(), 4u) << changes.dump();
    EXPECT_EQ(changes[0]["member"], "name");
    EXPECT_EQ(changes[0]["old"], "B");
    EXPECT_EQ(changes[0]["new"], "X");
    EXPECT_EQ(changes[1]["removedComponent"]["name"], "C");
    EXPECT_EQ(changes[2]["channel"], 4);
    EXPECT_EQ(changes[2]["removedComponent"]["name"], "E");
    EXPECT_EQ(changes[3]["channel"], 5);
    EXPECT_EQ(changes[3]["addedComponent"]["name"], "F");
}

std::string ManyLevels(int n, int insertAt, int changeAt) {
    std::string levels;
    for (int i = 0; i < n; ++i) {
        if (i == insertAt) levels += R"({"runId": 999999, "area": 1.5}, )";
        levels += R"({"used": true, "runId": )" + std::to_string(1000 + i) + R"(, "area": )" +
                  std::to_string(i == changeAt ? 7 : 100 + i % 17) + R"(, "amount": )" + std::to_string(1 + i % 5) + "}";
        if (i + 1 < n) levels += ", ";
    }
    return Method(levels);
}

// Among 20,000 levels, one inserted near the start and one changed near the end: two
// changes, not a change of every level between them.
TEST(RecordChanges, AnInsertionAmongManyLevelsIsOneChange) {
    const Json changes = Written(ChangesBetween(Table(ManyLevels(20000, -1, -1)), Table(ManyLevels(20000, 40, 19000))));
    ASSERT_EQ(changes.size(), 2u) << changes.dump().substr(0, 2000);
    EXPECT_EQ(changes[0]["level"], 41);
    EXPECT_EQ(changes[0]["addedLevel"]["runId"], 999999);
    EXPECT_EQ(changes[1]["level"], 19001) << "numbered as before the command";
    EXPECT_EQ(changes[1]["runId"], 20000);
    EXPECT_EQ(changes[1]["member"], "area");
    EXPECT_EQ(changes[1]["new"], 7.0);
}

// Beyond a thousand insertions and removals between the common start and end the levels are
// paired place by place: every level then differs, and each is listed.
TEST(RecordChanges, TooManyEditsArePairedPlaceByPlace) {
    std::string before, after;
    for (int i = 0; i < 1200; ++i) {
        before += std::string(i ? ", " : "") + R"({"runId": )" + std::to_string(i) + "}";
        after += std::string(i ? ", " : "") + R"({"runId": )" + std::to_string(100000 + i) + "}";
    }
    const Json changes = Written(ChangesBetween(Table(Method(before)), Table(Method(after))));
    ASSERT_EQ(changes.size(), 1200u);
    EXPECT_EQ(changes[1199]["member"], "runId");
    EXPECT_EQ(changes[1199]["old"], 1199);
    EXPECT_EQ(changes[1199]["new"], 101199);
}

// At the limit: a level kept between 500 removed before it and `inserted` added after it. With
// 500 inserted, 1,000 insertions and removals still find it kept, and every other level is
// listed whole; with 501 the levels are paired place by place.
TEST(RecordChanges, TheLimitOfTheSequenceMatch) {
    const auto level = [](long long runId, int area) {
        return R"({"used": true, "runId": )" + std::to_string(runId) + R"(, "area": )" + std::to_string(area) + "}";
    };
    const struct {
        int removed, inserted;
        std::size_t removedLevels, addedLevels, changedMembers;
    } cases[] = {{500, 500, 500, 500, 0}, {501, 500, 1, 0, 1002}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        std::string before, after = level(777777, 5);
        for (int i = 0; i < c.removed; ++i) before += level(1 + i, 100 + i) + ", ";
        before += level(777777, 5);
        for (int i = 0; i < c.inserted; ++i) after += ", " + level(5000 + i, 300 + i);
        const Json changes = Written(ChangesBetween(Table(Method(before)), Table(Method(after))));
        std::size_t removed = 0, added = 0, members = 0;
        for (const Json& change : changes) {
            removed += change.contains("removedLevel");
            added += change.contains("addedLevel");
            members += change.contains("member");
        }
        EXPECT_EQ(removed, c.removedLevels);
        EXPECT_EQ(added, c.addedLevels);
        EXPECT_EQ(members, c.changedMembers);
        if (c.addedLevels) {
            EXPECT_EQ(changes[499]["level"], 500);
            EXPECT_EQ(changes[500]["level"], 2) << "the first level added follows the kept one";
        }
    }
}

// The outline tells changes of coefficients, and nothing else: a level changed, a component
// removed or renamed needs the records whole. Its hash is that of the records it outlines.
TEST(RecordChanges, TheOutlineOfACalibration) {
    const host::CalibTable before = Table(Method(kLevels, "", true));
    RecordsOutline outline = OutlineOf(before);
    host::CalibTable after = Table(Method(kLevels, R"(, "k1": 0.5)", true));
    const std::optional<std::vector<TrailChange>> changes = ChangesFromOutline(outline, after);
    ASSERT_TRUE(changes.has_value());
    EXPECT_EQ(Written(*changes), Written(ChangesBetween(before, after)));
    EXPECT_EQ(OutlineHash(outline, after), RecordsHash(before));
    EXPECT_EQ(RecordsHash(after), RecordsHash(Table(Method(kLevels, R"(, "k1": 0.5)", true)))) << "its levels came back";
    EXPECT_TRUE(SameOutline(outline, OutlineOf(before)));
    EXPECT_FALSE(SameOutline(outline, OutlineOf(after)));

    const std::string otherArea = R"({"used": true, "runId": 2001, "area": 96974.25, "amount": 1}, {"used": true,
        "runId": 2002, "area": 20370.3, "amount": 1}, {"used": false, "runId": 2003, "area": 40845.3, "amount": 2,
        "assayPath": "C:\\r\\3.chr"})";
    for (const std::string& changed : {Method(kLevels), Method(otherArea, "", true),
                                       Method(kLevels, "", true).replace(Method(kLevels, "", true).find("Этан"), 8, "Этен")}) {
        EXPECT_FALSE(ChangesFromOutline(outline, Table(changed)).has_value()) << changed;
        EXPECT_FALSE(SameOutline(outline, OutlineOf(Table(changed))));
    }
}

}  // namespace
