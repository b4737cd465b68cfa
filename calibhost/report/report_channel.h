// The figures of every component of the reported channel, judged against the limits.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "methane_points.h"
#include "report_figures.h"
#include "report_language.h"
#include "NumberFormat.h"

namespace calibhost {

// The components of the channel as the calibration left them, in order (none if there is no
// such channel). Pooled methane is measured on `pool`'s points with the calibrated
// coefficients, also when the record that holds them lies in another channel (it then comes
// last; `pooledFromTrail`: the trail entry that gave the other channels' levels of a method
// pooled earlier); methane the calibration left alone keeps its stored coefficients and has no
// fit statistics, and methane that channel 0 holds alone no predicted amounts, deviations or
// r2 either: it is not assessed.
std::vector<ComponentFigures> MeasureChannel(const host::CalibTable& calibrated, std::int32_t channelId,
                                             const std::optional<MethanePool>& pool,
                                             std::optional<std::int32_t> pooledFromTrail = std::nullopt);

// Why the calibration left a methane component alone; empty for a recalculated component.
std::string NotRecalculatedReason(const ComponentFigures& figures, Language language);

// Marks and lists the failures of a component: methane on a channel other than 0 fails once
// with its reason, methane that channel 0 holds alone is not judged at all;
// otherwise every used level whose |deviation| exceeds the deviation limit, every group whose
// rsd exceeds the rsd limit and, with `grubbs`, every group with an outlier. A value equal to
// its limit passes; one that cannot be computed (not finite) fails. Numbers in the texts are
// written as the tables write them.
void JudgeComponent(ComponentFigures& figures, const ReportLimits& limits, Language language,
                    const CNumberFormat& format);

}  // namespace calibhost
