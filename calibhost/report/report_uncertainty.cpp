#include "report_uncertainty.h"

#include <algorithm>
#include <cmath>

#include "report_texts.h"
#include "text.h"

namespace calibhost {

void ComponentUncertainty::Band(const float* areas, int count, float* low, float* high) const {
    PredictionBand(*prediction, k1, k0, relativeStandard, areas, count, low, high);
}

std::string ComponentUncertainty::Reason(Language language) const {
    switch (gap) {
    case UncertaintyGap::kNone: return std::string();
    case UncertaintyGap::kNotRecalculated: return Fill(language, text::kNoUncertaintyMethane);
    case UncertaintyGap::kFewPoints:
        return Fill(language, text::kNoUncertaintyFewPoints, {std::to_string(prediction ? prediction->Fit().n : 0)});
    case UncertaintyGap::kNoCertificate:
        if (!gapMixture) return Fill(language, text::kNoUncertaintyNoMixture, {std::to_string(gapRun)});
        return Fill(language, text::kNoUncertaintyNoValue, {std::to_string(gapRun), WideToUtf8(gapMixture->id)});
    case UncertaintyGap::kNotFinite: return Fill(language, text::kNoUncertaintyNotFinite);
    }
    return std::string();
}

ComponentUncertainty MeasureUncertainty(const host::CalibComponent& component, const std::vector<FitPoint>& points,
                                        const std::vector<const host::CalibLevel*>& levels,
                                        const ReferenceMixtures* standards) {
    ComponentUncertainty u;
    u.k1 = component.k1;
    u.k0 = component.k0;
    u.standards = standards != nullptr;
    u.prediction.emplace(component.model, component.k1, points);
    if (points.size() < 2) {
        u.gap = UncertaintyGap::kFewPoints;
        return u;
    }
    if (standards) {
        std::vector<std::int64_t> runs;
        for (const host::CalibLevel* level : levels) runs.push_back(level->runId);
        const PointCertificates certified = standards->CertificatesOf(component.name.GetString(), runs);
        if (certified.gap.empty()) {
            u.relativeStandard = MeanRelativeStandardUncertainty(certified.certificates);
            u.mixtures = certified.mixtures.size();
        } else {
            u.gap = UncertaintyGap::kNoCertificate;
            u.gapRun = certified.gapRun;
            u.gapMixture = certified.gapMixture;
        }
    }
    double smallest = points.front().amount, largest = smallest, sum = 0.0;
    for (const FitPoint& point : points) {
        smallest = std::min(smallest, point.amount);
        largest = std::max(largest, point.amount);
        sum += point.amount;
    }
    const std::pair<RangePlace, double> places[] = {{RangePlace::kSmallest, smallest},
                                                    {RangePlace::kMean, sum / static_cast<double>(points.size())},
                                                    {RangePlace::kLargest, largest}};
    bool finite = true;
    for (const auto& place : places) {
        UncertaintyAt at;
        at.place = place.first;
        at.amount = place.second;
        at.area = (at.amount - u.k0) / u.k1;
        at.figures = u.prediction->At(at.area, at.amount, u.relativeStandard);
        if (u.gap == UncertaintyGap::kNoCertificate) at.figures.u = at.figures.U = at.figures.low = at.figures.high = {};
        if (at.figures.U) at.relative = *at.figures.U / std::fabs(at.amount) * 100.0;
        finite = finite && std::isfinite(at.amount) && std::isfinite(at.area) && std::isfinite(*at.figures.ucal) &&
                 (!at.relative || std::isfinite(*at.relative));
        u.points.push_back(at);
    }
    if (!finite && u.gap == UncertaintyGap::kNone) u.gap = UncertaintyGap::kNotFinite;
    return u;
}

}  // namespace calibhost
