#include "component_fit.h"

#include <memory>

#include "low_square_calc.h"

namespace {

// Mean of amount/area over the usable levels, summed in level order; 0 without any.
double MeanRatio(const host::HostVector<host::CalibLevel>& levels) noexcept {
    double sum = 0.0;
    std::size_t m = 0;
    for (const host::CalibLevel& level : levels) {
        if (!IsUsableLevel(level)) continue;
        sum += level.amount / level.area;
        ++m;
    }
    return m ? sum / static_cast<double>(m) : 0.0;
}

// Least-squares slope through the origin over the usable levels. The areas and amounts are
// copied into arrays sized exactly to the usable levels, as the solver takes them.
void SlopeThroughOrigin(const host::HostVector<host::CalibLevel>& levels, double* out) {
    std::size_t m = 0;
    for (const host::CalibLevel& level : levels) m += IsUsableLevel(level) ? 1 : 0;
    std::unique_ptr<double[]> storage(m ? new double[2 * m] : nullptr);
    double* const x = storage.get();
    double* const y = x + m;
    std::size_t i = 0;
    for (const host::CalibLevel& level : levels) {
        if (!IsUsableLevel(level)) continue;
        x[i] = level.area;
        y[i] = level.amount;
        ++i;
    }
    LowSquareFit(static_cast<std::int32_t>(m), x, y, out);
}

}  // namespace

void CalibrateComponent(host::CalibComponent& component) {
    double k[2] = {0.0, 0.0};
    if (component.model == 0)
        k[1] = MeanRatio(component.levels);
    else
        SlopeThroughOrigin(component.levels, k);
    component.k0 = k[0];
    component.k1 = k[1];
    component.k2 = 0.0;
    component.k3 = 0.0;
}
