// The points a component's fit stands on.
#pragma once
#include <vector>

#include "FitStatistics.h"
#include "records.h"

// The component's levels the calibration takes (host::IsUsableLevel), in level order, each
// with the amount the component's coefficients predict for it (k1 · area + k0). `levels`,
// when given, receives the level of each point.
std::vector<FitPoint> FitPoints(const host::CalibComponent& component,
                                std::vector<const host::CalibLevel*>* levels = nullptr);
