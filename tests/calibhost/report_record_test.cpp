// The report as a calibration record: fit statistics, Grubbs' test, pooled and unrecalculated
// methane, values at their limits, infinite values, and the record's identity.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cfloat>
#include <regex>

#include <nlohmann/json.hpp>

#include "host_process.h"
#include "json_subset.h"

using hosttest::HostOptions;
using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::RunUnixProgram;
using hosttest::TempFolder;
using hosttest::UnixPath;
using Json = nlohmann::json;
using reporttest::Contains;
using reporttest::ExpectSubset;

namespace {

std::string Method(const std::string& levels, int model = 0) {
    return R"({"channels": [{"id": 0, "components": [{"name": "Этан", "model": )" + std::to_string(model) +
           R"(, "levels": [)" + levels + "]}]}]}";
}

Json Report(const std::string& method, int channel, const std::vector<std::string>& extra) {
    TempFolder folder;
    folder.Write("method.json", method);
    std::vector<std::string> args = {"report", folder.Path("method.json"), "--channel", std::to_string(channel),
                                     "--format", "json", "--lang", "en"};
    args.insert(args.end(), extra.begin(), extra.end());
    const HostRun run = RunHost(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Json::parse(run.out);
}

// Three channels with methane; channel 2 has no level of run 3, channel 1's run-2 level is
// out of use and one of its levels has an area below DBL_EPSILON. The first methane listed
// (channel 0's) gives the model.
std::string ThreeChannelMethane(int model) {
    return R"({"channels": [
  {"id": 0, "components": [{"name": "Метан", "model": )" + std::to_string(model) + R"(, "levels": [
     {"used": true, "runId": 11, "area": 0.1, "amount": 1.1, "assayPath": "a11.chr"},
     {"used": true, "runId": 12, "area": 0.7, "amount": 2.3, "assayPath": "a12.chr"},
     {"used": true, "runId": 13, "area": 1.3, "amount": 3.7, "assayPath": "a13.chr"}]}]},
  {"id": 1, "components": [{"name": "Этан", "levels": [{"used": true, "area": 5, "amount": 1}]},
                           {"name": "МЕТАН", "levels": [
     {"used": true, "runId": 13, "area": 0.3, "amount": 99},
     {"used": false, "runId": 12, "area": 50, "amount": 2.3},
     {"used": true, "runId": 11, "area": 0.2, "amount": 1.1},
     {"used": true, "runId": 12, "area": 1e-17, "amount": 2.3}]}]},
  {"id": 2, "components": [{"name": "метан", "levels": [
     {"used": true, "runId": 11, "area": 0.3, "amount": 1.1},
     {"used": true, "runId": 12, "area": 0.9, "amount": 2.3}]}]}]})";
}

struct RecordCase {
    const char* what;
    std::string method;
    int channel;
    std::vector<std::string> options;
    const char* expected;
};

// Every figure worked out by hand: s = sqrt(sum (amount - predicted)^2 / (n - 1)), the
// standard errors, t(0.975; 1) = 12.706204736174696, t(0.975; 2) = 4.302652729749463 and the
// Grubbs critical value for three values, 1.1543048513440386.
TEST(ReportRecord, FitStatisticsAndGrubbsOfSmallMethods) {
    const RecordCase cases[] = {
        {"a perfect fit", Method(R"({"used": true, "area": 2, "amount": 1}, {"used": true, "area": 4, "amount": 2},
            {"used": true, "area": 8, "amount": 4})"), 0, {},
         R"({"components": [{"k1": 0.5, "fit": {"n": 3, "s": 0, "relativeS": 0, "standardError": 0,
             "t": 4.302652729749463, "ciLow": 0.5, "ciHigh": 0.5}, "groups": [{"grubbs": null}, {"grubbs": null},
             {"grubbs": null}], "pass": true}]})"},
        // Areas 100, 100, 130 at one amount: mean 110, s = sqrt(300), G = 20 / sqrt(300).
        // Least squares: k1 = 3300 / 36900; residuals 1.0569, 1.0569, -1.6260.
        {"one outlier in a triple, reported", Method(R"({"used": true, "area": 100, "amount": 10},
            {"used": true, "area": 100, "amount": 10}, {"used": true, "area": 130, "amount": 10})", 1), 0, {},
         R"({"components": [{"k1": 0.08943089430894309, "fit": {"n": 3, "s": 1.561737618886061,
             "relativeS": 15.61737618886061, "standardError": 0.00813008130081301, "t": 4.302652729749463,
             "ciLow": 0.05444997780691493, "ciHigh": 0.12441181081097125},
             "groups": [{"amount": 10, "n": 3, "meanArea": 110, "grubbs": {"statistic": 1.1547005383792517,
               "critical": 1.1543048513440386, "outlier": true}}], "pass": true, "failures": []}]})"},
        {"one outlier in a triple, failing under --grubbs", Method(R"({"used": true, "area": 100, "amount": 10},
            {"used": true, "area": 100, "amount": 10}, {"used": true, "area": 130, "amount": 10})", 1), 0,
         {"--grubbs"},
         R"({"limits": {"grubbs": true}, "pass": false, "components": [{"pass": false, "failures": [
             "amount 10.000 (3 levels): an outlier, Grubbs' statistic 1.155 exceeds the critical value 1.154"]}]})"},
        // Areas 100, 102.97865709835408, 200: G is the critical value itself, to the last bit
        // (1.1543048513440389 by hand, the critical value 1.1543048513440384: one double).
        {"G equal to the critical value, no outlier", Method(R"({"used": true, "area": 100, "amount": 10},
            {"used": true, "area": 102.97865709835408, "amount": 10}, {"used": true, "area": 200, "amount": 10})"), 0,
         {"--grubbs"},
         R"({"components": [{"groups": [{"n": 3, "grubbs": {"statistic": 1.1543048513440386, "critical": 1.1543048513440386,
             "outlier": false}}], "pass": true, "failures": []}]})"},
        // Areas 100, 101, 130: G = 1.1534 stays below the critical value.
        {"no outlier in a triple", Method(R"({"used": true, "area": 100, "amount": 10},
            {"used": true, "area": 101, "amount": 10}, {"used": true, "area": 130, "amount": 10})"), 0,
         {"--grubbs"},
         R"({"components": [{"groups": [{"grubbs": {"outlier": false}}], "pass": true}]})"},
        // Equal areas: G is 0, not the ratio of two rounding errors (summed and divided, the
        // mean of three 0.7 is 0.6999999999999998).
        {"equal areas in a triple", Method(R"({"used": true, "area": 0.7, "amount": 10},
            {"used": true, "area": 0.7, "amount": 10}, {"used": true, "area": 0.7, "amount": 10})"), 0,
         {"--grubbs"},
         R"({"components": [{"groups": [{"grubbs": {"statistic": 0, "outlier": false}}], "pass": true}]})"},
        {"n = 1", Method(R"({"used": true, "area": 4, "amount": 2}, {"used": false, "area": 4, "amount": 9})", 1), 0,
         {}, R"({"components": [{"fit": {"n": 1, "s": null, "relativeS": null, "standardError": null, "t": null,
             "ciLow": null, "ciHigh": null}}]})"},
        // Ratios 0.5 and 0.75: k1 = 0.625, residuals -0.25 and 0.5, s = sqrt(0.3125), the
        // ratios' standard deviation / sqrt(2) = 0.125.
        {"n = 2, mean of ratios", Method(R"({"used": true, "area": 2, "amount": 1}, {"used": true, "area": 4,
            "amount": 3}, {"used": true, "area": 0, "amount": 3})"), 0, {},
         R"({"components": [{"k1": 0.625, "fit": {"n": 2, "s": 0.5590169943749475, "relativeS": 27.95084971874737,
             "standardError": 0.125, "t": 12.706204736174696, "ciLow": -0.963275592021837,
             "ciHigh": 2.213275592021837}}]})"},
        // A single methane component: its stored coefficients stay, no statistics of a fit that
        // was not made, one failure with the reason (none per level, limits or not).
        {"unrecalculated methane", R"({"channels": [{"id": 0, "components": [{"name": "Метан", "k1": 0.25,
            "levels": [{"used": true, "area": 4, "amount": 2}, {"used": true, "area": 8, "amount": 3}]}]}]})", 0,
         {"--max-deviation", "1"},
         R"({"pass": false, "components": [{"k1": 0.25, "recalculated": false,
             "reason": "methane is not recalculated: it is the only methane component of the table, and its coefficients are those stored in the file",
             "levels": [{"predicted": 1, "deviation": 50}, {"predicted": 2}], "fit": {"n": 2, "s": null,
             "standardError": null, "t": null}, "pass": false,
             "failures": ["methane is not recalculated: it is the only methane component"]}]})"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSubset(Report(c.method, c.channel, c.options), Json::parse(c.expected), "");
    }
}

// The pooled points of three channels: run 11 sums 0.1 + 0.2 + 0.3 (in channel order), run 12
// 0.7 + 0.9 (channel 1's levels are out of use or below DBL_EPSILON), run 13 1.3 + 0.3 with
// the amount of its first level (3.7, not channel 1's 99). Fitting these points with the
// model's formula gives the plug-in's k1 bit for bit.
TEST(ReportRecord, PooledMethaneIsFittedOnItsPoints) {
    for (int model : {0, 1}) {
        SCOPED_TRACE(model);
        const Json report = Report(ThreeChannelMethane(model), 0, {"--max-deviation", "50"});
        ExpectSubset(report, Json::parse(R"({"components": [{"name": "Метан", "recalculated": true,
            "pooledChannels": [0, 1, 2], "levels": [
              {"index": 1, "runId": 11, "assayPath": "a11.chr", "channelAreas": [0.1, 0.2, 0.3], "amount": 1.1},
              {"index": 2, "runId": 12, "assayPath": "a12.chr", "channelAreas": [0.7, 0, 0.9], "amount": 2.3},
              {"index": 3, "runId": 13, "assayPath": "a13.chr", "channelAreas": [1.3, 0.3, 0], "amount": 3.7}],
            "fit": {"n": 3}}]})"), "");
        const Json& levels = report["components"][0]["levels"];
        ASSERT_EQ(levels.size(), 3u);
        EXPECT_EQ(levels[0]["area"].get<double>(), 0.1 + 0.2 + 0.3);
        EXPECT_EQ(levels[1]["area"].get<double>(), 0.7 + 0.9);
        EXPECT_EQ(levels[2]["area"].get<double>(), 1.3 + 0.3);
        double ratios = 0.0, xy = 0.0, xx = 0.0;
        for (const Json& level : levels) {
            const double x = level["area"].get<double>(), y = level["amount"].get<double>();
            ratios += y / x;
            xy += x * y;
            xx += x * x;
            EXPECT_EQ(level["predicted"].get<double>(), report["components"][0]["k1"].get<double>() * x);
        }
        EXPECT_EQ(report["components"][0]["k1"].get<double>(), model == 0 ? ratios / 3.0 : xy / xx);
    }
}

// Pooled methane is judged in channel 0's report wherever the pooling stored it: the first
// methane component of the table may lie in a channel record before channel 0's (which then
// loses its own methane) or channel 0 may hold none; two methane components of one channel are
// told apart by their positions. Run 1 sums to 4 with amount 2 and run 2 to 4 with amount 6:
// the mean ratio 1, deviations -100 % and +33.3 %, both beyond a 10 % limit.
TEST(ReportRecord, PooledMethaneIsJudgedWhereverItIsStored) {
    const std::string ethane = R"({"name": "Этан", "levels": [{"used": true, "area": 5, "amount": 5}]})";
    const auto methane = [](const char* name, double area1, double area2) {
        return std::string(R"({"name": ")") + name + R"(", "levels": [{"used": true, "runId": 1, "area": )" +
               std::to_string(area1) + R"(, "amount": 2}, {"used": true, "runId": 2, "area": )" +
               std::to_string(area2) + R"(, "amount": 6}]})";
    };
    struct Case {
        const char* what;
        std::string method;
        const char* expected;
    } cases[] = {
        {"channel 1's record first",
         R"({"channels": [{"id": 1, "components": [)" + ethane + ", " + methane("МЕТАН", 1, 3) +
             R"(]}, {"id": 0, "components": [)" + methane("Метан", 3, 1) + ", " + ethane + "]}]}",
         R"({"pass": false, "components": [{"name": "Этан", "pooledSources": [], "storedIn": null},
             {"name": "МЕТАН", "k1": 1, "recalculated": true, "pass": false, "pooledChannels": [1, 0],
              "pooledSources": [{"channel": 1, "component": 2}, {"channel": 0, "component": 1}],
              "storedIn": {"channel": 1, "component": 2},
              "levels": [{"runId": 1, "area": 4, "channelAreas": [1, 3], "deviation": -100},
                         {"runId": 2, "area": 4, "channelAreas": [3, 1]}],
              "failures": ["level 1: deviation -100.000 % exceeds the limit of 10.000 %",
                           "level 2: deviation 33.333 % exceeds the limit of 10.000 %"]}]})"},
        {"channel 0 without methane of its own",
         R"({"channels": [{"id": 0, "components": [)" + ethane + R"(]}, {"id": 1, "components": [)" +
             methane("Метан", 1, 3) + R"(]}, {"id": 2, "components": [)" + ethane + ", " + methane("метан", 3, 1) +
             "]}]}",
         R"({"pass": false, "components": [{"name": "Этан"},
             {"name": "Метан", "k1": 1, "pass": false, "pooledChannels": [1, 2],
              "pooledSources": [{"channel": 1, "component": 1}, {"channel": 2, "component": 2}],
              "storedIn": {"channel": 1, "component": 1}}]})"},
        {"two methane components in channel 0",
         R"({"channels": [{"id": 0, "components": [)" + methane("Метан", 0.5, 3) + ", " + ethane + ", " +
             methane("метан", 0.5, 0.5) + R"(]}, {"id": 1, "components": [)" + methane("Метан", 3, 0.5) + "]}]}",
         R"({"pass": false, "components": [
             {"name": "Метан", "k1": 1, "pass": false, "pooledChannels": [0, 0, 1],
              "pooledSources": [{"channel": 0, "component": 1}, {"channel": 0, "component": 3},
                                {"channel": 1, "component": 1}],
              "storedIn": {"channel": 0, "component": 1},
              "levels": [{"channelAreas": [0.5, 0.5, 3]}, {"channelAreas": [3, 0.5, 0.5]}]},
             {"name": "Этан", "pooledSources": [], "storedIn": null}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json report = Report(c.method, 0, {"--max-deviation", "10"});
        ExpectSubset(report, Json::parse(c.expected), "");
        EXPECT_EQ(report["components"].size(), 2u);
    }
}

// At most 128 pooled points: the 129th run is left out, as the calibration leaves it out.
TEST(ReportRecord, PooledMethaneHoldsAtMost128Runs) {
    for (int runs : {128, 129}) {
        std::string levels0, levels1;
        for (int i = 0; i < runs; ++i) {
            const std::string run = std::to_string(1000 + i), area = std::to_string(10 + i);
            levels0 += std::string(i ? ", " : "") + R"({"used": true, "runId": )" + run + R"(, "area": )" + area +
                       R"(, "amount": )" + std::to_string(1 + i % 7) + "}";
            levels1 += std::string(i ? ", " : "") + R"({"used": true, "runId": )" + run + R"(, "area": 1.5, "amount": 1})";
        }
        const std::string method = R"({"channels": [{"id": 0, "components": [{"name": "Метан", "levels": [)" +
                                   levels0 + R"(]}]}, {"id": 1, "components": [{"name": "Метан", "levels": [)" +
                                   levels1 + "]}]}]}";
        const Json report = Report(method, 0, {});
        const Json& levels = report["components"][0]["levels"];
        ASSERT_EQ(levels.size(), 128u) << runs << " runs";
        double ratios = 0.0;
        for (const Json& level : levels) ratios += level["amount"].get<double>() / level["area"].get<double>();
        EXPECT_EQ(report["components"][0]["k1"].get<double>(), ratios / 128.0) << runs << " runs";
        EXPECT_EQ(levels[127]["runId"].get<int>(), 1127);
    }
}

// A deviation exactly at --max-deviation and an rsd exactly at --max-rsd pass; a limit just
// below fails. Ratios 1 and 0.5 give k1 = 0.75: deviations +25 % and exactly -50 %; areas 90
// and 110 of one amount give an rsd of exactly 10 %.
TEST(ReportRecord, ValuesAtTheirLimitsPass) {
    const std::string deviations = Method(R"({"used": true, "area": 4, "amount": 4}, {"used": true, "area": 4,
        "amount": 2})");
    const std::string rsd = Method(R"({"used": true, "area": 90, "amount": 9}, {"used": true, "area": 110,
        "amount": 9})");
    const RecordCase cases[] = {
        {"deviation at the limit", deviations, 0, {"--max-deviation", "50"},
         R"({"components": [{"levels": [{"deviation": 25}, {"deviation": -50}], "pass": true}]})"},
        {"deviation above the limit", deviations, 0, {"--max-deviation", "49.999"},
         R"({"components": [{"pass": false, "failures": ["level 2: deviation -50.000 % exceeds the limit of 49.999 %"]}]})"},
        {"rsd at the limit", rsd, 0, {"--max-rsd", "10"},
         R"({"components": [{"groups": [{"n": 2, "rsd": 10}], "pass": true}]})"},
        {"rsd above the limit", rsd, 0, {"--max-rsd", "9.999"},
         R"({"components": [{"pass": false, "failures": ["amount 9.000 (2 levels): rsd 10.000 % exceeds the limit of 9.999 %"]}]})"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSubset(Report(c.method, c.channel, c.options), Json::parse(c.expected), "");
    }
}

// Infinite areas and amounts (a pooled sum beyond the range of a double, a ratio that
// overflows) and an area that is not a number: the figures that cannot be computed are null, the limits that meet them fail,
// and both the page and the JSON are written.
TEST(ReportRecord, InfiniteAreasAndAmounts) {
    const RecordCase cases[] = {
        {"a pooled area that overflows", R"({"channels": [
            {"id": 0, "components": [{"name": "Метан", "levels": [{"used": true, "runId": 1, "area": 1e308, "amount": 1}]}]},
            {"id": 1, "components": [{"name": "Метан", "levels": [{"used": true, "runId": 1, "area": 1e308, "amount": 1}]}]}]})",
         0, {"--max-deviation", "5"},
         R"({"components": [{"k1": 0, "levels": [{"area": null, "channelAreas": [1e308, 1e308], "predicted": null,
             "deviation": null}], "pass": false, "failures": ["level 1: the deviation cannot be computed"]}]})"},
        {"an amount / area ratio that overflows", Method(R"({"used": true, "area": 1e-300, "amount": 1e300},
            {"used": true, "area": 1e-300, "amount": 1e300})"), 0, {"--max-deviation", "5", "--max-rsd", "5"},
         R"({"components": [{"k1": null, "r2": null, "fit": {"n": 2, "s": null, "standardError": null},
             "groups": [{"n": 2, "rsd": 0}], "pass": false,
             "failures": ["level 1: the deviation cannot be computed", "level 2: the deviation cannot be computed"]}]})"},
        // Run 1's pooled area is infinite: k1 = (0 + 1 + 1/2) / 3, the group of three has no
        // rsd and no Grubbs' statistic.
        {"an infinite area in a group of three", R"({"channels": [
            {"id": 0, "components": [{"name": "Метан", "levels": [{"used": true, "runId": 1, "area": 1e308, "amount": 1},
              {"used": true, "runId": 2, "area": 1, "amount": 1}, {"used": true, "runId": 3, "area": 2, "amount": 1}]}]},
            {"id": 1, "components": [{"name": "Метан", "levels": [{"used": true, "runId": 1, "area": 1e308, "amount": 1}]}]}]})",
         0, {"--max-rsd", "5", "--grubbs"},
         R"({"components": [{"k1": 0.5, "groups": [{"n": 3, "meanArea": null, "rsd": null, "grubbs": {"statistic": null}}],
             "pass": false, "failures": ["amount 1.000 (3 levels): the rsd cannot be computed",
             "amount 1.000 (3 levels): Grubbs' statistic cannot be computed"]}]})"},
        // An area that is not a number (null in the file) in a group of three: no mean, no rsd,
        // no Grubbs' statistic (never 0 and a pass).
        {"an area that is not a number in a group of three", Method(R"({"used": true, "area": null, "amount": 1},
            {"used": true, "area": 1, "amount": 1}, {"used": true, "area": 2, "amount": 1})"), 0, {"--max-rsd", "5", "--grubbs"},
         R"({"components": [{"groups": [{"n": 3, "meanArea": null, "rsd": null, "grubbs": {"statistic": null,
             "outlier": false}}], "pass": false, "failures": ["amount 1.000 (3 levels): the rsd cannot be computed",
             "amount 1.000 (3 levels): Grubbs' statistic cannot be computed"]}]})"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSubset(Report(c.method, c.channel, c.options), Json::parse(c.expected), "");
        TempFolder folder;
        folder.Write("method.json", c.method);
        const HostRun page = RunHost({"report", folder.Path("method.json"), "--channel", "0"});
        EXPECT_EQ(page.exitCode, 0) << page.err;
        EXPECT_TRUE(Contains(page.out, "</html>"));
    }
}

// The record's identity: the time fixed by SOURCE_DATE_EPOCH, the method file's size, time
// and SHA-256 (of this exact text, computed apart), the plug-in, the method, the host.
TEST(ReportRecord, Identity) {
    TempFolder folder;
    const std::string method = R"({"channels": [{"id": 0, "components": [{"name": "Этан", "levels": []}]}]})";
    folder.Write("method.json", method);
    struct Case {
        const char* epoch;
        const char* created;
    } cases[] = {{"1766613600", "2025-12-24T22:00:00+00:00"}, {"0", "1970-01-01T00:00:00+00:00"},
                 {"951782400", "2000-02-29T00:00:00+00:00"}};
    for (const Case& c : cases) {
        ::SetEnvironmentVariableA("SOURCE_DATE_EPOCH", c.epoch);
        const HostRun run = RunHost({"--host-version", "4.24.1.7", "report", folder.Path("method.json"), "--channel",
                                     "0", "--format", "json", "--title", "Газ <природный>", "--analyst",
                                     "Иванова А. П.", "--instrument", "ГХ-1"});
        ::SetEnvironmentVariableA("SOURCE_DATE_EPOCH", nullptr);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Json report = Json::parse(run.out);
        ExpectSubset(report, Json::parse(std::string(R"({"lang": "ru", "identity": {"created": ")") + c.created +
                                         R"J(", "methodFile": {"size": 77,
            "sha256": "988006fe2e262e03de9ff2e53d12342a205bc237663383c6210cda1382100b2a"},
            "pluginFile": "abscalib.dll", "pluginVersion": "1.0.1.2",
            "methodName": "Абсолютная градуировка (СТО 03-7.76-2016)",
            "methodId": "DA6F2924-48AE-49FF-844D-4671A79DC162", "hostVersion": "4.24.1.7",
            "title": "Газ <природный>", "analyst": "Иванова А. П.", "instrument": "ГХ-1"}})J"),
                     "");
        EXPECT_TRUE(std::regex_match(report["identity"]["methodFile"]["modified"].get<std::string>(),
                                     std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")));
    }
    const HostRun now = RunHost({"report", folder.Path("method.json"), "--channel", "0", "--format", "json"});
    const Json report = Json::parse(now.out);
    EXPECT_TRUE(std::regex_match(report["identity"]["created"].get<std::string>(),
                                 std::regex(R"(20\d\d-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")));
    ExpectSubset(report, Json::parse(R"({"identity": {"title": null, "analyst": null, "instrument": null}})"), "");
}

// The report run as Wine runs it from a Unix shell with TZ set: a program's time zone is the
// one of the Unix process that started Wine, not the TZ of its Windows environment.
HostRun ReportInZone(const std::string& zone, const std::string& epoch, std::vector<std::string> args) {
    char program[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string host = program;
    host.replace(host.find_last_of('\\') + 1, std::string::npos, "calibhost.exe");
    std::vector<std::string> command = {"env", "TZ=" + zone, "SOURCE_DATE_EPOCH=" + epoch, "wine",
                                        UnixPath(host), "report"};
    for (std::string& arg : args) {
        std::replace(arg.begin(), arg.end(), '\\', '/');  // a Windows path that needs no backslash
        command.push_back(arg);
    }
    return RunUnixProgram(command, 60);
}

// The file's time is written in UTC, as the report's own: the same moment and the same
// SOURCE_DATE_EPOCH give the same page and the same JSON under any time zone.
TEST(ReportRecord, TheSameMomentReadsAlikeInEveryTimeZone) {
    TempFolder folder;
    folder.Write("method.json", R"({"channels": [{"id": 0, "components": [{"name": "Этан", "levels": [
        {"used": true, "area": 2, "amount": 4}]}]}]})");
    {
        const HANDLE file = ::CreateFileA(folder.Path("method.json").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        // 2025-12-24T21:59:58Z in 100-ns units since 1601.
        const std::uint64_t ticks = (1766613598ull * 10000000ull) + 116444736000000000ull;
        const FILETIME written = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
        ASSERT_TRUE(::SetFileTime(file, nullptr, nullptr, &written));
        ::CloseHandle(file);
    }
    std::string firstPage, firstJson;
    for (const char* zone : {"Asia/Vladivostok", "America/New_York", "UTC"}) {
        SCOPED_TRACE(zone);
        const HostRun json =
            ReportInZone(zone, "1766613600", {folder.Path("method.json"), "--channel", "0", "--format", "json"});
        const HostRun page = ReportInZone(zone, "1766613600", {folder.Path("method.json"), "--channel", "0"});
        ASSERT_EQ(json.exitCode, 0) << json.err;
        ASSERT_EQ(page.exitCode, 0) << page.err;
        ExpectSubset(Json::parse(json.out), Json::parse(R"({"identity": {"created": "2025-12-24T22:00:00+00:00",
            "methodFile": {"modified": "2025-12-24T21:59:58+00:00"}}})"), "");
        EXPECT_TRUE(Contains(page.out, "2025-12-24T21:59:58+00:00"));
        if (firstPage.empty()) {
            firstPage = page.out;
            firstJson = json.out;
        }
        EXPECT_TRUE(page.out == firstPage) << "the page differs from the first zone's";
        EXPECT_EQ(json.out, firstJson);
    }
}

// The size and SHA-256 are those of the bytes the figures were read from, in one read: a
// method file that can be read only once (a pipe whose writer gives one version) is
// reported with that version's size and hash, and without a time of its own.
TEST(ReportRecord, TheHashIsOfTheBytesTheFiguresComeFrom) {
    TempFolder folder;
    // Its SHA-256 worked out apart, 113 bytes.
    const std::string method = R"({"channels": [{"id": 0, "components": [{"name": "Ethane", "levels": [{"used": true, )"
                               R"("area": 2, "amount": 4}]}]}]})";
    ASSERT_EQ(method.size(), 113u);
    folder.Write("version.json", method);
    const std::string pipe = UnixPath(folder.Path("method.json")), version = UnixPath(folder.Path("version.json"));
    ASSERT_EQ(RunUnixProgram({"mkfifo", pipe}, 10).exitCode, 0);
    ASSERT_EQ(RunUnixProgram({"sh", "-c", "timeout 20 cat \"$0\" >\"$1\" &", version, pipe}, 10).exitCode, 0);
    HostOptions options;
    options.timeoutSeconds = 20;  // a second opening of the pipe would wait for a writer for ever
    const HostRun run =
        RunHost({"report", folder.Path("method.json"), "--channel", "0", "--format", "json"}, options);
    RunUnixProgram({"rm", "-f", pipe}, 10);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ExpectSubset(Json::parse(run.out), Json::parse(R"({"components": [{"name": "Ethane", "k1": 2}],
        "identity": {"methodFile": {"size": 113, "modified": null,
        "sha256": "0a2ea7a4a9f6a505bbc7f712ef839dd4556c24b6ae18e5dde55ff182c6486a4d"}}})"), "");
}

}  // namespace
