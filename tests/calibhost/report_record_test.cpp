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
             {"grubbs": null}], "pass": null}]})"},
        // Areas 100, 100, 130 at one amount: mean 110, s = sqrt(300), G = 20 / sqrt(300).
        // Least squares: k1 = 3300 / 36900; residuals 1.0569, 1.0569, -1.6260.
        {"one outlier in a triple, reported", Method(R"({"used": true, "area": 100, "amount": 10},
            {"used": true, "area": 100, "amount": 10}, {"used": true, "area": 130, "amount": 10})", 1), 0, {},
         R"({"components": [{"k1": 0.08943089430894309, "fit": {"n": 3, "s": 1.561737618886061,
             "relativeS": 15.61737618886061, "standardError": 0.00813008130081301, "t": 4.302652729749463,
             "ciLow": 0.05444997780691493, "ciHigh": 0.12441181081097125},
             "groups": [{"amount": 10, "n": 3, "meanArea": 110, "grubbs": {"statistic": 1.1547005383792517,
               "critical5": 1.1543048513440386, "critical1": 1.1546847100299753, "verdict": "outlier",
               "outlier": true, "suspect": {"index": 3, "runId": 0}}}], "pass": null, "failures": []}]})"},
        {"one outlier in a triple, failing under --grubbs", Method(R"({"used": true, "area": 100, "amount": 10},
            {"used": true, "area": 100, "amount": 10}, {"used": true, "area": 130, "amount": 10})", 1), 0,
         {"--grubbs"},
         R"J({"limits": {"grubbs": true}, "pass": false, "components": [{"pass": false, "failures": [
             "calibration level 10.000 (3 injections): an outlier by Grubbs' test, injection 0 (row 3): G = 1.15470 exceeds Gcrit = 1.15468 (1 %)"]}]})J"},
        // Areas 100, 101, 130: G = 1.1534 stays below the critical value.
        {"no outlier in a triple", Method(R"({"used": true, "area": 100, "amount": 10},
            {"used": true, "area": 101, "amount": 10}, {"used": true, "area": 130, "amount": 10})"), 0,
         {"--grubbs"},
         R"({"components": [{"groups": [{"grubbs": {"outlier": false}}], "pass": true}]})"},
        // G on a critical value, to the last bit, is not above it: areas 100, 102.97865709835408,
        // 200 give G = 1.1543048513440389 by hand, the 5 % value 1.1543048513440384 (one double):
        // correct; areas 100, 100.60278308400372, 200 give 1.1546847100299756, the 1 % value
        // 1.1546847100299753 (one double): a straggler, no outlier.
        {"G equal to the critical value at 5 %", Method(R"({"used": true, "area": 100, "amount": 10},
            {"used": true, "area": 102.97865709835408, "amount": 10}, {"used": true, "area": 200, "amount": 10})"), 0,
         {"--grubbs"},
         R"({"components": [{"groups": [{"n": 3, "grubbs": {"statistic": 1.1543048513440386, "critical5": 1.1543048513440386,
             "verdict": "correct", "outlier": false}}], "pass": true, "failures": []}]})"},
        {"G equal to the critical value at 1 %", Method(R"({"used": true, "area": 100, "amount": 10},
            {"used": true, "area": 100.60278308400372, "amount": 10}, {"used": true, "area": 200, "amount": 10})"), 0,
         {"--grubbs"},
         R"({"components": [{"groups": [{"n": 3, "grubbs": {"statistic": 1.1546847100299753, "critical1": 1.1546847100299753,
             "verdict": "straggler", "outlier": false}}], "pass": true, "failures": []}]})"},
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
        // A single methane component on channel 0, without a trail that kept the levels it
        // was pooled with: its stored coefficients stay, and nothing is judged on channel 0's
        // areas alone: no predicted amounts, deviations or r2, no statistics of a fit that was
        // not made, no failure (limits or not), and the component is not assessed.
        {"methane that channel 0 holds alone", R"({"channels": [{"id": 0, "components": [{"name": "Метан", "k1": 0.25,
            "levels": [{"used": true, "area": 4, "amount": 2}, {"used": true, "area": 8, "amount": 3}]}]}]})", 0,
         {"--max-deviation", "1"},
         R"({"pass": null, "components": [{"k1": 0.25, "recalculated": false,
             "reason": "methane is not assessed: it is the only methane component of the table, and the audit trail holds no injections of the methane of other channels it was pooled with; its coefficients are those stored in the file, and no deviation is computed from the areas of channel 0 alone",
             "levels": [{"predicted": null, "deviation": null}, {"predicted": null, "deviation": null}], "r2": null,
             "fit": {"n": 2, "s": null, "standardError": null, "t": null}, "pass": null, "failures": [],
             "pooledFromTrail": null}]})"},
        // The table's only methane component on another channel (channel 2's record first):
        // channel 0's calibration has nothing to pool it with; not assessed either, the reason
        // saying where a pooling that stored these coefficients is judged.
        {"methane that channel 2 holds alone", R"({"channels": [{"id": 2, "components": [{"name": "МЕТАН", "k1": 0.25,
            "levels": [{"used": true, "area": 4, "amount": 2}, {"used": true, "area": 8, "amount": 3}]}]},
            {"id": 0, "components": []}]})", 2, {"--max-deviation", "1", "--grubbs"},
         R"({"pass": null, "components": [{"k1": 0.25, "recalculated": false,
             "reason": "methane is not assessed: it is the only methane component of the table, and methane is calibrated only by the calibration of channel 0, pooled over every channel; its coefficients are those stored in the file, and no deviation is computed from the areas of this channel alone. Where a pooling stored them, the pooled methane is judged in the report of channel 0, on the other channels' injections that the audit trail keeps",
             "levels": [{"predicted": null, "deviation": null}, {"predicted": null, "deviation": null}], "r2": null,
             "fit": {"n": 2, "s": null}, "pass": null, "failures": [], "pooledFromTrail": null}]})"},
        // Beside an assessed component it changes nothing of the verdict.
        {"methane alone beside ethane", R"({"channels": [{"id": 0, "components": [{"name": "Метан", "k1": 0.25,
            "levels": [{"used": true, "area": 4, "amount": 2}]}, {"name": "Этан",
            "levels": [{"used": true, "area": 4, "amount": 2}]}]}]})", 0, {"--max-deviation", "1"},
         R"({"pass": true, "components": [{"pass": null}, {"pass": true}]})"},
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

// Pooled methane's uncertainty comes from its pooled points (areas 0.1 + 0.2 + 0.3, 0.7 + 0.9
// and 1.3 + 0.3 as the doubles sum them, amounts 1.1, 2.3 and 3.7), with the reference
// computation of the other components' (mpmath, exact fractions of the doubles). Methane left
// alone, on its channel or on another, and a component of one point get no figures, only the
// reason.
TEST(ReportRecord, TheUncertaintyOfPooledMethaneAndWhyOthersHaveNone) {
    const char* const pooled[2] = {
        R"({"components": [{"name": "Метан", "uncertainty": {"reason": null, "k": 4.3026527297494639, "dof": 2,
            "points": [{"at": "smallest", "amount": 1.1, "area": 0.59104477611940307, "ucal": 0.29903591283724909,
                        "ustd": null, "U": 1.2866476866623125, "relative": 116.96797151475567},
                       {"at": "mean", "amount": 2.3666666666666667, "area": 1.2716417910447762,
                        "ucal": 0.64338029731650557, "U": 2.7682419925158843},
                       {"at": "largest", "amount": 3.7, "area": 1.9880597014925375, "ucal": 1.0058480704525651,
                        "U": 4.3278149460459602}]}}]})",
        R"({"components": [{"name": "Метан", "uncertainty": {"reason": null, "k": 4.3026527297494639, "dof": 2,
            "points": [{"at": "smallest", "amount": 1.1, "area": 0.58752436647173497, "ucal": 0.72192481154258252,
                        "U": 3.1061917610575599, "relative": 282.38106918705088},
                       {"at": "mean", "amount": 2.3666666666666667, "area": 1.2640675763482782,
                        "ucal": 0.79577136072736597, "U": 3.4239278174900465},
                       {"at": "largest", "amount": 3.7, "area": 1.9762183235867448, "ucal": 0.91635637139942078,
                        "U": 3.9427632428250313}]}}]})"};
    for (int model : {0, 1}) {
        SCOPED_TRACE(model);
        ExpectSubset(Report(ThreeChannelMethane(model), 0, {}), Json::parse(pooled[model]), "");
    }
    // Channel 1: a component of one point and methane, which is calibrated with channel 0 only.
    ExpectSubset(Report(ThreeChannelMethane(1), 1, {}), Json::parse(R"({"components": [
        {"name": "Этан", "uncertainty": {"reason": "Not stated: it needs at least 2 points fitted (n = 1).", "k": null,
         "dof": null, "points": []}},
        {"name": "МЕТАН", "recalculated": false, "pass": null, "uncertainty": {"reason": "Not stated: methane's coefficients were not fitted to its points (they are those stored in the file).",
         "k": null, "points": []}}]})"),
                 "");
    // The reason names each methane component that channel 0's calibration pools, by its own
    // channel and position.
    EXPECT_TRUE(Contains(Report(ThreeChannelMethane(1), 1, {})["components"][1]["reason"].get<std::string>(),
                         "(channel 0, component 1; channel 1, component 2; channel 2, component 1)"));
    // The table's only methane component.
    ExpectSubset(Report(R"({"channels": [{"id": 0, "components": [{"name": "Метан", "k1": 0.5, "levels": [
            {"used": true, "area": 2, "amount": 1.1}, {"used": true, "area": 4, "amount": 1.9},
            {"used": true, "area": 6, "amount": 3.2}]}]}]})", 0, {}),
                 Json::parse(R"({"components": [{"recalculated": false, "uncertainty": {"reason": "Not stated: methane's coefficients were not fitted to its points (they are those stored in the file).", "points": []}}]})"),
                 "");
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
              "failures": ["injection 1 (row 1): |deviation| 100.000 % exceeds the limit of 10.000 %",
                           "injection 2 (row 2): |deviation| 33.333 % exceeds the limit of 10.000 %"]}]})"},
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

// A deviation exactly at --max-deviation, an rsd exactly at --max-rsd and an RSD of single
// injections exactly at --max-injection-rsd pass; a limit just below fails. Ratios 1 and 0.5
// give k1 = 0.75: deviations +25 % and exactly -50 %; areas 90 and 110 of one amount give an
// rsd of exactly 10 %.
TEST(ReportRecord, ValuesAtTheirLimitsPass) {
    const std::string deviations = Method(R"({"used": true, "area": 4, "amount": 4}, {"used": true, "area": 4,
        "amount": 2})");
    const std::string rsd = Method(R"({"used": true, "area": 90, "amount": 9}, {"used": true, "area": 110,
        "amount": 9})");
    const std::string injections = Method(R"({"used": true, "area": 90, "amount": 9}, {"used": true, "area": 100,
        "amount": 9}, {"used": true, "area": 110, "amount": 9})");
    const RecordCase cases[] = {
        {"deviation at the limit", deviations, 0, {"--max-deviation", "50"},
         R"({"components": [{"levels": [{"deviation": 25}, {"deviation": -50}], "pass": true}]})"},
        {"deviation above the limit", deviations, 0, {"--max-deviation", "49.999"},
         R"({"components": [{"pass": false, "failures": ["injection 0 (row 2): |deviation| 50.000 % exceeds the limit of 49.999 %"]}]})"},
        {"rsd at the limit", rsd, 0, {"--max-rsd", "10"},
         R"({"components": [{"groups": [{"n": 2, "rsd": 10}], "pass": true}]})"},
        {"rsd above the limit", rsd, 0, {"--max-rsd", "9.999"},
         R"({"components": [{"pass": false, "failures": ["calibration level 9.000 (2 injections): the RSD of the mean 10.000 % exceeds the limit of 9.999 %"]}]})"},
        // --max-rsd is the dialog's figure: the RSD of single injections of the same pair is
        // 20 / √2 = 14.1 %, beyond 10, and --max-rsd 10 above passes all the same.
        {"injection rsd of the pair", rsd, 0, {"--max-injection-rsd", "14.142"},
         R"({"components": [{"groups": [{"injectionRsd": 14.142135623730951}], "pass": false}]})"},
        // Areas 90, 100, 110: s = 10 and mean 100, an RSD of single injections of exactly 10 %.
        {"injection rsd at the limit", injections, 0, {"--max-injection-rsd", "10"},
         R"({"components": [{"groups": [{"n": 3, "injectionRsd": 10, "relativeRange": 20}], "pass": true}]})"},
        {"injection rsd above the limit", injections, 0, {"--max-injection-rsd", "9.999"},
         R"({"components": [{"pass": false, "failures": ["calibration level 9.000 (3 injections): the RSD of injections 10.000 % exceeds the limit of 9.999 %"]}]})"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSubset(Report(c.method, c.channel, c.options), Json::parse(c.expected), "");
    }
}

// Infinite areas and amounts (a pooled sum beyond the range of a double, a ratio that
// overflows) and an area that is not a number: the figures that cannot be computed are null,
// the limits that meet them fail, and both the page and the JSON are written.
TEST(ReportRecord, InfiniteAreasAndAmounts) {
    const RecordCase cases[] = {
        {"a pooled area that overflows", R"({"channels": [
            {"id": 0, "components": [{"name": "Метан", "levels": [{"used": true, "runId": 1, "area": 1e308, "amount": 1}]}]},
            {"id": 1, "components": [{"name": "Метан", "levels": [{"used": true, "runId": 1, "area": 1e308, "amount": 1}]}]}]})",
         0, {"--max-deviation", "5"},
         R"({"components": [{"k1": 0, "levels": [{"area": null, "channelAreas": [1e308, 1e308], "predicted": null,
             "deviation": null}], "pass": false, "failures": ["injection 1 (row 1): the deviation cannot be computed"]}]})"},
        {"an amount / area ratio that overflows", Method(R"({"used": true, "area": 1e-300, "amount": 1e300},
            {"used": true, "area": 1e-300, "amount": 1e300})"), 0, {"--max-deviation", "5", "--max-rsd", "5"},
         R"({"components": [{"k1": null, "r2": null, "fit": {"n": 2, "s": null, "standardError": null},
             "groups": [{"n": 2, "rsd": 0}], "pass": false,
             "failures": ["injection 0 (row 1): the deviation cannot be computed", "injection 0 (row 2): the deviation cannot be computed"]}]})"},
        // Run 1's pooled area is infinite: k1 = (0 + 1 + 1/2) / 3, the group of three has no
        // rsd and no Grubbs' statistic.
        {"an infinite area in a group of three", R"({"channels": [
            {"id": 0, "components": [{"name": "Метан", "levels": [{"used": true, "runId": 1, "area": 1e308, "amount": 1},
              {"used": true, "runId": 2, "area": 1, "amount": 1}, {"used": true, "runId": 3, "area": 2, "amount": 1}]}]},
            {"id": 1, "components": [{"name": "Метан", "levels": [{"used": true, "runId": 1, "area": 1e308, "amount": 1}]}]}]})",
         0, {"--max-rsd", "5", "--grubbs"},
         R"({"components": [{"k1": 0.5, "groups": [{"n": 3, "meanArea": null, "rsd": null, "grubbs": {"statistic": null}}],
             "pass": false, "failures": ["calibration level 1.000 (3 injections): the RSD of the mean cannot be computed",
             "calibration level 1.000 (3 injections): Grubbs' statistic cannot be computed"]}]})"},
        // An area that is not a number (null in the file) in a group of three: no mean, no RSD,
        // no Grubbs' statistic (never 0 and a pass).
        {"an area that is not a number in a group of three", Method(R"({"used": true, "area": null, "amount": 1},
            {"used": true, "area": 1, "amount": 1}, {"used": true, "area": 2, "amount": 1})"), 0, {"--max-rsd", "5", "--grubbs"},
         R"({"components": [{"groups": [{"n": 3, "meanArea": null, "rsd": null, "grubbs": {"statistic": null,
             "verdict": null, "outlier": false}}], "pass": false, "failures": [
             "calibration level 1.000 (3 injections): the RSD of the mean cannot be computed",
             "calibration level 1.000 (3 injections): Grubbs' statistic cannot be computed"]}]})"},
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
    args.insert(args.begin(), "report");
    return hosttest::RunHostFromUnix({"TZ=" + zone, "SOURCE_DATE_EPOCH=" + epoch}, args);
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
        EXPECT_TRUE(Contains(page.out, "24.12.2025 21:59:58 (UTC+00:00)"));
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

namespace {

// Two components of replicate injections (tests/calibhost/data/replicates.json). Every figure
// below was computed apart from the doubles of the file as exact fractions, with mpmath at 50
// digits for square roots, Student's and Fisher's quantiles (roots of the regularized
// incomplete beta) and p-values:
// - per level the mean, s with n - 1, the RSD of single injections s / mean · 100, the relative
//   range (max - min) / mean · 100, Grubbs' G = max |x - mean| / s and its critical values
//   (n - 1) / √n · √(t² / (n - 2 + t²)), t the upper α / (2n) quantile of t(n - 2);
// - Cochran's C = largest s² / Σ s², critical 1 / (1 + (p - 1) / F), F the upper α / p quantile
//   of F(n - 1, (p - 1)(n - 1));
// - the line y = a + b·x on amount x and area y (the injection out of use left out), s_y, s_x0 =
//   s_y / b, V_x0 = 100 s_x0 / x̄, t = a / (s_y √(Σx² / (N Q_x))) with its two-sided p at N - 2;
//   the second-order fit by the normal equations in fractions, DS² = SS_res1 - SS_res2,
//   PW = DS² / s_y2² and p from F(1, N - 3); SS_pe, SS_lof = SS_res1 - SS_pe,
//   F = (SS_lof / (m - 2)) / (SS_pe / (N - m)) and p from F(m - 2, N - m).
// Propane: a straggler at amount 2 (G between the 5 % and 1 % critical values), Cochran's
// largest variance at amount 2 accepted, the intercept off the origin at 5 % (p = 0.036) but
// not at 1 %, Mandel's and the lack-of-fit test below 1 %. Butane: an outlier at 1 % at amount 1
// (run 4005), whose variance is Cochran's straggler, every adequacy test passed. The Cochran
// critical values agree with the published table (p = 4, n = 3: 0.768 and 0.864; p = 3,
// n = 5: 0.746 and 0.833).
TEST(ReportRecord, ReplicateAndAdequacyFiguresAgainstAnIndependentComputation) {
    const std::string method = hosttest::WindowsPath(std::string(REPORT_TEST_DATA) + "/replicates.json");
    const HostRun run = RunHost({"report", method, "--channel", "0", "--format", "json", "--lang", "en", "--grubbs",
                                 "--adequacy", "--max-injection-rsd", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json report = Json::parse(run.out);
    ExpectSubset(report, Json::parse(R"J({"pass": false, "components": [
      {"name": "Пропан", "groups": [
        {"amount": 1, "n": 3, "injectionRsd": 0.14487525568015355, "relativeRange": 0.28697717376962435,
         "grubbs": {"state": "computed", "statistic": 1.0701181845846632, "critical5": 1.1543048513440384,
                    "critical1": 1.1546847100299753, "verdict": "correct", "outlier": false}},
        {"amount": 2, "n": 3, "injectionRsd": 1.6674961779462779, "relativeRange": 2.9121501375182009,
         "grubbs": {"statistic": 1.1545782464750328, "verdict": "straggler", "outlier": false,
                    "suspect": {"index": 6, "runId": 3006}}},
        {"amount": 5, "n": 3, "injectionRsd": 0.32947278014125069, "relativeRange": 0.64881766660152081,
         "grubbs": {"statistic": 1.0854657690069671, "verdict": "correct"}},
        {"amount": 10, "n": 3, "injectionRsd": 0.13641146611083169, "relativeRange": 0.27234670473317984,
         "grubbs": {"statistic": 1.0323526531600509, "verdict": "correct", "suspect": {"index": 12, "runId": 3012}}}],
       "cochran": {"groups": 4, "n": 3, "state": "computed", "statistic": 0.70779089686162022,
                   "critical5": 0.76792055831936106, "critical1": 0.86427911917025467, "verdict": "correct",
                   "largestAmount": 2},
       "adequacy": {"n": 12, "amounts": 4,
         "line": {"intercept": -40.955442176870806, "slope": 1041.2697278911565, "sy": 35.862005598937676,
                  "degrees": 10, "sx0": 0.034440649371001706, "vx0": 0.76534776380003792},
         "intercept": {"state": "computed", "statistic": -2.4288127387704011, "degrees": 10, "p": 0.03552224886063477},
         "mandel": {"statistic": 12.775162027422185, "degrees": 1, "degrees2": 9, "p": 0.0059844539494783395},
         "sy2": 24.30266365677647, "ds2": 7545.2593084527372,
         "lackOfFit": {"statistic": 11.424086225100874, "degrees": 2, "degrees2": 8, "p": 0.0045231624703190392},
         "pureError": 3335.2599999999706, "lackOfFitSquares": 9525.5744557824014},
       "pass": false, "failures": [
         "the intercept differs from zero: p = 0.0355 < 0.05 (t = -2.429; f = 10)",
         "non-linear by Mandel's test: p = 0.0060 < 0.01 (PW = 12.78; f = 1, 9)",
         "lack of fit of the line: p = 0.0045 < 0.01 (F = 11.42; f = 2, 8)"]},
      {"name": "Бутан", "groups": [
        {"amount": 1, "n": 5, "injectionRsd": 3.0094683183703491, "relativeRange": 6.8938349418948198,
         "grubbs": {"statistic": 1.7867578873831611, "critical5": 1.7150373123433637, "critical1": 1.763678479497797,
                    "verdict": "outlier", "outlier": true, "suspect": {"index": 5, "runId": 4005}}},
        {"amount": 3, "n": 5, "injectionRsd": 0.25051885216657593, "relativeRange": 0.65789473684210526,
         "grubbs": {"statistic": 1.3130643285972256, "verdict": "correct"}},
        {"amount": 6, "n": 5, "injectionRsd": 0.22886457198436182, "relativeRange": 0.62311425947789584,
         "grubbs": {"statistic": 1.5476019735652841, "verdict": "correct"}}],
       "cochran": {"groups": 3, "n": 5, "statistic": 0.78695432327658857, "critical5": 0.74565702365270498,
                   "critical1": 0.83346681626680245, "verdict": "straggler", "largestAmount": 1},
       "adequacy": {"n": 15, "amounts": 3,
         "line": {"intercept": -2.4105263157894737, "slope": 508.41315789473684, "sy": 9.7956912365396365,
                  "degrees": 13, "sx0": 0.019267186705202782, "vx0": 0.57801560115608346},
         "intercept": {"statistic": -0.50012052007112763, "degrees": 13, "p": 0.62534878780865851},
         "mandel": {"statistic": 0.61509221393277564, "degrees2": 12, "p": 0.44808235350761921},
         "sy2": 9.9440099222262109, "ds2": 60.822368421052632,
         "lackOfFit": {"statistic": 0.61509221393277564, "degrees": 1, "degrees2": 12, "p": 0.44808235350761921},
         "pureError": 1186.6, "lackOfFitSquares": 60.822368421052632},
       "pass": false, "failures": [
         "calibration level 1.000 (5 injections): the RSD of injections 3.009 % exceeds the limit of 2.000 %",
         "calibration level 1.000 (5 injections): an outlier by Grubbs' test, injection 4005 (b-4005.chr): G = 1.7868 exceeds Gcrit = 1.7637 (1 %)"]}]})J"),
                 "");
}

}  // namespace

namespace {

Json GasReport(const std::vector<std::string>& options) {
    std::vector<std::string> args = {"report", hosttest::WindowsPath(std::string(REPORT_TEST_DATA) + "/gas.json"),
                                     "--channel", "0", "--format", "json"};
    args.insert(args.end(), options.begin(), options.end());
    const HostRun run = RunHost(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Json::parse(run.out);
}

// The natural-gas method: nothing passes without a criterion, and each criterion fails what
// it finds, naming the run: ethane's run 2008 (area × 1.18) beyond a 5 % deviation; under
// --adequacy the lines of n-butane and isopentane off the origin and propane's lack of fit,
// while propane's Mandel p of 0.022 passes (its limit is 1 %, the intercept's 5 %).
TEST(ReportRecord, VerdictsOfTheNaturalGasMethod) {
    const Json unjudged = GasReport({});
    EXPECT_TRUE(unjudged["pass"].is_null());
    for (const Json& component : unjudged["components"]) {
        EXPECT_TRUE(component["pass"].is_null()) << component["name"];
        EXPECT_TRUE(component["failures"].empty()) << component["name"];
    }
    // The levels carry what the page shows of them.
    ExpectSubset(unjudged["components"][1]["levels"][0],
                 Json::parse(R"({"runId": 2001, "time": 1.349, "height": 150.59, "area": 10498.2, "amount": 0.5})"), "");

    const Json deviations = GasReport({"--max-deviation", "5"});
    EXPECT_EQ(deviations["pass"], false);
    EXPECT_EQ(deviations["components"][1]["name"], "Этан");
    EXPECT_EQ(deviations["components"][1]["failures"],
              Json::parse(R"(["ввод 2008 (калибр-2008.chr): |отклонение| 16,469 % больше допуска 5,000 %"])"));
    EXPECT_EQ(deviations["components"][3]["pass"], true) << "isobutane within 5 %";
    EXPECT_EQ(deviations["components"][6]["pass"], true) << "n-pentane within 5 %";

    const Json adequacy = GasReport({"--adequacy", "--lang", "en"});
    const char* const expected[][2] = {
        {"Этан", ""},
        {"Пропан", "lack of fit of the line: p = 0.0011 < 0.01 (F = 13.41; f = 3, 9)"},
        {"изо-Бутан", ""},
        {"н-Бутан", "the intercept differs from zero: p = 0.0017 < 0.05 (t = 3.948; f = 13)"},
        {"изо-Пентан", "the intercept differs from zero: p = 1.1e-05 < 0.05 (t = 6.89; f = 13)"},
        {"н-Пентан", ""},
        {"Диоксид углерода", ""},
    };
    for (std::size_t i = 0; i < 7; ++i) {
        const Json& component = adequacy["components"][i + 1];
        EXPECT_EQ(component["name"], expected[i][0]);
        const std::string failure = expected[i][1];
        EXPECT_EQ(component["pass"], failure.empty()) << expected[i][0];
        EXPECT_EQ(component["failures"], failure.empty() ? Json::array() : Json::array({failure})) << expected[i][0];
    }
}

}  // namespace
