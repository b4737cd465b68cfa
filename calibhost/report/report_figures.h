// The figures of the calibration report: how well each component's levels fit its model,
// computed from the records as the plug-in's calibration left them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AmountGroups.h"
#include "FitStatistics.h"
#include "Replicates.h"
#include "ModelCurve.h"
#include "methane_points.h"
#include "records.h"

namespace calibhost {

// Limits a calibration must keep; a limit left out is not checked.
struct ReportLimits {
    std::optional<double> maxDeviation;  // percent, per used level
    std::optional<double> maxRsd;        // percent, per statistics group
    bool grubbs = false;                 // a group with an outlier by Grubbs' test fails
};

struct LevelFigures {
    int index = 0;  // 1-based, as the dialog's table numbers the rows
    bool used = false;
    double time = 0.0, height = 0.0, area = 0.0, amount = 0.0;
    std::int64_t runId = 0;
    std::wstring assayPath;            // the run's data file
    std::vector<double> channelAreas;  // pooled methane: each pooled component's area, 0 where absent
    double predicted = 0.0;            // PredictedAmount
    std::optional<double> deviation;   // LevelDeviation
    bool failed = false;               // beyond the deviation limit
};

// Used levels of one amount, as the dialog's statistics text groups them.
struct GroupFigures : AmountGroup {
    std::optional<GrubbsFigures> grubbs;  // groups of 3 levels or more
    // The report calls the group's suspect an outlier above the critical value at 5 %.
    bool GrubbsOutlier() const { return grubbs && grubbs->verdict && *grubbs->verdict != OutlierVerdict::kCorrect; }
    bool failed = false;                  // beyond the rsd limit, or an outlier under --grubbs
};

struct ComponentFigures {
    std::wstring name;
    std::int32_t model = 0;
    double k0 = 0.0, k1 = 0.0;
    std::vector<LevelFigures> levels;
    std::optional<double> r2;  // uncentred: 1 − Σ(amount − predicted)² / Σ amount²
    std::vector<GroupFigures> groups;
    FitFigures fit;
    std::vector<std::string> failures;
    // What the calibration chart shows: the dialog's model curve and its points of the levels.
    float curveX[kCurvePoints] = {}, curveY[kCurvePoints] = {};
    std::vector<float> pointsX, pointsY;
    // Methane: where each methane component the calibration pooled into this one came from
    // (its levels are then the pooled points; the first source is the record that holds the
    // pooled coefficients), or why the calibration left its coefficients alone.
    std::vector<PooledSource> pooledSources;
    bool storedElsewhere = false;  // the record that holds them lies in another channel
    MethaneStanding methane = MethaneStanding::kNotMethane;
    bool Recalculated() const {
        return methane != MethaneStanding::kAlone && methane != MethaneStanding::kOtherChannel;
    }
    bool Pass() const { return failures.empty(); }
};

// The figures of one component: its levels with predicted amounts and deviations, r2, the
// groups with Grubbs' test, the fit statistics and the chart's data (no limits checked yet).
ComponentFigures MeasureComponent(const host::CalibComponent& component);

}  // namespace calibhost
