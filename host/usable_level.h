// Which levels a calculation takes: the per-component calibration and everything that shows
// its figures test for exact zeros, the methane pooling for values below the double epsilon.
#pragma once
#include <cfloat>
#include <cmath>

#include "records.h"

namespace host {

// A level takes part in a component's calibration when it is in use and both its area and
// its amount are non-zero (exact comparisons).
inline bool IsUsableLevel(const CalibLevel& level) noexcept {
    return level.used != 0 && level.area != 0.0 && level.amount != 0.0;
}

// A level takes part in the methane pooling when it is in use and neither its area nor its
// amount is below DBL_EPSILON in size: a looser test than the exact zeros above.
inline bool IsPoolableLevel(const CalibLevel& level) noexcept {
    return level.used != 0 && std::fabs(level.area) >= DBL_EPSILON && std::fabs(level.amount) >= DBL_EPSILON;
}

}  // namespace host
