#include "FitPoints.h"

#include "LevelDeviation.h"

std::vector<FitPoint> FitPoints(const host::CalibComponent& component) {
    std::vector<FitPoint> points;
    for (const host::CalibLevel& level : component.levels)
        if (level.used && level.area != 0.0 && level.amount != 0.0)
            points.push_back({level.area, level.amount, PredictedAmount(component, level)});
    return points;
}
