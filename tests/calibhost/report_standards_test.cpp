// The report with the reference gas mixtures behind its levels: each injection's mixture, the
// failures of an expired mixture and of an amount that is not its certified value at the
// limits they compare with, the natural-gas method with its mixtures before and after one of
// them expired, the uncertainty of a single measurement of both models against a hand
// computation, and the page that lists the mixtures.
#include <gtest/gtest.h>

#include <windows.h>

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

// 2026-07-01T23:59:59Z and the second after it, 2026-07-02T00:00:00Z.
const char* const kLastSecondOfJuly1 = "1782950399";
const char* const kFirstSecondOfJuly2 = "1782950400";

// Ethane by least squares: run 11 from mixture A (expired on 2026-06-30), runs 12 and 13 from
// B whose value is 2 (run 12 is 0.5e-9 relative off, run 13 1.1e-9), run 14 from C (its last
// day is 2026-07-01), run 15 from no mixture, run 16 out of use from an expired mixture with
// another value, run 17 from a mixture without ethane. Methane, alone in the table, keeps its
// stored coefficients and its levels, from A and C, are not judged (60 is not A's 70).
const char* const kJudgedMethod = R"({"channels": [{"id": 0, "components": [
  {"name": "Этан", "model": 1, "levels": [
    {"used": true, "runId": 11, "area": 100, "amount": 1, "assayPath": "C:\\runs\\a11.chr"},
    {"used": true, "runId": 12, "area": 205, "amount": 2.000000001, "assayPath": "C:\\runs\\a12.chr"},
    {"used": true, "runId": 13, "area": 198, "amount": 2.0000000022, "assayPath": "C:\\runs\\a13.chr"},
    {"used": true, "runId": 14, "area": 310, "amount": 3, "assayPath": "C:\\runs\\a14.chr"},
    {"used": true, "runId": 15, "area": 405, "amount": 4, "assayPath": "C:\\runs\\a15.chr"},
    {"used": false, "runId": 16, "area": 390, "amount": 4.5, "assayPath": "C:\\runs\\a16.chr"},
    {"used": true, "runId": 17, "area": 500, "amount": 5, "assayPath": "C:\\runs\\a17.chr"}]},
  {"name": "Метан", "k1": 0.075, "levels": [{"used": true, "runId": 11, "area": 800, "amount": 60},
                                            {"used": true, "runId": 14, "area": 900, "amount": 70}]}]}]})";

const char* const kJudgedStandards = R"({"mixtures": [
  {"id": "A", "expires": "2026-06-30", "runs": [11],
   "components": {"Этан": {"value": 1, "U": 0.02}, "Метан": {"value": 70, "U": 0.35}}},
  {"id": "B", "expires": "2027-01-31", "runs": [12, 13], "components": {"этан": {"value": 2, "U": 0.02}}},
  {"id": "C", "expires": "2026-07-01", "runs": [14],
   "components": {"Этан": {"value": 3, "U": 0.03}, "Метан": {"value": 70, "U": 0.35}}},
  {"id": "D", "expires": "2025-01-31", "runs": [16], "components": {"Этан": {"value": 4, "U": 0.04}}},
  {"id": "E", "expires": "2027-01-31", "runs": [17],
   "components": {"Пропан": {"value": 1500000, "U": 0.0004}, "Бутан": {"value": 0.00005, "U": 0.000012}}}]})";

// A report of channel 0 made at the given second (SOURCE_DATE_EPOCH), as JSON or as the page.
HostRun MakeReport(const std::string& method, const std::string& standards, const char* epoch, const char* lang,
                   const char* format, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"report", method, "--channel", "0", "--format", format, "--lang", lang};
    if (!standards.empty()) args.insert(args.end(), {"--standards", standards});
    args.insert(args.end(), extra.begin(), extra.end());
    ::SetEnvironmentVariableA("SOURCE_DATE_EPOCH", epoch);
    HostRun run = RunHost(args);
    ::SetEnvironmentVariableA("SOURCE_DATE_EPOCH", nullptr);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run;
}

Json JsonReport(const std::string& method, const std::string& standards, const char* epoch, const char* lang = "en") {
    return Json::parse(MakeReport(method, standards, epoch, lang, "json").out);
}

std::string Data(const char* name) { return hosttest::WindowsPath(std::string(REPORT_TEST_DATA) + "/" + name); }

// The day the report is made is the last day a mixture is valid: C holds on 2026-07-01 and
// has expired a second later; amounts 0.5e-9 off the certified value pass, 1.1e-9 fail; an
// injection out of use, one in no mixture and one whose mixture has no ethane are not failed
// by them, nor is methane left alone. Each failure names the injection and the mixture, and
// an amount the two values, written exactly.
TEST(ReportStandards, AnExpiredMixtureAndAnAmountThatIsNotItsCertifiedValueFailNamingThem) {
    TempFolder folder;
    folder.Write("method.json", kJudgedMethod);
    folder.Write("standards.json", kJudgedStandards);
    const std::string method = folder.Path("method.json"), standards = folder.Path("standards.json");
    const char* const expired11 = "injection 11 (a11.chr): the reference mixture “A” was valid until 2026-06-30, and "
                                  "the report's date is 2026-07-0";
    const char* const amount13 = "injection 13 (a13.chr): the amount 2.0000000022 is not the certified value 2 of the "
                                 "reference mixture “B”";
    const struct {
        const char* epoch;
        const char* day;
        const char* expected;
    } cases[] = {
        {kLastSecondOfJuly1, "2026-07-01",
         R"({"pass": false, "limits": {"standards": true}, "components": [
              {"name": "Этан", "pass": false, "failures": ["{11}", "{13}"]},
              {"name": "Метан", "recalculated": false, "pass": null, "failures": []}],
             "standards": {"date": "2026-07-01", "mixtures": [
              {"id": "A", "expires": "2026-06-30", "expired": true, "runs": [11],
               "components": [{"name": "Этан", "value": 1, "U": 0.02}, {"name": "Метан", "value": 70, "U": 0.35}]},
              {"id": "B", "expired": false, "runs": [12, 13], "components": [{"name": "этан", "value": 2, "U": 0.02}]},
              {"id": "C", "expires": "2026-07-01", "expired": false}, {"id": "D", "expired": true},
              {"id": "E", "expired": false}]}})"},
        {kFirstSecondOfJuly2, "2026-07-02",
         R"({"pass": false, "components": [
              {"name": "Этан", "pass": false, "failures": ["{11}", "{13}",
               "injection 14 (a14.chr): the reference mixture “C” was valid until 2026-07-01, and the report's date is 2026-07-02: it has expired"]},
              {"name": "Метан", "pass": null, "failures": []}],
             "standards": {"date": "2026-07-02", "mixtures": [{"id": "A", "expired": true}, {"id": "B", "expired": false},
              {"id": "C", "expired": true}, {"id": "D", "expired": true}, {"id": "E", "expired": false}]}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        std::string expected = c.expected;
        expected.replace(expected.find("{11}"), 4, expired11);
        expected.replace(expected.find("{13}"), 4, amount13);
        const Json report = JsonReport(method, standards, c.epoch);
        ExpectSubset(report, Json::parse(expected), "");
        EXPECT_TRUE(Contains(report["components"][0]["failures"][0].get<std::string>(), std::string(c.day) + ": it has expired"));
        // Each injection's mixture, whatever its use.
        std::vector<Json> mixtures;
        for (const Json& level : report["components"][0]["levels"]) mixtures.push_back(level["mixture"]);
        EXPECT_EQ(Json(mixtures), Json::parse(R"(["A", "B", "B", "C", null, "D", "E"])"));
        EXPECT_EQ(report["components"][1]["levels"][0]["mixture"], "A");
        const Json& file = report["identity"]["standardsFile"];
        EXPECT_EQ(file["name"], standards);
        EXPECT_EQ(file["size"], std::string(kJudgedStandards).size());
        EXPECT_EQ(file["sha256"].get<std::string>().size(), 64u);
        EXPECT_NE(file["sha256"], report["identity"]["methodFile"]["sha256"]);
    }

    // In Russian: the dates as the page writes them, the amount with a decimal comma.
    const Json russian = JsonReport(method, standards, kFirstSecondOfJuly2, "ru");
    ExpectSubset(russian, Json::parse(R"({"components": [{"failures": [
        "ввод 11 (a11.chr): стандартный образец «A» годен до 30.06.2026, а дата протокола — 02.07.2026: срок годности истёк",
        "ввод 13 (a13.chr): количество 2,0000000022 не равно аттестованному значению 2 стандартного образца «B»",
        "ввод 14 (a14.chr): стандартный образец «C» годен до 01.07.2026"]}, {}]})"),
                 "");

    // Without the mixtures nothing is judged, and nothing names one.
    const Json without = JsonReport(method, "", kFirstSecondOfJuly2);
    ExpectSubset(without, Json::parse(R"({"pass": null, "standards": null, "limits": {"standards": false},
        "identity": {"standardsFile": null}, "components": [{"pass": null, "failures": [],
        "levels": [{"mixture": null}, {"mixture": null}, {"mixture": null}, {"mixture": null}, {"mixture": null},
                   {"mixture": null}, {"mixture": null}], "uncertainty": {"reason": null, "relativeStandard": null}},
        {"pass": null}]})"),
                 "");
}

// The mixture of runs 2007 to 2009 expired on 2026-11-30: on that day the natural-gas method
// passes (methane, left alone, is not assessed), a second later every other component fails
// with its three injections of that mixture.
TEST(ReportStandards, TheNaturalGasMethodBeforeAndAfterAMixtureExpired) {
    const std::string method = Data("gas.json"), standards = Data("gas-standards.json");
    const Json before = JsonReport(method, standards, "1796083199");
    EXPECT_EQ(before["pass"], true);
    const Json after = JsonReport(method, standards, "1796083200");
    EXPECT_EQ(after["pass"], false);
    ASSERT_EQ(after["components"].size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        const Json& b = before["components"][i];
        const Json& a = after["components"][i];
        SCOPED_TRACE(a["name"].get<std::string>());
        if (i == 0) {
            EXPECT_EQ(a["name"], "Метан");
            EXPECT_EQ(b["pass"], nullptr);
            EXPECT_EQ(a["pass"], nullptr);
            EXPECT_EQ(a["failures"], Json::array());
            continue;
        }
        EXPECT_EQ(b["pass"], true);
        EXPECT_EQ(b["failures"], Json::array());
        EXPECT_EQ(a["pass"], false);
        ASSERT_EQ(a["failures"].size(), 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(Contains(a["failures"][k].get<std::string>(),
                                 "injection " + std::to_string(2007 + k) + " (калибр-" + std::to_string(2007 + k) +
                                     ".chr): the reference mixture “ГСО 10533-2014, баллон 0412” was valid until "
                                     "2026-11-30, and the report's date is 2026-12-01: it has expired"));
    }
}

// Ethane by least squares over five points (an injection out of use left out), propane by the
// mean of ratios over three, each point from a mixture of its own certified value and U.
// Reference values from exact fractions of the doubles and 40-digit arithmetic (mpmath),
// Student's t by solving 1 - I_{v/(v+t^2)}(v/2, 1/2) / 2 = 0.975 for t, at the smallest, the
// mean and the largest amount of the points, the area A = amount / k1:
//   least squares: ucal = s sqrt(1 + A^2 / sum A_i^2), s^2 = sum (y - k1 A_i)^2 / (n - 1);
//   mean of ratios: ucal = A s_r sqrt(1 + 1/n), s_r the ratios' sample deviation;
//   ustd = amount · the mean of U / 2 / value over the points' mixtures; u = sqrt(ucal^2 +
//   ustd^2); U = t u; relative = 100 U / amount.
const char* const kUncertaintyMethod = R"({"channels": [{"id": 0, "components": [
  {"name": "Этан", "model": 1, "levels": [
    {"used": true, "runId": 21, "area": 100, "amount": 1.02}, {"used": true, "runId": 22, "area": 210, "amount": 1.98},
    {"used": true, "runId": 23, "area": 290, "amount": 3.05}, {"used": false, "runId": 26, "area": 300, "amount": 9},
    {"used": true, "runId": 24, "area": 405, "amount": 3.96}, {"used": true, "runId": 25, "area": 500, "amount": 5.1}]},
  {"name": "Пропан", "model": 0, "levels": [
    {"used": true, "runId": 31, "area": 120, "amount": 1.1}, {"used": true, "runId": 32, "area": 480, "amount": 4.3},
    {"used": true, "runId": 33, "area": 260, "amount": 2.5}]}]}]})";

const char* const kUncertaintyStandards = R"({"mixtures": [
  {"id": "M1", "expires": "2030-12-31", "runs": [21, 31],
   "components": {"Этан": {"value": 1.02, "U": 0.02}, "Пропан": {"value": 1.1, "U": 0.011}}},
  {"id": "M2", "expires": "2030-12-31", "runs": [22, 32],
   "components": {"Этан": {"value": 1.98, "U": 0.04}, "Пропан": {"value": 4.3, "U": 0.05}}},
  {"id": "M3", "expires": "2030-12-31", "runs": [23, 33],
   "components": {"Этан": {"value": 3.05, "U": 0.03}, "Пропан": {"value": 2.5, "U": 0.1}}},
  {"id": "M4", "expires": "2030-12-31", "runs": [24, 26], "components": {"Этан": {"value": 3.96, "U": 0.08}}},
  {"id": "M5", "expires": "2030-12-31", "runs": [25], "components": {"Этан": {"value": 5.1, "U": 0.05}}}]})";

TEST(ReportStandards, TheUncertaintyOfBothModelsAgainstAHandComputation) {
    TempFolder folder;
    folder.Write("method.json", kUncertaintyMethod);
    folder.Write("standards.json", kUncertaintyStandards);
    const Json with = JsonReport(folder.Path("method.json"), folder.Path("standards.json"), kLastSecondOfJuly1);
    ExpectSubset(with, Json::parse(R"({"pass": true, "components": [
      {"name": "Этан", "uncertainty": {"reason": null, "k": 2.7764451051977944, "dof": 4,
       "relativeStandard": 0.0079651870683693251, "points": [
        {"at": "smallest", "amount": 1.02, "area": 101.37857489965984, "ucal": 0.1165306059461505,
         "ustd": 0.0081244908097367118, "u": 0.11681348155540311, "U": 0.3243262190856118, "relative": 31.796688145648215},
        {"at": "mean", "amount": 3.022, "area": 300.35887583016865, "ucal": 0.12453578767124606,
         "ustd": 0.0240707953206121, "u": 0.12684070954651934, "U": 0.35216626716024877, "relative": 11.653417179359655},
        {"at": "largest", "amount": 5.1, "area": 506.89287449829915, "ucal": 0.13976434063806751,
         "ustd": 0.040622454048683555, "u": 0.14554811811538882, "U": 0.40410636011222172, "relative": 7.9236541198474854}]}},
      {"name": "Пропан", "uncertainty": {"reason": null, "k": 4.3026527297494639, "dof": 2,
       "relativeStandard": 0.010271317829457365, "points": [
        {"at": "smallest", "amount": 1.1, "area": 118.96013864818025, "ucal": 0.046123101196502522,
         "ustd": 0.011298449612403102, "u": 0.047486792138728682, "U": 0.20431917582274634, "relative": 18.574470529340575},
        {"at": "mean", "amount": 2.6333333333333333, "area": 284.78336221837088, "ucal": 0.11041590892496057,
         "ustd": 0.02704780361757106, "u": 0.11368050239271411, "U": 0.48912772393930181, "relative": 18.574470529340575},
        {"at": "largest", "amount": 4.3, "area": 465.02599653379547, "ucal": 0.18029939558632802,
         "ustd": 0.044166666666666666, "u": 0.18563018745139392, "U": 0.7987022327616447, "relative": 18.574470529340575}]}}]})"),
                 "");
    // Without the mixtures u is the calibration's part alone.
    const Json without = JsonReport(folder.Path("method.json"), "", kLastSecondOfJuly1);
    ExpectSubset(without, Json::parse(R"({"components": [
      {"uncertainty": {"relativeStandard": null, "points": [
        {"ustd": null, "u": 0.1165306059461505, "U": 0.32354083048492255, "relative": 31.7196892632277},
        {"ustd": null, "u": 0.12453578767124606, "U": 0.34576677810178294, "relative": 11.441653808794936},
        {"ustd": null, "u": 0.13976434063806751, "U": 0.38804801944575972, "relative": 7.6087846950148969}]}},
      {"uncertainty": {"relativeStandard": null, "points": [
        {"u": 0.046123101196502522, "U": 0.19845168726764234, "relative": 18.041062478876575},
        {"u": 0.11041590892496057, "U": 0.47508131194374979, "relative": 18.041062478876575},
        {"u": 0.18029939558632802, "U": 0.77576568659169268, "relative": 18.041062478876575}]}}]})"),
                 "");
}

// The page: the mixtures on a part of their own (the expired ones marked), the criterion with
// the report's date, the files' identity, each injection's mixture by its number with a
// legend, the uncertainty table or why a figure is missing, and the band in the chart's
// caption only where it is drawn.
TEST(ReportStandards, ThePageListsTheMixturesAndTheUncertainty) {
    TempFolder folder;
    folder.Write("method.json", kJudgedMethod);
    folder.Write("standards.json", kJudgedStandards);
    folder.Write("uncertainty.json", kUncertaintyMethod);
    folder.Write("uncertainty-standards.json", kUncertaintyStandards);
    const std::string page =
        MakeReport(folder.Path("method.json"), folder.Path("standards.json"), kFirstSecondOfJuly2, "ru", "html").out;
    for (const char* part : {
             "<section class=\"standards\" id=\"standards\">\n<h2>Стандартные образцы (СО) — градуировочные газовые смеси</h2>",
             "#standards { page: standards; }",
             "стандартный образец (СО) каждого ввода в работе годен на дату протокола, 02.07.2026 (СО годен и в последний "
             "день срока годности)",
             "<th>Файл стандартных образцов</th>",
             // A, expired, with two components; B valid with one.
             "<tbody><tr><td class=\"num\" rowspan=\"2\">1</td><td rowspan=\"2\">A</td><td class=\"num\" rowspan=\"2\">"
             "30.06.2026</td><td class=\"fail\" rowspan=\"2\"><b>срок годности истёк</b></td>",
             "<td>Этан</td><td class=\"num\">1</td><td class=\"num\">0,02</td></tr>\n<tr><td>Метан</td><td "
             "class=\"num\">70</td><td class=\"num\">0,35</td></tr>",
             "<tbody><tr><td class=\"num\">2</td><td>B</td><td class=\"num\">31.01.2027</td><td>годен</td>",
             // Certified values as the file gives them, fixed from 1e-4 on, in exponent notation below.
             "<td>Пропан</td><td class=\"num\">1500000</td><td class=\"num\">0,0004</td></tr>\n<tr><td>Бутан</td><td "
             "class=\"num\">5e-05</td><td class=\"num\">1,2e-05</td></tr>",
             "СО годен до конца дня, которым оканчивается срок его годности; дата протокола — 02.07.2026.",
             "СО (№ по списку стандартных образцов): 1 — A, годен до 30.06.2026; 2 — B, годен до 31.01.2027; 3 — C, "
             "годен до 01.07.2026; 4 — D, годен до 31.01.2025; 5 — E, годен до 31.01.2027; нет — анализ не относится "
             "ни к одному СО файла.",
             "<td class=\"num\">5 (без значения компонента)</td>",
             "<p class=\"note gap\">u и U не приводятся: ввод 15 не отнесён ни к одному СО файла, вклад СО неизвестен.</p>",
             "<p class=\"muted\">Не приводится: коэффициенты метана не найдены по его точкам (они взяты из файла).</p>",
         })
        EXPECT_TRUE(Contains(page, part));
    EXPECT_FALSE(Contains(page, "Фиолетовые штриховые линии")) << "no band where U is not known";

    const std::string table = MakeReport(folder.Path("uncertainty.json"), folder.Path("uncertainty-standards.json"),
                                         kFirstSecondOfJuly2, "ru", "html", {"--amount-unit", "% мол."})
                                  .out;
    for (const char* part : {
             "<th>u<sub>кал</sub>, % мол.</th><th>u<sub>СО</sub>, % мол.</th><th>u, % мол.</th><th>U, % мол.</th><th>U / ŷ, %</th>",
             // Ethane's smallest amount: three significant digits with decimal commas.
             "<tr><th>наименьшее количество</th><td class=\"num\">1,020</td><td class=\"num\">101,379</td><td "
             "class=\"num\">0,117</td><td class=\"num\">0,00812</td><td class=\"num\">0,117</td><td class=\"num\"><b>0,324</b>"
             "</td><td class=\"num\">31,8</td></tr>",
             "U = k · u; k = t(0,975; f = 4) = 2,7764 — коэффициент Стьюдента; A = ŷ / K1.",
             "u<sub>СО</sub> = ŷ · 0,00797: относительная стандартная неопределённость аттестованных значений, среднее "
             "U / (2 · значение) по 5 СО, которыми получены точки",
             "по 3 СО, которыми получены точки",
             "u<sub>кал</sub> = A · s<sub>K</sub> · √(1 + 1/n)",
             "Фиолетовые штриховые линии — ŷ ± U, 95 %-ный интервал единичного измерения с вкладом СО.",
         })
        EXPECT_TRUE(Contains(table, part));
}

}  // namespace
