// quantify --uncertainty end to end: the stand-in host quantifies through the real plug-in and
// gives each quantified peak the uncertainty of its amount, with and without the reference
// mixtures, and reads such an assay back in.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "host_assert.h"
#include "host_process.h"
#include "uncertainty_figures.h"

using hosttest::Contains;
using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::TempFolder;
using Json = nlohmann::json;
using quantifytest::ExpectRelative;
using quantifytest::UncertaintyFigures;

namespace {

std::string Data(const std::string& name) { return hosttest::WindowsPath(std::string(QUANTIFY_TEST_DATA) + "/" + name); }

// The fixture (data/uncertainty-*.json): channel 0 holds methane pooled with channels 1 and 2
// (run 103 missing on channel 2), ethane by the mean of ratios with run 103 out of use,
// propane by least squares, butane with one level, pentane with two, nitrogen on the line
// amount = area / 4096 exactly, and helium whose k1 is not the one its levels give. Every k1
// but helium's is the double nearest the exact fit of the levels (methane's of the pooled
// points: per run the sum of the three channels' areas, the amount of channel 0's level).
// The assay's methane area is 860 + 221 (result channels 0 and 1; channel 2's peak is not
// counted); propane's 800 lies above its largest level, 748.9.
//
// Reference figures from exact fractions of the files' doubles in 40-digit arithmetic (mpmath),
// Student's t by solving 1 - I_{v/(v+t^2)}(v/2, 1/2) / 2 = 0.975:
//   mean of ratios: ucal = A0 s_r sqrt(1 + 1/n), s_r the sample deviation of amount / area;
//   least squares: ucal = s sqrt(1 + A0^2 / sum A^2), s^2 = sum (amount - k1 area)^2 / (n - 1);
//   ustd = amount · mean over the mixtures of the points' runs of U / 2 / value;
//   u = sqrt(ucal^2 + ustd^2), U = t u, the interval amount -+ U.
struct Expected {
    const char* name;
    UncertaintyFigures figures;
};

const Expected kWithoutStandards[] = {
    {"Метан", 84.25554954772657, 1.0139471188369326, 2.8151685150242078, 2.7764451051977944, 1.0139471188369326, NAN,
     81.440381032702366, 87.070718062750782, 4, false},
    {"Этан", 6.308040106095751, 0.1192622321721701, 0.37954565013621069, 3.1824463052837096, 0.1192622321721701, NAN,
     5.9284944559595403, 6.6875857562319616, 3, false},
    {"Пропан", 5.325081238327257, 0.021585377646106742, 0.059930616109378953, 2.7764451051977944,
     0.021585377646106742, NAN, 5.2651506222178785, 5.3850118544366364, 4, true},
    {"Пентан", 1.1206680060271221, 0.027185629199662188, 0.34542617049263703, 12.706204736174705,
     0.027185629199662188, NAN, 0.7752418355344851, 1.4660941765197592, 1, false},
    {"Азот", 2.44140625, 0.0, 0.0, 4.3026527297494639, 0.0, NAN, 2.44140625, 2.44140625, 2, false},
};

// The mixtures: one per run; ethane's of run 103 (out of use) has U / value = 10 %, which would
// show if it were counted; propane's make ustd four times ucal; nitrogen's perfect fit leaves
// ustd alone. Pentane has no certified value in the mixture of run 105.
const Expected kWithStandards[] = {
    {"Метан", 84.25554954772657, 1.0355952370413117, 2.8752733268494994, 2.7764451051977944, 1.0139471188369326,
     0.21063887386931643, 81.380276220877074, 87.130822874576073, 4, false},
    {"Этан", 6.308040106095751, 0.12241369087530281, 0.38957499824224958, 3.1824463052837096, 0.1192622321721701,
     0.027597675464168911, 5.9184651078535014, 6.6976151043380005, 3, false},
    {"Пропан", 5.325081238327257, 0.098251877087592432, 0.27279094321634133, 2.7764451051977944,
     0.021585377646106742, 0.095851462289890633, 5.0522902951109161, 5.5978721815435988, 4, true},
    {"Азот", 2.44140625, 0.010172526041666667, 0.043768846941624593, 4.3026527297494639, 0.0, 0.010172526041666667,
     2.3976374030583754, 2.4851750969416246, 2, false},
};

const Json& PeakNamed(const Json& assay, const std::string& name) {
    for (const Json& peak : assay["channels"][0]["peaks"])
        if (peak["name"] == name) return peak;
    static const Json none;
    ADD_FAILURE() << "no peak " << name;
    return none;
}

void ExpectFigures(const Json& assay, const Expected& e, bool standards) {
    SCOPED_TRACE(e.name);
    quantifytest::ExpectUncertainty(PeakNamed(assay, e.name), e.figures, standards);
}

HostRun Quantify(const std::vector<std::string>& extra, const std::string& assay = Data("uncertainty-assay.json")) {
    std::vector<std::string> args = {"quantify", Data("uncertainty-method.json"), assay, "--channel", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunHost(args);
}

TEST(QuantifyUncertainty, BothModelsAndPooledMethaneAgainstHandComputedFigures) {
    const HostRun run = Quantify({"--uncertainty"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json assay = Json::parse(run.out);
    for (const Expected& e : kWithoutStandards) ExpectFigures(assay, e, false);

    // Butane has one level: only whether the area lies in the range it spans is known.
    const Json& butane = PeakNamed(assay, "Бутан")["uncertainty"];
    EXPECT_EQ(butane, Json::parse(R"J({"u": null, "U": null, "k": null, "dof": null, "interval": null, "ucal": null,
        "ustd": null, "outsideRange": true, "reason": "fewer than 2 calibration points (1)"})J"));
    const Json& helium = PeakNamed(assay, "Гелий")["uncertainty"];
    EXPECT_TRUE(helium["u"].is_null() && helium["ucal"].is_null() && helium["outsideRange"].is_null());
    EXPECT_EQ(helium["reason"], "the coefficients are not those the calibration computes from the levels in use "
                                "(calibrate channel 0 first)");
    // Peaks quantify gave no amount get no member: no component (argon), not measured (the
    // second ethane), methane of channel 1 (its area counts in channel 0's), channels not quantified.
    const Json& peaks = assay["channels"][0]["peaks"];
    EXPECT_FALSE(peaks[7].contains("uncertainty")) << peaks[7].dump();
    EXPECT_FALSE(peaks[8].contains("uncertainty")) << peaks[8].dump();
    for (int c : {1, 2})
        for (const Json& peak : assay["channels"][c]["peaks"]) EXPECT_FALSE(peak.contains("uncertainty")) << peak.dump();

    // Without the option the output is what it always was.
    const HostRun plain = Quantify({});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out.find("uncertainty"), std::string::npos);
    Json stripped = assay;
    for (Json& channel : stripped["channels"])
        for (Json& peak : channel["peaks"]) peak.erase("uncertainty");
    EXPECT_EQ(Json::parse(plain.out), stripped);
}

TEST(QuantifyUncertainty, ReferenceMixtures) {
    const HostRun run = Quantify({"--uncertainty", "--standards", Data("uncertainty-standards.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json assay = Json::parse(run.out);
    for (const Expected& e : kWithStandards) ExpectFigures(assay, e, true);
    // A point whose mixture has no certified value of the component: the calibration's part
    // stands, the whole uncertainty cannot be stated.
    const Json& pentane = PeakNamed(assay, "Пентан")["uncertainty"];
    ExpectRelative(pentane["ucal"], 0.027185629199662188, "ucal");
    EXPECT_TRUE(pentane["u"].is_null() && pentane["U"].is_null() && pentane["interval"].is_null() &&
                pentane["ustd"].is_null());
    EXPECT_EQ(pentane["reason"], "the mixture \"ГСО 10534-2014, баллон 105\" of run 105 gives no certified value of Пентан");
    // Butane's one level: its certified part is known (0.8 · 0.016 / 2 / 0.8 = 1 %), nothing else.
    ExpectRelative(PeakNamed(assay, "Бутан")["uncertainty"]["ustd"], 0.6666666666666667 * 0.01, "butane ustd");
}

// An output fed in again: the member is checked and dropped, and quantify gives it anew.
TEST(QuantifyUncertainty, AnAssayWithTheMemberIsReadBack) {
    TempFolder folder;
    const std::string standards = Data("uncertainty-standards.json");
    HostRun run = Quantify({"--uncertainty", "--standards", standards, "-o", folder.Path("out.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string first;
    ASSERT_TRUE(folder.Read("out.json", first));
    run = Quantify({"--uncertainty", "--standards", standards}, folder.Path("out.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, first) << "the same figures again, byte for byte";
    run = Quantify({}, folder.Path("out.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, Quantify({}).out) << "without the option the member is gone";

    // A member in a form quantify never writes is refused where it lies.
    folder.Write("bad.json", R"({"channels": [{"peaks": [{"name": "Этан", "area": 640, "uncertainty":
        {"u": 1, "U": 2, "k": 2, "dof": 3, "interval": [1], "ucal": 1, "ustd": null, "outsideRange": false,
         "reason": null}}]}]})");
    run = Quantify({"--uncertainty"}, folder.Path("bad.json"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Contains(run.err, "bad.json: at /channels/0/peaks/0/uncertainty/interval: expected 2 values, found 1"))
        << run.err;
    EXPECT_TRUE(run.out.empty());
}

// Methane the calibration leaves alone (the only methane of the table) keeps its stored
// coefficients: no figures, and the reason. The peak still gets its amount from both channels.
TEST(QuantifyUncertainty, MethaneLeftAlone) {
    TempFolder folder;
    folder.Write("method.json", R"({"channels": [{"id": 0, "components": [{"name": "Метан", "k1": 0.1, "levels": [
        {"used": true, "runId": 1, "area": 10, "amount": 1}, {"used": true, "runId": 2, "area": 20, "amount": 2.1}]}]}]})");
    folder.Write("assay.json", R"({"channels": [{"peaks": [{"name": "Метан", "area": 15}]},
                                                {"peaks": [{"name": "Метан", "area": 5}]}]})");
    const HostRun run =
        RunHost({"quantify", folder.Path("method.json"), folder.Path("assay.json"), "--channel", "0", "--uncertainty"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json assay = Json::parse(run.out);
    const Json& methane = assay["channels"][0]["peaks"][0];
    EXPECT_EQ(methane["amount"], 2.0);
    EXPECT_TRUE(methane["uncertainty"]["u"].is_null());
    EXPECT_TRUE(Contains(methane["uncertainty"]["reason"].get<std::string>(), "methane left alone"));
    EXPECT_FALSE(assay["channels"][1]["peaks"][0].contains("uncertainty"));
}

// A method pooled earlier holds one methane component; the audit trail kept the other channels'
// methane that the pooling removed, so the pooled points are those of the table before it.
TEST(QuantifyUncertainty, MethanePooledEarlierFromTheAuditTrail) {
    TempFolder folder;
    HostRun run = RunHost({"calibrate", Data("uncertainty-method.json"), "--channel", "0", "-o", folder.Path("pooled.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string text;
    ASSERT_TRUE(folder.Read("pooled.json", text));
    Json pooled = Json::parse(text);
    ASSERT_EQ(pooled["channels"][1]["components"].size(), 1u) << "channel 1's methane removed";
    const auto methaneOf = [&](const std::string& method) {
        const HostRun quantified = RunHost({"quantify", folder.Path(method), Data("uncertainty-assay.json"), "--channel",
                                            "0", "--uncertainty"});
        EXPECT_EQ(quantified.exitCode, 0) << quantified.err;
        return Json::parse(quantified.out)["channels"][0]["peaks"][0];
    };
    const Json methane = methaneOf("pooled.json");
    ExpectFigures(Json::parse(R"({"channels": [{"peaks": [)" + methane.dump() + "]}]}"), kWithoutStandards[0], false);

    // Without the trail the points are gone: methane left alone.
    Json untraced = pooled;
    untraced.erase("auditTrail");
    folder.Write("untraced.json", untraced.dump());
    EXPECT_TRUE(Contains(methaneOf("untraced.json")["uncertainty"]["reason"].get<std::string>(),
                         "methane left alone: the table holds one methane component and its audit trail shows no pooling"));
    // A level of channel 0's methane changed since the pooling (outside the trail): the points
    // pool again, but the stored k1 is not theirs.
    Json changed = pooled;
    changed["channels"][0]["components"][0]["levels"][0]["area"] = 710.0;
    folder.Write("changed.json", changed.dump());
    EXPECT_EQ(methaneOf("changed.json")["uncertainty"]["reason"],
              "the coefficients are not those the calibration computes from the pooled points (calibrate channel 0 first)");
}

// The options' rules and a standards file that is not sound: exit 2 before anything is written.
TEST(QuantifyUncertainty, OptionsAndBadStandardsFiles) {
    TempFolder folder;
    folder.Write("bad.json", R"({"mixtures": [{"id": "A", "expires": "2027-01-31", "runs": [101],
        "components": {"Этан": {"value": 2, "U": -0.02}}}]})");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--uncertainty", "--standards", folder.Path("bad.json"), "-o", folder.Path("out.json")},
         "bad.json: at /mixtures/0/components/Этан/U: an expanded uncertainty must be a number, 0 or more"},
        {{"--uncertainty", "--standards", folder.Path("none.json")}, "none.json: cannot open the file"},
        {{"--standards", Data("uncertainty-standards.json")}, "--standards: the reference mixtures take part in the "
                                                              "uncertainty of the amounts; give --uncertainty too"},
        {{"--uncertainty", "--uncertainty"}, "--uncertainty is given twice"},
        {{"--uncertainty", "--standards", ""}, "--standards needs a file name, not an empty text"},
    };
    for (const auto& c : cases) {
        const HostRun run = Quantify(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message << "\n" << run.err;
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"bad.json"})) << "nothing written";

    // The report reads the same file the same way: a run in two mixtures, a missing value and a
    // negative U are refused, naming where they lie, before anything is written.
    folder.Write("twice.json", R"({"mixtures": [{"id": "A", "expires": "2027-01-31", "runs": [101, 102],
        "components": {}}, {"id": "B", "expires": "2027-01-31", "runs": [103, 102], "components": {}}]})");
    folder.Write("missing.json", R"({"mixtures": [{"id": "A", "expires": "2027-01-31", "runs": [101],
        "components": {"Этан": {"U": 0.02}}}]})");
    const struct {
        const char* file;
        const char* message;
    } reports[] = {
        {"twice.json", "twice.json: at /mixtures/1/runs/1: run 102 is in /mixtures/0 too (a run is made with one mixture)"},
        {"missing.json", "missing.json: at /mixtures/0/components/Этан: missing member \"value\""},
        {"bad.json", "bad.json: at /mixtures/0/components/Этан/U: an expanded uncertainty must be a number, 0 or more"},
    };
    for (const auto& c : reports) {
        const HostRun report = RunHost({"report", Data("uncertainty-method.json"), "--channel", "0", "--standards",
                                        folder.Path(c.file), "-o", folder.Path("report.html")});
        EXPECT_EQ(report.exitCode, 2) << c.file;
        EXPECT_TRUE(Contains(report.err, c.message)) << report.err;
    }
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"bad.json", "missing.json", "twice.json"})) << "no report written";
}

}  // namespace
