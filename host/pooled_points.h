// The points of the methane pooling: each the summed area of the methane levels of one
// calibration run and the amount of the level that opened it, built in one way for the
// calibration that fits them and for everyone who shows or checks that fit. Fixed storage;
// nothing is allocated for the points.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "records.h"
#include "usable_level.h"

namespace host {

class PooledPoints {
public:
    static constexpr std::size_t kMaxPoints = 128;
    // What Add gives for a level left out.
    static constexpr std::size_t kLeftOut = kMaxPoints;

    // A level joins the point opened with its run id, adding its area, or opens a new point
    // with its own area and amount; gives the index of that point. When all kMaxPoints are
    // open, a level that would open another is left out (kLeftOut), so nothing is written past
    // the fixed arrays.
    std::size_t Add(std::int64_t runId, double area, double amount) noexcept;

    std::size_t size() const noexcept { return m_count; }
    const double* areas() const noexcept { return m_area; }
    const double* amounts() const noexcept { return m_amount; }
    const std::int64_t* runIds() const noexcept { return m_runId; }

private:
    static constexpr std::size_t kSlots = 2 * kMaxPoints;  // run id -> point, half full at most

    static std::size_t FirstSlot(std::int64_t runId) noexcept;

    double m_area[kMaxPoints];
    double m_amount[kMaxPoints];
    std::int64_t m_runId[kMaxPoints];
    std::size_t m_count = 0;
    std::uint8_t m_slot[kSlots] = {};  // 1 + index of the point with that run id; 0 = free
};

// Pools the levels of one methane component into the points, in level order: every level the
// pooling takes (IsPoolableLevel) joins the point of its run id or opens one. Components are
// pooled one after another in the order the pooling lists them (MethanePlaces). onLevel(point,
// level, opened) is told of each level that joined (opened false) or opened (true) a point,
// for a caller that keeps more of a point than its area and amount.
template <class OnLevel>
void PoolLevels(const CalibComponent& component, PooledPoints& points, OnLevel&& onLevel) {
    for (const CalibLevel& level : component.levels) {
        if (!IsPoolableLevel(level)) continue;
        const std::size_t opened = points.size();
        const std::size_t point = points.Add(level.runId, level.area, level.amount);
        if (point != PooledPoints::kLeftOut) onLevel(point, level, point == opened);
    }
}

inline void PoolLevels(const CalibComponent& component, PooledPoints& points) {
    PoolLevels(component, points, [](std::size_t, const CalibLevel&, bool) {});
}

// Where a methane component sits: its channel's position in table.channels and its own
// position in that channel's components.
struct MethanePlace {
    std::size_t channel;
    std::size_t component;
};

// Every methane component of the table in the order the pooling takes them: channel records
// in order and, within one, components in order. The first is the one that keeps the pooled
// calibration; the pooling takes place when there are two or more.
std::vector<MethanePlace> MethanePlaces(const CalibTable& table);

}  // namespace host
