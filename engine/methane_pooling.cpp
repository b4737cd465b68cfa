#include "methane_pooling.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "low_square_calc.h"
#include "methane_name.h"
#include "pooled_points.h"

namespace {

// The pooling leaves out levels whose area or amount is below the double epsilon in size,
// a looser test than the exact zero test of the component calibration.
bool IsPoolableLevel(const host::CalibLevel& level) noexcept {
    return level.used != 0 && std::fabs(level.area) >= DBL_EPSILON && std::fabs(level.amount) >= DBL_EPSILON;
}

// Where a methane component sits: channel position and component position in it.
struct Place {
    std::size_t channel;
    std::size_t component;
};

// Every methane component of the table, in channel order and within a channel in order.
std::vector<Place> MethaneComponents(const host::CalibTable& table) {
    std::vector<Place> found;
    for (std::size_t i = 0; i < table.channels.size(); ++i) {
        const host::HostVector<host::CalibComponent>& components = table.channels[i].components;
        for (std::size_t j = 0; j < components.size(); ++j)
            if (IsMethaneName(components[j].name)) found.push_back({i, j});
    }
    return found;
}

// Mean of amount/area over the points whose summed area is not 0, in point order.
double MeanRatio(const PooledPoints& points) noexcept {
    double sum = 0.0;
    std::size_t m = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points.areas()[i] == 0.0) continue;
        sum += points.amounts()[i] / points.areas()[i];
        ++m;
    }
    return m ? sum / static_cast<double>(m) : 0.0;
}

// Erases every listed methane component but the first, from the back, so that the places
// still to be erased stay valid; the components after an erased one move down in order,
// and each erased record is destroyed with all its members by the host container.
void EraseAllButFirst(host::CalibTable& table, const std::vector<Place>& methane) {
    for (std::size_t k = methane.size(); k-- > 1;) {
        host::HostVector<host::CalibComponent>& components = table.channels[methane[k].channel].components;
        components.erase(components.begin() + methane[k].component);
    }
}

}  // namespace

void PoolMethane(host::CalibTable& table) {
    const std::vector<Place> methane = MethaneComponents(table);
    if (methane.size() < 2) return;

    PooledPoints points;
    for (const Place& place : methane)
        for (const host::CalibLevel& level : table.channels[place.channel].components[place.component].levels)
            if (IsPoolableLevel(level)) points.Add(level.runId, level.area, level.amount);

    host::CalibComponent& first = table.channels[methane.front().channel].components[methane.front().component];
    double k[2] = {0.0, 0.0};
    if (first.model == 0)
        k[1] = MeanRatio(points);
    else
        LowSquareFit(static_cast<std::int32_t>(points.size()), points.areas(), points.amounts(), k);
    first.k0 = k[0];
    first.k1 = k[1];
    first.k2 = 0.0;
    first.k3 = 0.0;

    EraseAllButFirst(table, methane);
}
