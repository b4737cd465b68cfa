// quantify --uncertainty against figures the test computes itself, in long double and from the
// definitions alone (its own usable-level tests, methane pooling by run, fits, and Student's t
// from the closed form of its distribution), on a method built here: six decades, replicates,
// levels out of use or without an area or amount, a long name, names in other letter case,
// methane on three channels with a run missing on one, and mixtures that serve several runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "host_process.h"
#include "uncertainty_figures.h"

using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::TempFolder;
using Json = nlohmann::json;
using Real = long double;

namespace {

const Real kPi = 3.141592653589793238462643383279502884L;

// P(|T| < t) for Student's T with v degrees of freedom, by the finite series in theta =
// atan(t / sqrt(v)) that holds for whole v.
Real StudentCentral(Real t, int v) {
    const Real theta = std::atan(t / std::sqrt(static_cast<Real>(v)));
    const Real c2 = std::cos(theta) * std::cos(theta);
    if (v % 2 == 0) {
        Real term = 1, sum = 1;
        for (int k = 2; k <= v - 2; k += 2) sum += term *= c2 * (k - 1) / k;
        return std::sin(theta) * sum;
    }
    if (v == 1) return 2 * theta / kPi;
    Real term = std::cos(theta), sum = term;
    for (int k = 3; k <= v - 2; k += 2) sum += term *= c2 * (k - 1) / k;
    return 2 / kPi * (theta + std::sin(theta) * sum);
}

// The 97.5 % quantile: P(|T| < t) = 0.95, by bisection.
Real Student975(int v) {
    Real low = 0, high = 100;
    for (int i = 0; i < 200; ++i) {
        const Real mid = (low + high) / 2;
        (StudentCentral(mid, v) < 0.95L ? low : high) = mid;
    }
    return (low + high) / 2;
}

struct Level {
    bool used;
    std::int64_t run;
    double area, amount;
};

struct Component {
    std::string name;
    int model;
    std::vector<Level> levels;
    double k1 = 0.0;
};

struct Point {
    std::int64_t run;
    Real area, amount;
};

// A fixed spread of a few per mille, different for every level.
double Noise(int i) { return ((i * 37) % 17 - 8) * 0.0013; }

// The fit of the points as the calibration defines it: the mean of amount / area, or the
// least-squares slope through the origin.
Real Slope(int model, const std::vector<Point>& points) {
    Real ratios = 0, xy = 0, xx = 0;
    for (const Point& p : points) {
        ratios += p.amount / p.area;
        xy += p.area * p.amount;
        xx += p.area * p.area;
    }
    return model == 0 ? ratios / points.size() : xy / xx;
}

std::vector<Point> LevelsInUse(const Component& component) {
    std::vector<Point> points;
    for (const Level& l : component.levels)
        if (l.used && l.area != 0.0 && l.amount != 0.0) points.push_back({l.run, l.area, l.amount});
    return points;
}

// Methane of every channel, pooled by run: a level the pooling takes adds its area to the
// point of its run, or opens that point with its own amount.
std::vector<Point> PooledMethane(const std::vector<std::vector<Component>>& channels) {
    std::vector<Point> points;
    for (const auto& channel : channels)
        for (const Component& component : channel) {
            if (component.name != "Метан" && component.name != "метан" && component.name != "МЕТАН") continue;
            for (const Level& l : component.levels) {
                if (!l.used || std::fabs(l.area) < DBL_EPSILON || std::fabs(l.amount) < DBL_EPSILON) continue;
                auto found = std::find_if(points.begin(), points.end(), [&](const Point& p) { return p.run == l.run; });
                if (found == points.end()) points.push_back({l.run, l.area, l.amount});
                else found->area += l.area;
            }
        }
    return points;
}

// A mixture: the runs it served and, per component, its certified value and U (k = 2).
struct Mixture {
    std::string id;
    std::vector<std::int64_t> runs;
    std::map<std::string, std::pair<double, double>> certified;
};

struct Figures {
    Real amount, ucal, ustd, u, U, t, low, high;
    int dof;
    bool outside;
};

// The figures of one peak of area a0 quantified with a fit of `model` over `points`; with
// mixtures, the mean of U / 2 / value over the distinct mixtures of the points' runs.
Figures Expected(int model, const std::vector<Point>& points, Real a0, const std::string& name,
                 const std::vector<Mixture>* mixtures) {
    const Real n = points.size();
    const Real k1 = Slope(model, points);
    Figures f{};
    f.amount = k1 * a0;
    Real smallest = points[0].area, largest = points[0].area, xx = 0, residuals = 0, ratios = 0, squares = 0;
    for (const Point& p : points) {
        smallest = std::min(smallest, p.area);
        largest = std::max(largest, p.area);
        xx += p.area * p.area;
        residuals += (p.amount - k1 * p.area) * (p.amount - k1 * p.area);
        ratios += p.amount / p.area;
    }
    for (const Point& p : points) squares += (p.amount / p.area - ratios / n) * (p.amount / p.area - ratios / n);
    if (model == 0) f.ucal = std::fabs(a0) * std::sqrt(squares / (n - 1)) * std::sqrt(1 + 1 / n);
    else f.ucal = std::sqrt(residuals / (n - 1)) * std::sqrt(1 + a0 * a0 / xx);
    f.u = f.ucal;
    if (mixtures) {
        std::set<const Mixture*> of;
        for (const Point& p : points)
            for (const Mixture& m : *mixtures)
                if (std::count(m.runs.begin(), m.runs.end(), p.run)) of.insert(&m);
        Real relative = 0;
        for (const Mixture* m : of) relative += m->certified.at(name).second / 2 / m->certified.at(name).first;
        f.ustd = std::fabs(f.amount) * relative / of.size();
        f.u = std::sqrt(f.ucal * f.ucal + f.ustd * f.ustd);
    }
    f.dof = static_cast<int>(points.size()) - 1;
    f.t = Student975(f.dof);
    f.U = f.t * f.u;
    f.low = f.amount - f.U;
    f.high = f.amount + f.U;
    f.outside = a0 < smallest || a0 > largest;
    return f;
}

void ExpectFigures(const Json& peak, const Figures& e, bool standards) {
    SCOPED_TRACE(peak.dump());
    const auto d = [](Real value) { return static_cast<double>(value); };
    quantifytest::ExpectUncertainty(peak,
                                    {d(e.amount), d(e.u), d(e.U), d(e.t), d(e.ucal), d(e.ustd), d(e.low), d(e.high),
                                     e.dof, e.outside},
                                    standards);
}

Json ComponentJson(const Component& c) {
    Json levels = Json::array();
    for (const Level& l : c.levels)
        levels.push_back({{"used", l.used}, {"runId", l.run}, {"area", l.area}, {"amount", l.amount}});
    return {{"name", c.name}, {"model", c.model}, {"k1", c.k1}, {"levels", levels}};
}

const double kEthylene[] = {0.0012, 0.0095, 0.074, 0.61, 4.8, 39.0, 310.0, 1250.0};
const double kIsobutane[] = {0.05, 0.31, 2.2, 14.0, 96.0, 480.0, 2300.0};
// A mixture counts once however many points it gave: isobutane's sixth amount has four
// replicates, ethylene's third one replicate out of use.
int IsobutaneReplicates(int g) { return g == 5 ? 4 : 3; }
const char* const kEthyleneName = "Этилен высокой чистоты (газ-носитель азот), ГОСТ 25070-2013";

// Channel 0 of the method: ethylene by the mean of ratios over six decades, three replicates
// each, with levels out of use and two without an area or an amount; isobutane by least
// squares; hydrogen sulphide by the mean of ratios over two levels; and methane. Channel 1
// has oxygen before its methane (run 304 out of use, run 308 only there and on channel 2),
// channel 2 methane without run 305 and with a level too small for the pooling (run 309).
std::vector<std::vector<Component>> Method(int methaneModel) {
    Component ethylene{kEthyleneName, 0, {}};
    int i = 0;
    for (int g = 0; g < 8; ++g)
        for (int r = 0; r < 3; ++r, ++i)
            ethylene.levels.push_back(
                {g != 2 || r != 1, 1000 + 10 * g + r, kEthylene[g] * 812.5 * (1 + Noise(i)), kEthylene[g]});
    ethylene.levels.insert(ethylene.levels.begin() + 7, {false, 1099, 5.0, 900.0});
    ethylene.levels.push_back({true, 1098, 0.0, 3.0});
    ethylene.levels.push_back({true, 1097, 40.0, 0.0});
    Component isobutane{"Изобутан", 1, {}};
    for (int g = 0; g < 7; ++g)
        for (int r = 0; r < IsobutaneReplicates(g); ++r, ++i)
            isobutane.levels.push_back({true, 2000 + 10 * g + r, kIsobutane[g] * 1530.0 * (1 + Noise(i)), kIsobutane[g]});
    Component sulphide{"Сероводород", 0, {{true, 1000, 2.71, 0.004}, {true, 1071, 655.3, 0.9}}};
    const double methaneAmounts[] = {12.5, 25.0, 37.5, 50.0, 62.5, 75.0, 87.5};
    Component methane0{"Метан", methaneModel, {}}, methane1{"метан", 1 - methaneModel, {}},
        methane2{"МЕТАН", methaneModel, {}};
    for (int j = 0; j < 7; ++j, ++i) {
        const std::int64_t run = 301 + j;
        const double amount = methaneAmounts[j];
        methane0.levels.push_back({true, run, amount * 40.0 * (1 + Noise(i)), amount});
        // The amounts of channels 1 and 2 differ from channel 0's: a point keeps its opener's.
        methane1.levels.push_back({run != 304, run, amount * 9.5 * (1 + Noise(i + 3)), amount + 0.3});
        if (run != 305) methane2.levels.push_back({true, run, amount * 2.25 * (1 + Noise(i + 5)), amount - 0.2});
    }
    methane1.levels.push_back({true, 308, 99.0 * 9.5, 99.0});
    methane2.levels.push_back({true, 308, 99.0 * 2.2, 98.0});
    methane2.levels.push_back({true, 309, 1e-17, 50.0});
    methane1.k1 = methane2.k1 = 0.5;
    Component oxygen{"Кислород", 1, {{true, 1000, 100.0, 1.0}, {true, 1001, 210.0, 2.0}}, 0.01};
    std::vector<std::vector<Component>> channels = {{methane0, ethylene, isobutane, sulphide}, {oxygen, methane1}, {methane2}};
    // The stored coefficients are those the calibration computes, to the nearest double.
    for (Component& c : channels[0])
        c.k1 = static_cast<double>(c.name == "Метан" ? Slope(methaneModel, PooledMethane(channels))
                                                     : Slope(c.model, LevelsInUse(c)));
    return channels;
}

std::vector<Mixture> Mixtures() {
    std::vector<Mixture> mixtures;
    for (int g = 0; g < 8; ++g) {
        Mixture m{"ГСО 1060" + std::to_string(g) + "-2015, баллон " + std::to_string(17 + g), {}, {}};
        for (int r = 0; r < 3; ++r) m.runs.push_back(1000 + 10 * g + r);
        m.certified[kEthyleneName] = {kEthylene[g], kEthylene[g] * (0.006 + 0.0017 * g)};
        if (g < 7) {
            for (int r = 0; r < IsobutaneReplicates(g); ++r) m.runs.push_back(2000 + 10 * g + r);
            m.certified["Изобутан"] = {kIsobutane[g], kIsobutane[g] * (0.01 + 0.0023 * g)};
        }
        m.certified["Сероводород"] = {g == 0 ? 0.004 : 0.9, g == 0 ? 0.00012 : 0.009 * (1 + g)};
        mixtures.push_back(m);
    }
    // Methane's two mixtures serve three and five pooled points: each counts once.
    mixtures.push_back({"ПГС метан-азот № 1", {301, 302, 308}, {{"Метан", {50.0, 0.4}}}});
    mixtures.push_back({"ПГС метан-азот № 2", {303, 304, 305, 306, 307, 309}, {{"Метан", {80.0, 1.1}}}});
    return mixtures;
}

Json MixturesJson(const std::vector<Mixture>& mixtures) {
    Json list = Json::array();
    for (const Mixture& m : mixtures) {
        Json components = Json::object();
        for (const auto& [name, value] : m.certified) components[name] = {{"value", value.first}, {"U", value.second}};
        list.push_back({{"id", m.id}, {"expires", "2030-06-30"}, {"runs", m.runs}, {"components", components}});
    }
    return {{"mixtures", list}};
}

TEST(QuantifyUncertainty, AgreesWithAnIndependentComputation) {
    const std::vector<Mixture> mixtures = Mixtures();
    for (int methaneModel : {0, 1}) {
        SCOPED_TRACE("pooled methane of model " + std::to_string(methaneModel));
        const std::vector<std::vector<Component>> channels = Method(methaneModel);
        Json method = {{"channels", Json::array()}};
        for (std::size_t c = 0; c < channels.size(); ++c) {
            Json components = Json::array();
            for (const Component& component : channels[c]) components.push_back(ComponentJson(component));
            method["channels"].push_back({{"id", c}, {"components", components}});
        }

        // Peaks at each end of every component's range, beyond both, and between; methane
        // inside the pooled range with one model and above it with the other.
        struct Peak {
            std::string name;
            const Component* component;
            double area;
        };
        std::vector<Peak> peaks;
        for (const Component& c : channels[0]) {
            if (c.name == "Метан") continue;
            const std::vector<Point> points = LevelsInUse(c);
            double smallest = points[0].area, largest = points[0].area;
            for (const Point& p : points) {
                smallest = std::min(smallest, static_cast<double>(p.area));
                largest = std::max(largest, static_cast<double>(p.area));
            }
            const std::string other = c.name == "Изобутан" ? "ИЗОБУТАН" : c.name;
            for (double area : {smallest, largest, 0.37 * smallest, 1.9 * largest, std::sqrt(smallest * largest)})
                peaks.push_back({peaks.size() % 2 ? other : c.name, &c, area});
        }
        const double methaneAreas[2] = {methaneModel ? 4600.0 : 2400.0, methaneModel ? 1050.0 : 570.0};
        const auto peak = [](const std::string& name, double area) {
            Json p = Json::object();
            p["name"] = name;
            p["area"] = area;
            return p;
        };
        const auto channel = [](Json peaksOfChannel) {
            Json c = Json::object();
            c["peaks"] = std::move(peaksOfChannel);
            return c;
        };
        Json assayPeaks = Json::array();
        assayPeaks.push_back(peak("Метан", methaneAreas[0]));
        for (const Peak& p : peaks) assayPeaks.push_back(peak(p.name, p.area));
        Json assay = Json::object();
        assay["channels"] = Json::array();
        assay["channels"].push_back(channel(assayPeaks));
        assay["channels"].push_back(channel(Json::array({peak("метан", methaneAreas[1])})));
        assay["channels"].push_back(channel(Json::array({peak("Метан", 777.0)})));

        TempFolder folder;
        folder.Write("method.json", method.dump());
        folder.Write("assay.json", assay.dump());
        folder.Write("standards.json", MixturesJson(mixtures).dump());
        // The method as written, and the same after the calibration pooled its methane (the
        // pooled points then come back from the audit trail).
        const HostRun calibrated =
            RunHost({"calibrate", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("pooled.json")});
        ASSERT_EQ(calibrated.exitCode, 0) << calibrated.err;
        const std::vector<Point> pooled = PooledMethane(channels);
        ASSERT_EQ(pooled.size(), 8u) << "runs 301 to 308";
        for (const char* file : {"method.json", "pooled.json"})
            for (bool standards : {false, true}) {
                SCOPED_TRACE(std::string(file) + (standards ? ", with the mixtures" : ", without mixtures"));
                std::vector<std::string> args = {"quantify", folder.Path(file), folder.Path("assay.json"),
                                                 "--channel", "0", "--uncertainty"};
                if (standards) args.insert(args.end(), {"--standards", folder.Path("standards.json")});
                const HostRun run = RunHost(args);
                ASSERT_EQ(run.exitCode, 0) << run.err;
                const Json out = Json::parse(run.out);
                const Json& written = out["channels"][0]["peaks"];
                ASSERT_EQ(written.size(), peaks.size() + 1);
                const std::vector<Mixture>* of = standards ? &mixtures : nullptr;
                ExpectFigures(written[0],
                              Expected(methaneModel, pooled, static_cast<Real>(methaneAreas[0]) + methaneAreas[1],
                                       "Метан", of),
                              standards);
                for (std::size_t p = 0; p < peaks.size(); ++p)
                    ExpectFigures(written[p + 1],
                                  Expected(peaks[p].component->model, LevelsInUse(*peaks[p].component), peaks[p].area,
                                           peaks[p].component->name, of),
                                  standards);
            }
    }
}

}  // namespace
