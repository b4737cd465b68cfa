// The figures of the calibration report: how well each component's levels fit its model, the
// spread of its replicate injections and the adequacy of a straight line, computed from the
// records as the plug-in's calibration left them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AmountGroups.h"
#include "CalibrationAdequacy.h"
#include "FitStatistics.h"
#include "ModelCurve.h"
#include "Replicates.h"
#include "methane_points.h"
#include "records.h"
#include "report_uncertainty.h"
#include "standards_file.h"

namespace calibhost {

// The criteria a calibration is judged by; one left out is not applied.
struct ReportLimits {
    std::optional<double> maxDeviation;     // percent, |deviation| of every injection in use
    std::optional<double> maxRsd;           // percent, the dialog's RSD of the mean of every level
    std::optional<double> maxInjectionRsd;  // percent, the RSD of single injections of every level
    bool grubbs = false;                    // a level with an outlier by Grubbs' test at 1 % fails
    bool adequacy = false;                  // the intercept test (p < 0.05), Mandel's test and the
                                            // lack of fit (p < 0.01) fail
    // --standards: an injection in use whose run a reference mixture lists fails when the
    // mixture has expired on this day (the report's; a mixture holds to the end of its last
    // day) or when its amount is not the mixture's certified value of the component (to 1e-9
    // relative).
    std::optional<CalendarDate> standardsDay;
    // The criteria that judge the fit of the coefficients to the levels.
    bool OfTheFit() const { return maxDeviation || maxRsd || maxInjectionRsd || grubbs || adequacy; }
    bool Any() const { return OfTheFit() || standardsDay.has_value(); }
};

// What the values are measured in, as given on the command line; none where not given.
struct ReportUnits {
    std::optional<std::string> amount, area;
};

// One injection (a level of the records).
struct LevelFigures {
    int index = 0;  // 1-based, as the dialog's table numbers the rows
    bool used = false;
    double time = 0.0, height = 0.0, area = 0.0, amount = 0.0;
    std::int64_t runId = 0;
    std::wstring assayPath;            // the run's data file
    std::vector<double> channelAreas;  // pooled methane: each pooled component's area, 0 where absent
    std::optional<double> predicted;   // PredictedAmount; none where the component is not assessed
    std::optional<double> deviation;   // LevelDeviation: none out of use or for amount 0
    // Out of use: what the deviation would be in use (the residual chart shows the injections
    // left out); none for amount 0.
    std::optional<double> shownDeviation;
    // Out of use: the audit-trail entry (its index in the trail) that switched it out, when the
    // trail knows (FindSwitchedOut).
    std::optional<std::size_t> switchedOutBy;
    bool failed = false;               // beyond the deviation limit
    // With reference mixtures: the mixture the run was made with (none when no mixture lists
    // it), its certified value of the component (none when it gives none), and whether the
    // level fails by them (expired, or an amount that is not the certified value).
    const GasMixture* mixture = nullptr;
    const MixtureComponent* certified = nullptr;
    bool mixtureFailed = false;
};

// The injections in use of one amount (a calibration level), as the dialog's statistics text
// groups them, with the figures of their replicate areas.
struct GroupFigures : AmountGroup {
    ReplicateFigures replicates;  // MeasureReplicates of the areas: exact mean, s, RSDs, Grubbs
    // The index in the component's levels of Grubbs' suspect, when there is one.
    std::optional<std::size_t> SuspectLevel() const {
        const std::optional<GrubbsFigures>& g = replicates.grubbs;
        if (!g || !g->suspect || *g->suspect >= levels.size()) return std::nullopt;
        return levels[*g->suspect];
    }
    std::optional<OutlierVerdict> GrubbsVerdict() const {
        return replicates.grubbs ? replicates.grubbs->verdict : std::nullopt;
    }
    bool failed = false;  // beyond an RSD limit, or an outlier under --grubbs
};

struct ComponentFigures {
    std::wstring name;
    std::int32_t model = 0;
    double k0 = 0.0, k1 = 0.0;
    std::vector<LevelFigures> levels;
    std::optional<double> r2;  // uncentred: 1 − Σ(amount − predicted)² / Σ amount²
    std::vector<GroupFigures> groups;
    // Cochran's test over the groups of one amount (those of a number), when it applies;
    // `cochranGroups` the index in `groups` of each group it took, in order.
    std::optional<CochranFigures> cochran;
    std::vector<std::size_t> cochranGroups;
    AdequacyFigures adequacy;  // of the points the fit used
    FitFigures fit;
    ComponentUncertainty uncertainty;  // of a single measurement quantified with the component
    // The judgement: how many checks the criteria made, and the failures they found.
    int checks = 0;
    std::vector<std::string> failures;
    bool adequacyFailed = false;
    // What the calibration chart shows: the dialog's model curve and its points of the levels.
    float curveX[kCurvePoints] = {}, curveY[kCurvePoints] = {};
    // The same curve evenly in the logarithm of the area, for logarithmic axes.
    float logCurveX[kCurvePoints] = {}, logCurveY[kCurvePoints] = {};
    std::vector<float> pointsX, pointsY;
    // Methane: where each methane component the calibration pooled into this one came from
    // (its levels are then the pooled points; the first source is the record that holds the
    // pooled coefficients), or why the calibration left its coefficients alone.
    std::vector<PooledSource> pooledSources;
    bool storedElsewhere = false;  // the record that holds them lies in another channel
    // Methane pooled earlier: the seq of the audit-trail entry whose removed methane components
    // gave the other channels' injections.
    std::optional<std::int32_t> pooledFromTrail;
    MethaneStanding methane = MethaneStanding::kNotMethane;
    bool Recalculated() const {
        return methane != MethaneStanding::kAlone && methane != MethaneStanding::kOtherChannel;
    }
    // Methane that channel 0 holds alone is not judged: its stored coefficients belong to the
    // sum of the areas of a pooling whose other injections are not at hand.
    bool Judged() const { return methane != MethaneStanding::kAlone; }
    // False when a check failed; none when no criterion made a check (not assessed); else true.
    std::optional<bool> Verdict() const {
        if (!failures.empty()) return false;
        if (checks == 0) return std::nullopt;
        return true;
    }
};

// The figures of one component: its levels with predicted amounts and deviations, r2, the
// groups with their replicate figures, Cochran's test, the adequacy, the fit statistics, the
// uncertainty of a single measurement and the chart's data (no criteria applied yet); with
// `standards` each level's mixture and certified value, and their part of the uncertainty.
ComponentFigures MeasureComponent(const host::CalibComponent& component, const ReferenceMixtures* standards = nullptr);

}  // namespace calibhost
