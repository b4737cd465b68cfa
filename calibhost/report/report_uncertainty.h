// The uncertainty of a single measurement quantified with a component, as the report states
// it: at the smallest, the mean and the largest amount of the calibration's points, and as
// the band that the calibration chart draws along the model line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FitStatistics.h"
#include "ResultUncertainty.h"
#include "records.h"
#include "report_language.h"
#include "standards_file.h"

namespace calibhost {

// Why figures are missing.
enum class UncertaintyGap {
    kNone,
    kNotRecalculated,  // methane the calibration leaves alone: its coefficients are not its points'
    kFewPoints,        // fewer than 2 points fitted
    kNoCertificate,    // with reference mixtures: a point's run has no certified value of the component
    kNotFinite,        // an area or an amount is not a finite number
};

// Where in the calibration range an amount lies.
enum class RangePlace { kSmallest, kMean, kLargest };

struct UncertaintyAt {
    RangePlace place = RangePlace::kSmallest;
    double amount = 0.0;              // the quantified amount
    double area = 0.0;                // the area the model gives it: (amount - k0) / k1
    ResultUncertainty figures;        // ucal, ustd, u, U, k, dof at that area
    std::optional<double> relative;   // U / |amount|, percent
};

struct ComponentUncertainty {
    std::optional<PredictionUncertainty> prediction;  // of the points fitted
    double k1 = 0.0, k0 = 0.0;
    bool standards = false;                  // reference mixtures were given
    std::optional<double> relativeStandard;  // their part: the mean U / 2 / value of the points' mixtures
    std::size_t mixtures = 0;                // how many mixtures the points' runs were made with
    std::vector<UncertaintyAt> points;       // at the smallest, the mean and the largest amount
    UncertaintyGap gap = UncertaintyGap::kNone;
    // kNoCertificate: the first run without a certified value, and its mixture when it has one.
    std::int64_t gapRun = 0;
    const GasMixture* gapMixture = nullptr;

    // The band is drawn when every figure is known.
    bool HasBand() const { return gap == UncertaintyGap::kNone && prediction.has_value(); }
    // amount -+ U at each area (PredictionBand).
    void Band(const float* areas, int count, float* low, float* high) const;
    // Why figures are missing, as a plain text of the language; empty when none is.
    std::string Reason(Language language) const;
};

// The uncertainty of the component's amounts from its points fitted (FitPoints, with the level
// of each point); with `standards` the certified values' part from the mixtures of the points'
// runs, each mixture once. Without a certified value for every point, u, U and the band are
// missing (a part is not stated as the whole).
ComponentUncertainty MeasureUncertainty(const host::CalibComponent& component, const std::vector<FitPoint>& points,
                                        const std::vector<const host::CalibLevel*>& levels,
                                        const ReferenceMixtures* standards);

}  // namespace calibhost
