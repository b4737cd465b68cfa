#include "trail_methane.h"

#include "pooled_points.h"

namespace calibhost {
namespace {

bool RemovesMethane(const TrailChange& change) {
    return change.removedComponent && host::IsMethane(*change.removedComponent);
}

}  // namespace

std::optional<std::size_t> RestorePooledMethane(host::CalibTable& table, const AuditTrail& trail,
                                                const TrailVerdict& verdict) {
    if (host::MethanePlaces(table).size() != 1) return std::nullopt;
    const bool allHold = verdict.Verified() || verdict.fault == TrailVerdict::Fault::kChangedOutside;
    const std::size_t trusted = allHold ? trail.entries.size() : verdict.entry;
    for (std::size_t e = trusted; e-- > 0;) {
        const TrailEntry& entry = trail.entries[e];
        bool removes = false;
        for (const TrailChange& change : entry.changes) removes = removes || RemovesMethane(change);
        if (!removes) continue;
        for (const TrailChange& change : entry.changes) {
            if (!RemovesMethane(change)) continue;
            host::CalibChannel* channel = host::FindChannel(table, change.channel);
            if (!channel) {
                table.channels.push_back({});
                channel = &table.channels.back();
                channel->id = change.channel;
            }
            channel->components.push_back(*change.removedComponent);
        }
        return e;
    }
    return std::nullopt;
}

}  // namespace calibhost
