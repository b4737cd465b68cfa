#include "methane_pooling.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "low_square_calc.h"
#include "pooled_points.h"

namespace {

// The pooling leaves out levels whose area or amount is below the double epsilon in size,
// a looser test than the exact zero test of the component calibration.
bool IsPoolableLevel(const host::CalibLevel& level) noexcept {
    return level.used != 0 && std::fabs(level.area) >= DBL_EPSILON && std::fabs(level.amount) >= DBL_EPSILON;
}

std::vector<host::CalibComponent*> MethaneComponents(host::CalibTable& table) {
    std::vector<host::CalibComponent*> found;
    for (host::CalibChannel& channel : table.channels)
        for (host::CalibComponent& component : channel.components)
            if (host::IsMethane(component)) found.push_back(&component);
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

// Keeps the first methane component of the table and erases every later one; each erased
// record is destroyed with all its members by the host container.
void EraseAllButFirstMethane(host::CalibTable& table) {
    bool keptFirst = false;
    for (host::CalibChannel& channel : table.channels) {
        host::HostVector<host::CalibComponent>& components = channel.components;
        for (std::size_t i = 0; i < components.size();) {
            if (!host::IsMethane(components[i])) {
                ++i;
            } else if (!keptFirst) {
                keptFirst = true;
                ++i;
            } else {
                components.erase(components.begin() + i);
            }
        }
    }
}

}  // namespace

void PoolMethane(host::CalibTable& table) {
    const std::vector<host::CalibComponent*> methane = MethaneComponents(table);
    if (methane.size() < 2) return;

    PooledPoints points;
    for (const host::CalibComponent* component : methane)
        for (const host::CalibLevel& level : component->levels)
            if (IsPoolableLevel(level)) points.Add(level.runId, level.area, level.amount);

    host::CalibComponent& first = *methane.front();
    double k[2] = {0.0, 0.0};
    if (first.model == 0)
        k[1] = MeanRatio(points);
    else
        LowSquareFit(static_cast<std::int32_t>(points.size()), points.areas(), points.amounts(), k);
    first.k0 = k[0];
    first.k1 = k[1];
    first.k2 = 0.0;
    first.k3 = 0.0;

    EraseAllButFirstMethane(table);
}
