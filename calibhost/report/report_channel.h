// The figures of every component of the reported channel.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "methane_points.h"
#include "report_figures.h"
#include "report_language.h"

namespace calibhost {

// The components of the channel as the calibration left them, in order (none if there is no
// such channel). Pooled methane is measured on `pool`'s points with the calibrated
// coefficients, also when the record that holds them lies in another channel (it then comes
// last; `pooledFromTrail`: the trail entry that gave the other channels' injections of a method
// pooled earlier); methane the calibration left alone keeps its stored coefficients and has no
// fit statistics and no uncertainty, and methane that channel 0 holds alone no predicted
// amounts, deviations, r2 or adequacy either: it is not judged. With `standards`, each level's
// reference mixture and its part of the uncertainty.
std::vector<ComponentFigures> MeasureChannel(const host::CalibTable& calibrated, std::int32_t channelId,
                                             const std::optional<MethanePool>& pool,
                                             std::optional<std::int32_t> pooledFromTrail = std::nullopt,
                                             const ReferenceMixtures* standards = nullptr);

// Why the calibration left a methane component alone; empty for a recalculated component.
std::string NotRecalculatedReason(const ComponentFigures& figures, Language language);

}  // namespace calibhost
