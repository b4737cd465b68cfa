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
// last); methane the calibration left alone keeps its stored coefficients and has no fit
// statistics.
std::vector<ComponentFigures> MeasureChannel(const host::CalibTable& calibrated, std::int32_t channelId,
                                             const std::optional<MethanePool>& pool);

// Why the calibration left a methane component alone; empty for a recalculated component.
std::string NotRecalculatedReason(const ComponentFigures& figures, Language language);

// Marks and lists the failures of a component: methane left alone fails once with its reason;
// otherwise every used level whose |deviation| exceeds the deviation limit, every group whose
// rsd exceeds the rsd limit and, with `grubbs`, every group with an outlier. A value equal to
// its limit passes; one that cannot be computed (not finite) fails. Numbers in the texts are
// written as the tables write them.
void JudgeComponent(ComponentFigures& figures, const ReportLimits& limits, Language language,
                    const CNumberFormat& format);

}  // namespace calibhost
