// How far a level lies from its component's model.
#pragma once
#include <optional>

#include "records.h"

// The amount the model gives for the level's area: k1 · area + k0.
double PredictedAmount(const host::CalibComponent& component, const host::CalibLevel& level);

// (amount − predicted) / amount · 100, in percent; none for a level not in use or of amount 0.
std::optional<double> LevelDeviation(const host::CalibLevel& level, double dPredicted);
