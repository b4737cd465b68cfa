// The changes a command made to the records, as an audit-trail entry lists them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audit_trail.h"
#include "records.h"

namespace calibhost {

// The changes from `before` to `after`, in record order. Channels are matched by id, the
// components of a channel by name and the levels of a component by all their members, each
// as sequences (a longest run of equal records in order), so that a level inserted or removed
// is one change and not a change of every level after it; what is left over at one place is
// paired record by record as changed members, the rest added or removed whole. Values are
// compared as the file writes them (bit for bit, every NaN alike); a text ends at its first NUL.
std::vector<TrailChange> ChangesBetween(const host::CalibTable& before, const host::CalibTable& after);

// The records before a command without their levels, and a digest of each component's levels:
// what a command keeps that expects only coefficients to change, since a copy of every level
// would double the memory a large method needs.
struct RecordsOutline {
    host::CalibTable table;                   // every record and member but the levels
    std::vector<std::uint64_t> levelDigests;  // per component, in record order
};
RecordsOutline OutlineOf(const host::CalibTable& table);

// The changes from the outlined records to `after`, when the outline can tell them: the same
// channels and components in the same places, each component with the levels it had. Else
// none: the records before are needed whole (ChangesBetween).
std::optional<std::vector<TrailChange>> ChangesFromOutline(const RecordsOutline& before,
                                                           const host::CalibTable& after);

// Whether two outlines are of the same records (their levels compared by digest).
bool SameOutline(const RecordsOutline& a, const RecordsOutline& b);

// RecordsHash of the outlined records, whose levels ChangesFromOutline found unchanged in
// `after`: their levels are lent from `after` for the hash and given back.
std::string OutlineHash(RecordsOutline& before, host::CalibTable& after);

}  // namespace calibhost
