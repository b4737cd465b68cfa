#include "FitPoints.h"

#include "LevelDeviation.h"

std::vector<FitPoint> FitPoints(const host::CalibComponent& component, std::vector<const host::CalibLevel*>* levels) {
    std::vector<FitPoint> points;
    if (levels) levels->clear();
    for (const host::CalibLevel& level : component.levels) {
        if (!level.used || level.area == 0.0 || level.amount == 0.0) continue;
        points.push_back({level.area, level.amount, PredictedAmount(component, level)});
        if (levels) levels->push_back(&level);
    }
    return points;
}
