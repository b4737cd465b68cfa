#include "LevelDeviation.h"

double PredictedAmount(const host::CalibComponent& component, const host::CalibLevel& level) {
    return component.k1 * level.area + component.k0;
}

std::optional<double> LevelDeviation(const host::CalibLevel& level, double dPredicted) {
    if (!level.used || level.amount == 0.0) return std::nullopt;
    return (level.amount - dPredicted) / level.amount * 100.0;
}
