#include "methane_points.h"

#include <cfloat>
#include <cmath>
#include <unordered_map>

namespace calibhost {
namespace {

const std::size_t kMaxPoints = 128;

int CountMethane(const host::CalibTable& table) {
    int n = 0;
    for (const host::CalibChannel& channel : table.channels)
        for (const host::CalibComponent& component : channel.components) n += host::IsMethane(component) ? 1 : 0;
    return n;
}

// The pooling's test, looser than the exact zeros of the per-component calibration.
bool Poolable(const host::CalibLevel& level) {
    return level.used != 0 && std::fabs(level.area) >= DBL_EPSILON && std::fabs(level.amount) >= DBL_EPSILON;
}

}  // namespace

std::optional<MethanePool> PoolMethane(const host::CalibTable& table, std::int32_t channelId) {
    if (channelId != 0 || CountMethane(table) < 2) return std::nullopt;
    MethanePool pool;
    std::vector<const host::CalibComponent*> pooled;
    for (const host::CalibChannel& channel : table.channels)
        for (const host::CalibComponent& component : channel.components)
            if (host::IsMethane(component)) {
                pool.channels.push_back(channel.id);
                pooled.push_back(&component);
            }
    std::unordered_map<std::int64_t, std::size_t> pointOfRun;
    for (std::size_t c = 0; c < pooled.size(); ++c) {
        for (const host::CalibLevel& level : pooled[c]->levels) {
            if (!Poolable(level)) continue;
            auto found = pointOfRun.find(level.runId);
            if (found == pointOfRun.end()) {
                if (pool.parts.size() == kMaxPoints) continue;  // a 129th run is left out
                found = pointOfRun.emplace(level.runId, pool.parts.size()).first;
                host::CalibLevel point;
                point.used = 1;
                point.runId = level.runId;
                point.time = level.time;
                point.height = level.height;
                point.amount = level.amount;
                point.hostValue = level.hostValue;
                point.assayPath = level.assayPath;
                pool.points.levels.push_back(point);
                pool.parts.emplace_back(pooled.size(), 0.0);
            }
            pool.points.levels[found->second].area += level.area;
            pool.parts[found->second][c] += level.area;
        }
    }
    return pool;
}

MethaneStanding StandingOf(const host::CalibComponent& component, std::int32_t channelId, bool pooling) {
    if (!host::IsMethane(component)) return MethaneStanding::kNotMethane;
    if (channelId != 0) return MethaneStanding::kOtherChannel;
    return pooling ? MethaneStanding::kPooled : MethaneStanding::kAlone;
}

}  // namespace calibhost
