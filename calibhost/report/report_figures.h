// The figures of the calibration report: how well each component's levels fit its model,
// computed from the records as the plug-in's calibration left them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AmountGroups.h"
#include "ModelCurve.h"
#include "records.h"

namespace calibhost {

// Limits a calibration must keep; a limit left out is not checked.
struct ReportLimits {
    std::optional<double> maxDeviation;  // percent, per used level
    std::optional<double> maxRsd;        // percent, per statistics group
};

struct LevelFigures {
    int index = 0;  // 1-based, as the dialog's table numbers the rows
    bool used = false;
    double time = 0.0, height = 0.0, area = 0.0, amount = 0.0;
    double predicted = 0.0;           // PredictedAmount
    std::optional<double> deviation;  // LevelDeviation
    bool failed = false;              // beyond the deviation limit
};

// Used levels of one amount, as the dialog's statistics text groups them.
struct GroupFigures : AmountGroup {
    bool failed = false;  // beyond the rsd limit
};

struct ComponentFigures {
    std::wstring name;
    std::int32_t model = 0;
    double k0 = 0.0, k1 = 0.0;
    std::vector<LevelFigures> levels;
    std::optional<double> r2;  // uncentred: 1 − Σ(amount − predicted)² / Σ amount²
    std::vector<GroupFigures> groups;
    std::vector<std::string> failures;
    // What the calibration chart shows: the dialog's model curve and its points of the levels.
    float curveX[kCurvePoints] = {}, curveY[kCurvePoints] = {};
    std::vector<float> pointsX, pointsY;
    // Methane whose coefficients the calibration fitted to the methane of all channels, summed
    // per run: its levels' deviations here rest on this channel's areas alone.
    bool pooledMethane = false;
    bool Pass() const { return failures.empty(); }
};

// The figures of one component, with its failures against the limits: every used level whose
// |deviation| exceeds the deviation limit, every group whose rsd exceeds the rsd limit. A value
// that cannot be computed (not finite) fails a limit that applies to it.
ComponentFigures MeasureComponent(const host::CalibComponent& component, const ReportLimits& limits);

// The figures of every component of the channel, in order; empty if there is no such channel.
// `pooled`: the calibration pooled the methane of all channels (the table held more than one
// methane component and channel 0 was calibrated).
std::vector<ComponentFigures> MeasureChannel(const host::CalibTable& table, std::int32_t channelId,
                                             const ReportLimits& limits, bool pooled);
// Whether calibrating the channel pools methane: channel 0, and more than one methane
// component in the whole table.
bool PoolsMethane(const host::CalibTable& table, std::int32_t channelId);

}  // namespace calibhost
