// Methane that a calibration of channel 0 pooled earlier: the pooling erased the methane
// components of the other channels, and the audit trail keeps them whole.
#pragma once
#include <cstddef>
#include <optional>

#include "audit_trail.h"
#include "records.h"

namespace calibhost {

// When the table holds a single methane component (as a pooling leaves it), puts back the
// methane components that the latest entry removing any removed, each at the end of its
// channel (a channel no longer there is added at the end), so that the table pools again as
// it did before. Only entries the verdict vouches for count: those before the first that does
// not hold (all of them when only the records were changed outside the trail). Returns the
// index of the entry used, or none, with the table unchanged.
std::optional<std::size_t> RestorePooledMethane(host::CalibTable& table, const AuditTrail& trail,
                                                const TrailVerdict& verdict);

}  // namespace calibhost
