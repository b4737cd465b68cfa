// The uncertainty of every amount the plug-in's quantify gave the peaks of one result channel.
#pragma once
#include <cstdint>
#include <functional>

#include "records.h"
#include "records_json.h"
#include "standards_file.h"

namespace calibhost {

// The plug-in's calibrate callback.
using CalibrateCallback = std::function<std::int32_t(host::CalibTable*, std::int32_t)>;

// Called after quantify returned 0 for `channelIndex`, on the records it used. A peak gets
// the member when quantify gave it an amount from a component's coefficients: a peak of the
// channel that is not methane, was measured (valueA, area or valueB not 0) and has a
// component of its name; with channel 0, the first methane peak of result channel 0 when
// result channel 1 has one too and calibration channel 0 a component of its name, its area
// being the sum of both peaks' areas.
//
// The figures come from the component's fit points (FitPoints); for methane pooled by the
// calibration (channel 0, more than one methane component in the table) from the pooled
// points the report rebuilds (PoolMethane; for methane pooled earlier, the caller first puts
// back from the audit trail what the pooling removed, RestorePooledMethane). They are given only where the coefficients
// quantify used are those the calibration computes from these points: `calibrate`
// recalculates the channel in `table`, which is changed by it (the table is not written),
// and k1 must agree to 1e-9 relative, model and k0 exactly. With `standards`, the certified
// values' part comes from the mixtures of the points' runs, each mixture counted once.
// Where a figure is missing the member says why: methane the calibration leaves alone,
// coefficients the calibration did not compute from these points, fewer than 2 points, a
// point whose run has no certified value of the component, figures that are not finite.
AssayUncertainties MeasureAssayUncertainties(host::CalibTable& table, const host::AssayResult& assay,
                                             std::uint32_t channelIndex, const ReferenceMixtures* standards,
                                             const CalibrateCallback& calibrate);

}  // namespace calibhost
