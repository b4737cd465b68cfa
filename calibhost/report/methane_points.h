// Methane as the calibration treats it: pooled over all channels when channel 0 is
// calibrated and the table holds more than one methane component, else left alone. The pooled
// points are rebuilt from the table as read, before the calibration erases the methane
// components it pools.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "records.h"

namespace calibhost {

enum class MethaneStanding {
    kNotMethane,
    kPooled,        // fitted to the pooled points
    kAlone,         // the only methane of the table: its stored coefficients are kept
    kOtherChannel,  // methane is calibrated with channel 0 only: stored coefficients kept
};

// Where a pooled methane component came from: its channel's id and its own position among the
// channel's components as read, counting from 1 (two methane components of one channel are
// told apart by it).
struct PooledSource {
    std::int32_t channel = 0;
    std::size_t component = 0;
};

struct MethanePool {
    // Each pooled methane component, in the order they were pooled. The first one holds the
    // pooled coefficients afterwards (the calibration erases the others).
    std::vector<PooledSource> sources;
    // The record that holds the pooled coefficients: its channel's position in the table's
    // channels and its position in that channel's components, the same before and after the
    // calibration (no component before it is erased).
    std::size_t storedChannelRecord = 0, storedComponentRecord = 0;
    // A component whose levels are the pooled points: per run id (at most 128 runs) the sum
    // of the areas of the usable methane levels, in the order the calibration adds them,
    // with the amount, time, height and data file of the level that opened the point.
    host::CalibComponent points;
    // Per point, the area each pooled component gave it (0 where it gave none).
    std::vector<std::vector<double>> parts;
};

// The pooling that calibrating the channel does, or none.
std::optional<MethanePool> PoolMethane(const host::CalibTable& table, std::int32_t channelId);

// What the calibration of the channel does with a component of that channel; `pooling`: the
// calibration pools methane (PoolMethane gave a pool).
MethaneStanding StandingOf(const host::CalibComponent& component, std::int32_t channelId, bool pooling);

}  // namespace calibhost
