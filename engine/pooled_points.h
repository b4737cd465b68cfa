// The points of the methane pooling: each the summed area of the levels of one calibration
// run and the amount of the level that opened it. Fixed storage; nothing is allocated.
#pragma once
#include <cstddef>
#include <cstdint>

class PooledPoints {
public:
    static constexpr std::size_t kMaxPoints = 128;

    // A level joins the point opened with its run id, adding its area, or opens a new point
    // with its own area and amount. When all kMaxPoints are open, a level that would open
    // another is left out (returns false), so nothing is written past the fixed arrays.
    bool Add(std::int64_t runId, double area, double amount) noexcept;

    std::size_t size() const noexcept { return m_count; }
    const double* areas() const noexcept { return m_area; }
    const double* amounts() const noexcept { return m_amount; }

private:
    static constexpr std::size_t kSlots = 2 * kMaxPoints;  // run id -> point, half full at most

    static std::size_t FirstSlot(std::int64_t runId) noexcept;

    double m_area[kMaxPoints];
    double m_amount[kMaxPoints];
    std::int64_t m_runId[kMaxPoints];
    std::size_t m_count = 0;
    std::uint8_t m_slot[kSlots] = {};  // 1 + index of the point with that run id; 0 = free
};
