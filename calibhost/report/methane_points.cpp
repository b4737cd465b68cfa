#include "methane_points.h"

#include "pooled_points.h"

namespace calibhost {

std::optional<MethanePool> PoolMethane(const host::CalibTable& table, std::int32_t channelId) {
    const std::vector<host::MethanePlace> places = host::MethanePlaces(table);
    if (channelId != 0 || places.size() < 2) return std::nullopt;
    MethanePool pool;
    pool.storedChannelRecord = places.front().channel;
    pool.storedComponentRecord = places.front().component;
    host::PooledPoints points;
    for (std::size_t c = 0; c < places.size(); ++c) {
        const host::CalibChannel& channel = table.channels[places[c].channel];
        pool.sources.push_back({channel.id, places[c].component + 1});
        host::PoolLevels(channel.components[places[c].component], points,
                         [&](std::size_t point, const host::CalibLevel& level, bool opened) {
                             if (opened) {
                                 host::CalibLevel first = level;
                                 first.used = 1;
                                 pool.points.levels.push_back(first);
                                 pool.parts.emplace_back(places.size(), 0.0);
                             }
                             pool.parts[point][c] += level.area;
                         });
    }
    // Each point's area is the sum the calibration fits, added in its order.
    for (std::size_t i = 0; i < points.size(); ++i) pool.points.levels[i].area = points.areas()[i];
    return pool;
}

MethaneStanding StandingOf(const host::CalibComponent& component, std::int32_t channelId, bool pooling) {
    if (!host::IsMethane(component)) return MethaneStanding::kNotMethane;
    if (channelId != 0) return MethaneStanding::kOtherChannel;
    return pooling ? MethaneStanding::kPooled : MethaneStanding::kAlone;
}

}  // namespace calibhost
