#include "assay_uncertainty.h"

#include <cmath>
#include <memory>
#include <unordered_map>

#include "FitPoints.h"
#include "methane_points.h"

namespace calibhost {
namespace {

struct Coefficients {
    std::int32_t model = 0;
    double k0 = 0.0, k1 = 0.0;
};

Coefficients CoefficientsOf(const host::CalibComponent& component) {
    return {component.model, component.k0, component.k1};
}

// The coefficients quantify used are those the calibration computes: the same model and k0
// (the calibration writes 0), k1 to 1e-9 relative (a method written by another program may
// differ in the last digits; a coefficient left from other levels differs by far more).
bool CalibrationGave(const Coefficients& used, const Coefficients& recalculated) {
    if (used.model != recalculated.model || used.k0 != recalculated.k0) return false;
    if (std::isnan(used.k1) && std::isnan(recalculated.k1)) return true;
    return std::fabs(used.k1 - recalculated.k1) <= 1e-9 * std::fabs(recalculated.k1);
}

// What the amounts quantified with one component rest on.
struct Basis {
    Coefficients used;          // as quantify used them
    bool pooled = false;        // pooled methane
    std::string reason;         // why no figures at all, else empty
    std::unique_ptr<PredictionUncertainty> prediction;
    std::optional<double> relativeStandard;  // with reference values, when every point has one
    std::string standardGap;                 // with reference values: why one is missing
};

// The calibration's figures of the points, and the reference values' part from the mixtures
// of the points' runs (each mixture once).
void Measure(Basis& basis, const host::CalibComponent& component, const ReferenceMixtures* standards) {
    std::vector<const host::CalibLevel*> levels;
    const std::vector<FitPoint> points = FitPoints(component, &levels);
    basis.prediction = std::make_unique<PredictionUncertainty>(component.model, component.k1, points);
    if (!standards || levels.empty()) return;
    std::vector<std::int64_t> runs;
    for (const host::CalibLevel* level : levels) runs.push_back(level->runId);
    const PointCertificates certified = standards->CertificatesOf(component.name, runs);
    if (certified.gap.empty())
        basis.relativeStandard = MeanRelativeStandardUncertainty(certified.certificates);
    else
        basis.standardGap = certified.gap;
}

PeakUncertainty Uncertainty(const Basis& basis, double area, double amount) {
    PeakUncertainty member;
    if (!basis.reason.empty()) {
        member.reason = basis.reason;
        return member;
    }
    ResultUncertainty& r = member.figures;
    r = basis.prediction->At(area, amount, basis.relativeStandard);
    const int n = basis.prediction->Fit().n;
    if (n < 2) {
        member.reason = std::string(basis.pooled ? "fewer than 2 pooled points (" : "fewer than 2 calibration points (") +
                        std::to_string(n) + ")";
    } else if (!basis.standardGap.empty()) {
        member.reason = basis.standardGap;
        r.u = r.U = r.low = r.high = std::nullopt;
    } else if (!std::isfinite(*r.U) || !std::isfinite(*r.low) || !std::isfinite(*r.high)) {
        member.reason = "the figures are not finite numbers (an area or an amount of the calibration or the peak is not)";
    }
    return member;
}

bool WasMeasured(const host::AssayPeak& peak) {
    return peak.valueA != 0.0 || peak.area != 0.0 || peak.valueB != 0.0;
}

const host::AssayPeak* FirstMethanePeak(const host::AssayChannel& channel) {
    for (const host::AssayPeak& peak : channel.peaks)
        if (host::IsMethane(peak.name)) return &peak;
    return nullptr;
}

// The one methane component the table keeps once the calibration pooled methane.
const host::CalibComponent* PooledMethane(const host::CalibTable& table) {
    for (const host::CalibChannel& channel : table.channels)
        for (const host::CalibComponent& component : channel.components)
            if (host::IsMethane(component)) return &component;
    return nullptr;
}

}  // namespace

AssayUncertainties MeasureAssayUncertainties(host::CalibTable& table, const host::AssayResult& assay,
                                             std::uint32_t channelIndex, const ReferenceMixtures* standards,
                                             const CalibrateCallback& calibrate) {
    AssayUncertainties members(assay.channels.size());
    for (std::size_t c = 0; c < assay.channels.size(); ++c) members[c].resize(assay.channels[c].peaks.size());
    const auto channelId = static_cast<std::int32_t>(channelIndex);
    host::CalibChannel* channel = host::FindChannel(table, channelId);
    if (!channel || channelIndex >= assay.channels.size()) return members;

    // The components the peaks were quantified with, by position in the channel; each
    // non-methane one also by its place among them (the calibration erases methane only).
    std::vector<std::unique_ptr<Basis>> bases(channel->components.size());
    std::vector<std::size_t> placeAmongOthers(channel->components.size());
    for (std::size_t i = 0, others = 0; i < channel->components.size(); ++i)
        if (!host::IsMethane(channel->components[i])) placeAmongOthers[i] = others++;
    std::unordered_map<std::wstring, std::ptrdiff_t> componentOfName;  // -1: none
    const auto componentOf = [&](const host::HostWString& name) {
        const std::wstring key(name.c_str(), name.size());
        auto found = componentOfName.find(key);
        if (found == componentOfName.end()) {
            const host::CalibComponent* component = host::FindComponent(*channel, name.c_str());
            found = componentOfName.emplace(key, component ? component - channel->components.begin() : -1).first;
        }
        return found->second;
    };

    struct Quantified {
        std::size_t channel, peak;
        const Basis* basis;
        double area, amount;
    };
    std::vector<Quantified> quantified;
    const host::AssayChannel& peaks = assay.channels[channelIndex];
    for (std::size_t p = 0; p < peaks.peaks.size(); ++p) {
        const host::AssayPeak& peak = peaks.peaks[p];
        if (host::IsMethane(peak.name) || !WasMeasured(peak)) continue;
        const std::ptrdiff_t index = componentOf(peak.name);
        if (index < 0) continue;
        std::unique_ptr<Basis>& basis = bases[static_cast<std::size_t>(index)];
        if (!basis) {
            basis = std::make_unique<Basis>();
            const host::CalibComponent& component = channel->components[static_cast<std::size_t>(index)];
            basis->used = CoefficientsOf(component);
            Measure(*basis, component, standards);
        }
        quantified.push_back({channelIndex, p, basis.get(), peak.area, peak.amount});
    }

    // Methane: channel 0's first methane peak, from the areas of both result channels.
    Basis methane;
    const host::AssayPeak* methane0 = nullptr;
    const host::AssayPeak* methane1 = nullptr;
    std::optional<MethanePool> pool;
    if (channelIndex == 0 && assay.channels.size() >= 2) {
        methane0 = FirstMethanePeak(assay.channels[0]);
        methane1 = FirstMethanePeak(assay.channels[1]);
    }
    const std::ptrdiff_t methaneIndex = methane0 && methane1 ? componentOf(methane0->name) : -1;
    if (methaneIndex >= 0) {
        const host::CalibComponent& component = channel->components[static_cast<std::size_t>(methaneIndex)];
        methane.used = CoefficientsOf(component);
        pool = PoolMethane(table, 0);
        if (pool) {
            methane.pooled = true;
            host::CalibComponent points = pool->points;
            points.name = component.name;
            points.model = component.model;
            points.k0 = component.k0;
            points.k1 = component.k1;
            Measure(methane, points, standards);
        } else {
            methane.reason = "methane left alone: the table holds one methane component and its audit trail shows no "
                             "pooling that removed others, so its coefficients are those stored in the file, which "
                             "the calibration does not compute from its levels";
        }
        const std::size_t peak0 = static_cast<std::size_t>(methane0 - assay.channels[0].peaks.begin());
        quantified.push_back({0, peak0, &methane, methane0->area + methane1->area, methane0->amount});
    }
    if (quantified.empty()) return members;

    // Recalculate the channel and compare: the points are measured, the pooled points built.
    const std::int32_t recalculated = calibrate(&table, channelId);
    const std::string calibrateFirst = "calibrate channel " + std::to_string(channelIndex) + " first";
    std::vector<Coefficients> others;
    for (const host::CalibComponent& component : channel->components)
        if (!host::IsMethane(component)) others.push_back(CoefficientsOf(component));
    for (std::size_t i = 0; i < bases.size(); ++i) {
        Basis* basis = bases[i].get();
        if (!basis) continue;
        if (recalculated != 0)
            basis->reason = "the calibration of the channel returned " + std::to_string(recalculated);
        else if (!CalibrationGave(basis->used, others[placeAmongOthers[i]]))
            basis->reason = "the coefficients are not those the calibration computes from the levels in use (" +
                            calibrateFirst + ")";
    }
    if (methane.pooled) {
        const host::CalibComponent* kept = PooledMethane(table);
        if (recalculated != 0)
            methane.reason = "the calibration of the channel returned " + std::to_string(recalculated);
        else if (!kept || !CalibrationGave(methane.used, CoefficientsOf(*kept)))
            methane.reason = "the coefficients are not those the calibration computes from the pooled points (" +
                             calibrateFirst + ")";
    }

    for (const Quantified& q : quantified) members[q.channel][q.peak] = Uncertainty(*q.basis, q.area, q.amount);
    return members;
}

}  // namespace calibhost
