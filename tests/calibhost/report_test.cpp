// The report command end to end: the stand-in host recalculates a channel through the real
// plug-in DLL and reports its figures as JSON or as a web page.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "host_process.h"
#include "json_subset.h"

using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::TempFolder;
using Json = nlohmann::json;
using reporttest::Contains;
using reporttest::ExpectSubset;

namespace {

std::string Method(const std::string& levels, int model = 0) {
    return R"({"channels": [{"id": 3, "components": [{"name": "Этан", "model": )" + std::to_string(model) +
           R"(, "k1": 7, "levels": [)" + levels + "]}]}]}";
}

// Channel 0 and channel 1 each hold a methane component; the one of channel 1 carries
// coefficients of its own, which only a calibration of channel 0 may replace.
const char* const kMethaneMethod = R"({"channels": [
  {"id": 0, "components": [
    {"name": "Метан", "levels": [{"used": true, "runId": 1, "area": 3, "amount": 2},
                                 {"used": true, "runId": 2, "area": 6, "amount": 4}]},
    {"name": "Этан", "levels": [{"used": true, "runId": 1, "area": 2, "amount": 1}]}]},
  {"id": 1, "components": [
    {"name": "метан", "model": 1, "k0": 1, "k1": 0.25,
     "levels": [{"used": true, "runId": 1, "area": 1, "amount": 2},
                {"used": true, "runId": 2, "area": 2, "amount": 4}]},
    {"name": "CO", "levels": [{"used": true, "area": 4, "amount": 1}]}]}]})";

struct FigureCase {
    const char* what;
    std::string method;
    int channel;
    std::vector<std::string> limits;
    const char* expected;  // the members of the report that must hold
};

// Every figure here is worked out by hand from the levels.
TEST(Report, FiguresOfSmallMethods) {
    const FigureCase cases[] = {
        {"perfect fit, mean of ratios", Method(R"({"used": true, "area": 2, "amount": 1}, {"used": true, "area": 4,
            "amount": 2}, {"used": true, "area": 8, "amount": 4})"), 3, {"--max-deviation", "0", "--max-rsd", "0"},
         R"({"result": 0, "channel": 3, "components": [{"name": "Этан", "model": 0, "k0": 0, "k1": 0.5,
             "levels": [{"index": 1, "used": true, "area": 2, "amount": 1, "predicted": 1, "deviation": 0},
                        {"index": 2, "used": true, "area": 4, "amount": 2, "predicted": 2, "deviation": 0},
                        {"index": 3, "used": true, "area": 8, "amount": 4, "predicted": 4, "deviation": 0}],
             "r2": 1, "groups": [{"amount": 1, "n": 1, "rsd": null}, {"amount": 2, "n": 1, "rsd": null},
                                 {"amount": 4, "n": 1, "rsd": null}], "pass": true, "failures": []}]})"},
        {"perfect fit, least squares", Method(R"({"used": true, "area": 2, "amount": 1}, {"used": true, "area": 4,
            "amount": 2}, {"used": true, "area": 8, "amount": 4})", 1), 3, {},
         R"({"components": [{"model": 1, "k0": 0, "k1": 0.5, "r2": 1, "pass": null,
             "levels": [{"deviation": 0}, {"deviation": 0}, {"deviation": 0}]}], "pass": null})"},
        {"one bad level", Method(R"({"used": true, "area": 10, "amount": 10}, {"used": true, "area": 20, "amount": 20},
            {"used": true, "area": 30, "amount": 30}, {"used": true, "area": 40, "amount": 52})"), 3,
         {"--max-deviation", "10"},
         R"({"components": [{"k1": 1.075, "levels": [{"predicted": 10.75, "deviation": -7.5},
             {"predicted": 21.5, "deviation": -7.5}, {"predicted": 32.25, "deviation": -7.5},
             {"index": 4, "predicted": 43, "deviation": 17.307692307692307}],
             "r2": 0.97834429824561403, "pass": false,
             "failures": ["injection 0 (row 4): |deviation| 17.308 % exceeds the limit of 10.000 %"]}]})"},
        {"the bad level within a wider limit", Method(R"({"used": true, "area": 10, "amount": 10}, {"used": true,
            "area": 20, "amount": 20}, {"used": true, "area": 30, "amount": 30}, {"used": true, "area": 40,
            "amount": 52})"), 3, {"--max-deviation", "17.4"}, R"({"components": [{"pass": true, "failures": []}]})"},
        {"a group beyond the rsd limit", Method(R"({"used": true, "area": 100, "amount": 10}, {"used": true,
            "area": 110, "amount": 10}, {"used": true, "area": 200, "amount": 20})"), 3, {"--max-rsd", "4"},
         R"J({"components": [{"groups": [{"amount": 10, "n": 2, "rsd": 4.7619047619047619},
             {"amount": 20, "n": 1, "rsd": null}], "pass": false, "failures": ["calibration level 10.000 (2 injections): the RSD of the mean 4.762 % exceeds the limit of 4.000 %"]}]})J"},
        {"the group within a wider limit", Method(R"({"used": true, "area": 100, "amount": 10}, {"used": true,
            "area": 110, "amount": 10}, {"used": true, "area": 200, "amount": 20})"), 3, {"--max-rsd", "5"},
         R"({"components": [{"pass": true}]})"},
        // Each limit in its member, every one given another value (the two switches each alone).
        {"every limit in its own member", Method(R"({"used": true, "area": 100, "amount": 10}, {"used": true,
            "area": 110, "amount": 10}, {"used": true, "area": 200, "amount": 20})"), 3,
         {"--max-injection-rsd", "6.5", "--max-rsd", "4.5", "--adequacy", "--max-deviation", "17.25"},
         R"({"limits": {"maxDeviation": 17.25, "maxRsd": 4.5, "maxInjectionRsd": 6.5, "grubbs": false, "adequacy": true}})"},
        {"the other switch alone", Method(R"({"used": true, "area": 100, "amount": 10}, {"used": true,
            "area": 110, "amount": 10}, {"used": true, "area": 200, "amount": 20})"), 3, {"--grubbs", "--max-rsd", "3.75"},
         R"({"limits": {"maxDeviation": null, "maxRsd": 3.75, "maxInjectionRsd": null, "grubbs": true, "adequacy": false}})"},
        {"amounts that differ by less than DBL_EPSILON form one group", Method(R"({"used": true, "area": 100,
            "amount": 0.30000000000000004}, {"used": true, "area": 110, "amount": 0.3})"), 3, {},
         R"({"components": [{"groups": [{"amount": 0.30000000000000004, "n": 2, "rsd": 4.7619047619047619}]}]})"},
        {"a level not in use", Method(R"({"used": true, "area": 2, "amount": 1}, {"used": true, "area": 4,
            "amount": 2}, {"used": false, "area": 4, "amount": 3})"), 3, {"--max-deviation", "0"},
         R"({"components": [{"k1": 0.5, "levels": [{"deviation": 0}, {"deviation": 0},
             {"index": 3, "used": false, "predicted": 2, "deviation": null}], "r2": 1,
             "groups": [{"amount": 1, "n": 1}, {"amount": 2, "n": 1}], "pass": true}]})"},
        {"zero amounts and a zero area", Method(R"({"used": true, "area": 2, "amount": 1}, {"used": true, "area": 4,
            "amount": 2}, {"used": true, "area": 5, "amount": 0}, {"used": true, "area": 0, "amount": 2})"), 3,
         {"--max-deviation", "50", "--max-rsd", "50"},
         R"J({"components": [{"k1": 0.5, "levels": [{"deviation": 0}, {"deviation": 0},
             {"predicted": 2.5, "deviation": null}, {"predicted": 0, "deviation": 100}], "r2": 1,
             "groups": [{"amount": 0, "n": 1, "rsd": null}, {"amount": 1, "n": 1, "rsd": null},
                        {"amount": 2, "n": 2, "rsd": 100}],
             "pass": false, "failures": ["injection 0 (row 4): |deviation| 100.000 % exceeds the limit of 50.000 %", "calibration level 2.000 (2 injections)"]}]})J"},
        {"no level with area and amount", Method(R"({"used": true, "area": 0, "amount": 3}, {"used": true,
            "area": 0, "amount": 3}, {"used": true, "area": 5, "amount": 0})"), 3, {"--max-rsd", "5"},
         R"J({"components": [{"k1": 0, "levels": [{"predicted": 0, "deviation": 100}, {"predicted": 0,
             "deviation": 100}, {"predicted": 0, "deviation": null}], "r2": null,
             "groups": [{"amount": 0, "n": 1, "rsd": null}, {"amount": 3, "n": 2, "rsd": null}],
             "pass": false, "failures": ["calibration level 3.000 (2 injections): the RSD of the mean cannot be computed"]}]})J"},
        {"one level only", Method(R"({"used": true, "area": 4, "amount": 2})", 1), 3, {"--max-deviation", "0"},
         R"({"components": [{"k1": 0.5, "levels": [{"index": 1, "predicted": 2, "deviation": 0}], "r2": 1,
             "groups": [{"amount": 2, "n": 1, "rsd": null}], "pass": true}]})"},
        {"no levels", Method(""), 3, {"--max-deviation", "1"},
         R"({"components": [{"k1": 0, "levels": [], "r2": null, "groups": [], "pass": null}], "pass": null})"},
        // The levels of pooled methane are its pooled points: per run the areas of both
        // channels summed (3 + 1, 6 + 2), with the amount of the run's first level.
        {"methane pooled on channel 0", kMethaneMethod, 0, {"--max-deviation", "0"},
         R"({"channel": 0, "components": [
             {"name": "Метан", "k1": 0.5, "levels": [
               {"index": 1, "runId": 1, "area": 4, "channelAreas": [3, 1], "amount": 2, "predicted": 2, "deviation": 0},
               {"index": 2, "runId": 2, "area": 8, "channelAreas": [6, 2], "amount": 4, "predicted": 4, "deviation": 0}],
              "r2": 1, "pass": true, "recalculated": true, "reason": null, "pooledChannels": [0, 1]},
             {"name": "Этан", "k1": 0.5, "r2": 1, "recalculated": true, "pooledChannels": []}]})"},
        // Methane of another channel than 0 keeps its stored coefficients, made for the sums of
        // a pooling that channel 0's calibration makes: it is not assessed, whatever the limits
        // (the stored 0.25 and k0 1 on this channel's areas alone would give deviations of
        // 37.5 % and 62.5 %, beyond 1 %), and the reason names the pooling and its report.
        {"methane left alone on channel 1", kMethaneMethod, 1, {"--max-deviation", "1", "--max-rsd", "1"},
         R"({"channel": 1, "pass": true, "components": [
             {"name": "метан", "model": 1, "k0": 1, "k1": 0.25, "levels": [{"predicted": null, "deviation": null},
              {"index": 2, "predicted": null, "deviation": null}], "r2": null, "pass": null, "failures": [],
              "recalculated": false, "reason": "methane is not assessed: methane is calibrated only by the calibration of channel 0, which pools the methane of every channel (channel 0, component 1; channel 1, component 1) and stores the pooled coefficients in the first of them; the pooled methane is judged in the report of channel 0, and here its coefficients are those stored in the file, and no deviation is computed from the areas of this channel alone",
              "pooledChannels": [], "storedIn": null,
              "fit": {"n": 2, "s": null, "standardError": null, "ciLow": null}},
             {"name": "CO", "k1": 0.25, "pass": true}]})"},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.Write("method.json", c.method);
        std::vector<std::string> args = {"report", folder.Path("method.json"), "--channel", std::to_string(c.channel),
                                         "--format", "json", "--lang", "en"};
        args.insert(args.end(), c.limits.begin(), c.limits.end());
        const HostRun run = RunHost(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json report = Json::parse(run.out);
        ExpectSubset(report, Json::parse(c.expected), "");
        const auto ordered = nlohmann::ordered_json::parse(run.out);
        std::vector<std::string> keys;
        for (const auto& item : ordered.items()) keys.push_back(item.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"result", "channel", "components", "pass", "lang", "limits",
                                                  "units", "standards", "identity", "auditTrail"}));
        for (const auto& component : ordered["components"]) {
            keys.clear();
            for (const auto& item : component.items()) keys.push_back(item.key());
            EXPECT_EQ(keys, (std::vector<std::string>{"name", "model", "k0", "k1", "levels", "r2", "groups", "pass",
                                                      "failures", "recalculated", "reason", "pooledChannels", "pooledSources",
                                                      "storedIn", "pooledFromTrail", "fit", "uncertainty", "cochran", "adequacy"}));
        }
    }
}

TEST(Report, TheMethodFileIsNeverWritten) {
    TempFolder folder;
    const std::string method = Method(R"({"used": true, "area": 2, "amount": 1})");
    folder.Write("method.json", method);
    HostRun run = RunHost({"report", folder.Path("method.json"), "--channel", "3", "-o", folder.Path("report.html")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
    std::string bytes;
    ASSERT_TRUE(folder.Read("report.html", bytes));
    EXPECT_TRUE(Contains(bytes, "<!DOCTYPE html>"));
    ASSERT_TRUE(folder.Read("method.json", bytes));
    EXPECT_EQ(bytes, method) << "the coefficients are recalculated in memory only";

    // An output that names the method file, even spelt differently, is refused.
    for (const std::string& output : {folder.Path("method.json"), folder.Path(".\\METHOD.json")}) {
        run = RunHost({"report", folder.Path("method.json"), "--channel", "3", "--format", "json", "-o", output});
        EXPECT_EQ(run.exitCode, 2) << output;
        EXPECT_TRUE(Contains(run.err, "method file"));
        ASSERT_TRUE(folder.Read("method.json", bytes));
        EXPECT_EQ(bytes, method);
    }
}

TEST(Report, AnUnknownChannelIsTheCallbacksFailure) {
    TempFolder folder;
    folder.Write("method.json", Method(R"({"used": true, "area": 2, "amount": 1})"));
    HostRun run = RunHost({"report", folder.Path("method.json"), "--channel", "9", "--format", "json"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(Contains(run.err, "calibrate returned -2"));
    ExpectSubset(Json::parse(run.out), Json::parse(R"({"result": -2, "channel": 9, "components": [], "pass": false})"),
                 "");
    run = RunHost({"report", folder.Path("method.json"), "--channel", "9"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(Contains(run.out, "class=\"verdict fail\""));
}

TEST(Report, BadInputAndBadUsage) {
    TempFolder folder;
    folder.Write("method.json", Method(R"({"used": true, "area": 2, "amount": 1})"));
    folder.Write("bad-method.json",
                 R"({"channels": [{"id": 0, "components": [{"name": "x", "levels": [{"area": "1"}]}]}]})");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"report", folder.Path("bad-method.json"), "--channel", "0"}, "/channels/0/components/0/levels/0/area"},
        {{"report", folder.Path("nowhere.json"), "--channel", "0"}, "nowhere.json"},
        {{"report", folder.Path("method.json")}, "--channel"},
        {{"report", folder.Path("method.json"), "--channel", "3", "--format", "xml"}, "--format"},
        {{"report", folder.Path("method.json"), "--channel", "3", "--max-deviation", "-1"}, "--max-deviation"},
        {{"report", folder.Path("method.json"), "--channel", "3", "--max-deviation", "nan"}, "--max-deviation"},
        {{"report", folder.Path("method.json"), "--channel", "3", "--max-rsd", "5%"}, "--max-rsd"},
        {{"report", folder.Path("method.json"), "--channel", "3", "--max-rsd"}, "--max-rsd"},
        {{"report", folder.Path("method.json"), "--channel", "3", "--max-injection-rsd", "-0.5"}, "--max-injection-rsd"},
        {{"report", folder.Path("method.json"), "--channel", "3", "--adequacy", "--adequacy"}, "--adequacy is given twice"},
        {{"report", folder.Path("method.json"), "--channel", "3", "--number", ""}, "--number needs a text"},
        {{"report", folder.Path("method.json"), "--channel", "3", "--amount-unit", ""}, "--amount-unit needs a text"},
        {{"report", folder.Path("method.json"), "--channel", "3", "--area-unit", ""}, "--area-unit needs a text"},
        {{"quantify", folder.Path("method.json"), folder.Path("method.json"), "--channel", "0", "--adequacy"},
         "unknown option"},
        {{"calibrate", folder.Path("method.json"), "--channel", "3", "--max-rsd", "5"}, "unknown option"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("-o");
        args.push_back(folder.Path("out"));
        const HostRun run = RunHost(args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_TRUE(Contains(run.err, c.message));
        EXPECT_TRUE(run.out.empty()) << c.message;
        std::string out;
        EXPECT_FALSE(folder.Read("out", out)) << c.message << ": nothing is written";
    }
    const HostRun run = RunHost({"report", folder.Path("bad-method.json"), "--channel", "0"});
    EXPECT_TRUE(Contains(run.err, "bad-method.json"));
}

}  // namespace
