#include "methane_pooling.h"

#include "low_square_calc.h"
#include "pooled_points.h"

namespace {

// Mean of amount/area over the points whose summed area is not 0, in point order.
double MeanRatio(const host::PooledPoints& points) noexcept {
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
void EraseAllButFirst(host::CalibTable& table, const std::vector<host::MethanePlace>& methane) {
    for (std::size_t k = methane.size(); k-- > 1;) {
        host::HostVector<host::CalibComponent>& components = table.channels[methane[k].channel].components;
        components.erase(components.begin() + methane[k].component);
    }
}

host::CalibComponent& At(host::CalibTable& table, const host::MethanePlace& place) {
    return table.channels[place.channel].components[place.component];
}

}  // namespace

void PoolMethane(host::CalibTable& table) {
    const std::vector<host::MethanePlace> methane = host::MethanePlaces(table);
    if (methane.size() < 2) return;

    host::PooledPoints points;
    for (const host::MethanePlace& place : methane) host::PoolLevels(At(table, place), points);

    host::CalibComponent& first = At(table, methane.front());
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
