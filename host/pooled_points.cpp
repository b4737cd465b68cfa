#include "pooled_points.h"

namespace host {

std::size_t PooledPoints::FirstSlot(std::int64_t runId) noexcept {
    // Fibonacci hashing: the top 8 bits of the product spread nearby run ids apart.
    const std::uint64_t h = static_cast<std::uint64_t>(runId) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 56) & (kSlots - 1);
}

std::size_t PooledPoints::Add(std::int64_t runId, double area, double amount) noexcept {
    // Open addressing with linear probing. A point is opened only when no open point has
    // the run id, so each run id has one point and the first match is the only one.
    std::size_t slot = FirstSlot(runId);
    for (; m_slot[slot] != 0; slot = (slot + 1) & (kSlots - 1)) {
        const std::size_t index = m_slot[slot] - 1u;
        if (m_runId[index] == runId) {
            m_area[index] += area;
            return index;
        }
    }
    if (m_count == kMaxPoints) return kLeftOut;  // the 129th run: left out of the pooling
    m_area[m_count] = area;
    m_amount[m_count] = amount;
    m_runId[m_count] = runId;
    m_slot[slot] = static_cast<std::uint8_t>(m_count + 1);
    return m_count++;
}

std::vector<MethanePlace> MethanePlaces(const CalibTable& table) {
    std::vector<MethanePlace> found;
    for (std::size_t i = 0; i < table.channels.size(); ++i) {
        const HostVector<CalibComponent>& components = table.channels[i].components;
        for (std::size_t j = 0; j < components.size(); ++j)
            if (IsMethane(components[j])) found.push_back({i, j});
    }
    return found;
}

}  // namespace host
