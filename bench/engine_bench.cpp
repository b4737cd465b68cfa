#include "engine_bench.h"

#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "engine.h"

namespace bench {

namespace {

constexpr int kRounds = 31;

host::CalibLevel RunLevel(int run, int component) {
    host::CalibLevel level;
    level.used = run % 10 != 9 ? 1 : 0;
    level.runId = 1000 + run;
    level.time = 0.5 + component * 0.01;
    level.height = 10.0 + run;
    level.area = 100.0 + 13.0 * run + component;
    level.amount = 0.5 + 0.25 * run;
    level.hostValue = 100.0;
    level.assayPath.Format(L"C:\\Tessara\\Calibration\\run-%04d.chr", run);
    return level;
}

host::CalibComponent MakeComponent(const wchar_t* name, std::int32_t model, int levels, int index) {
    host::CalibComponent component;
    component.name = name;
    component.model = model;
    component.levels.reserve(static_cast<std::size_t>(levels));
    for (int run = 0; run < levels; ++run) component.levels.push_back(RunLevel(run, index));
    return component;
}

// One channel (id 0) of components named "Компонент N" with the given models in turn.
host::CalibTable ComponentTable(int components, int levels, std::vector<std::int32_t> models) {
    host::CalibChannel channel;
    channel.components.reserve(static_cast<std::size_t>(components));
    for (int i = 0; i < components; ++i) {
        CString name;
        name.Format(L"Компонент %d", i + 1);
        channel.components.push_back(MakeComponent(name, models[i % models.size()], levels, i));
    }
    host::CalibTable table;
    table.channels.push_back(std::move(channel));
    return table;
}

// What any pass over the levels must do at least: read used, area and amount of each.
double ReadLevels(const host::CalibTable& table) {
    double used = 0.0, area = 0.0, amount = 0.0;
    for (const host::CalibChannel& channel : table.channels)
        for (const host::CalibComponent& component : channel.components)
            for (const host::CalibLevel& level : component.levels) {
                used += level.used;
                area += level.area;
                amount += level.amount;
            }
    return used + area + amount;
}

constexpr int kComponents = 1000;
constexpr int kLevels = 100;

struct PerLevel {
    double calibrate;  // seconds per level
    double reference;
};

PerLevel MeasureCalibratePerLevel(std::vector<std::int32_t> models) {
    host::CalibTable table = ComponentTable(kComponents, kLevels, models);
    const double levels = static_cast<double>(kComponents) * kLevels;
    const std::vector<double> medians = InterleavedMedians(
        {[&] { Calibrate(&table, 0); }, [&] { Consume(ReadLevels(table)); }}, kRounds);
    return {medians[0] / levels, medians[1] / levels};
}

// The channel of benchmark 1 holds both models in turn, measured once per run and shared by
// the benchmarks that compare with it.
const PerLevel& CalibrateMixedModels() {
    static const PerLevel measured = MeasureCalibratePerLevel({0, 1});
    return measured;
}

const PerLevel& CalibrateModelZero() {
    static const PerLevel measured = MeasureCalibratePerLevel({0});
    return measured;
}

}  // namespace

void CalibratePerLevel() {
    const PerLevel& mixed = CalibrateMixedModels();
    const double levels = static_cast<double>(kComponents) * kLevels;
    PrintMedian("calibrate-per-level Calibrate, models 0 and 1 in turn", mixed.calibrate * levels, levels, "level");
    PrintMedian("calibrate-per-level reference loop", mixed.reference * levels, levels, "level");
    // Model 0 sums a quotient per level; model 1 checks each square and sums x^2 and x * y.
    const PerLevel& zero = CalibrateModelZero();
    const PerLevel one = MeasureCalibratePerLevel({1});
    std::printf("median calibrate-per-level model 0 only %.2f ns per level, %.2f times the reference loop\n",
                zero.calibrate * 1e9, zero.calibrate / zero.reference);
    std::printf("median calibrate-per-level model 1 only %.2f ns per level, %.2f times the reference loop\n",
                one.calibrate * 1e9, one.calibrate / one.reference);
    PrintRatio("calibrate-per-level", mixed.calibrate / mixed.reference, 2.0);
}

void QuantifyScaling() {
    constexpr int kPeaks = 500;
    double perPeak[2];
    const int componentCounts[2] = {500, 5};
    for (int k = 0; k < 2; ++k) {
        host::CalibTable table = ComponentTable(componentCounts[k], 3, {0, 1});
        Calibrate(&table, 0);
        host::AssayChannel channel;
        for (int i = 0; i < kPeaks; ++i) {
            host::AssayPeak peak;
            CString name;
            name.Format(L"КОМПОНЕНТ %d", i % componentCounts[k] + 1);  // found ignoring case
            peak.name = host::HostWString(name);
            peak.valueA = 1.0;
            peak.area = 10.0 + i;
            peak.valueB = 1.0;
            channel.peaks.push_back(std::move(peak));
        }
        host::AssayResult result;
        result.channels.push_back(std::move(channel));
        perPeak[k] = InterleavedMedians({[&] { Quantify(&result, &table, 0); }}, kRounds)[0] / kPeaks;
        std::printf("median quantify-scaling %d peaks against %d components: %.1f us, %.2f ns per peak\n", kPeaks,
                    componentCounts[k], perPeak[k] * kPeaks * 1e6, perPeak[k] * 1e9);
    }
    PrintRatio("quantify-scaling", perPeak[0] / perPeak[1], 2.0);
}

// The pooling of methane over 8 channels of 100 levels each, against what no pooling can
// avoid: calibrating the same levels (the same components under another name, each channel
// on its own) and releasing the seven erased records, levels and path strings, through the
// same host allocator (the same erasures from copies of the table). The pooling erases, so
// it needs a fresh copy of the table for each call; each round times all three, each on a
// fresh copy made before the clock starts, so that all three find their records as far
// from the cache as the others do.
void MethanePooling() {
    constexpr int kChannels = 8;
    constexpr double kPooledLevels = kChannels * kLevels;
    host::CalibTable table, renamed;
    for (int id = 0; id < kChannels; ++id) {
        host::CalibChannel channel;
        channel.id = id;
        channel.components.push_back(MakeComponent(L"Метан", 0, kLevels, id));
        table.channels.push_back(channel);
        channel.components[0].name = L"Этан";
        renamed.channels.push_back(std::move(channel));
    }
    std::vector<host::CalibTable> pooled(kRounds + 1, table), calibrated(kRounds + 1, renamed),
        released(kRounds + 1, table);
    std::vector<double> pooling, calibrating, releasing;
    for (int round = 0; round <= kRounds; ++round) {
        pooling.push_back(TimeOnce([&] { Calibrate(&pooled[round], 0); }));
        calibrating.push_back(TimeOnce([&] {
            for (int id = 0; id < kChannels; ++id) Calibrate(&calibrated[round], id);
        }));
        releasing.push_back(TimeOnce([&] {
            for (int i = kChannels; i-- > 1;) {
                host::HostVector<host::CalibComponent>& components = released[round].channels[i].components;
                components.erase(components.begin());
            }
        }));
    }
    for (std::vector<double>* samples : {&pooling, &calibrating, &releasing})
        samples->erase(samples->begin());  // warm-up
    const double pool = Median(pooling), calibrate = Median(calibrating), release = Median(releasing);
    PrintMedian("methane-pooling Calibrate of channel 0", pool, kPooledLevels, "level");
    PrintMedian("methane-pooling calibrating the same levels", calibrate, kPooledLevels, "level");
    PrintMedian("methane-pooling releasing the erased records", release, kPooledLevels, "level");
    PrintRatio("methane-pooling", pool / (calibrate + release), 1.5);
}

}  // namespace bench

namespace {
const bench::Registration kCalibratePerLevel{"calibrate-per-level", bench::CalibratePerLevel};
const bench::Registration kQuantifyScaling{"quantify-scaling", bench::QuantifyScaling};
const bench::Registration kMethanePooling{"methane-pooling", bench::MethanePooling};
}  // namespace
