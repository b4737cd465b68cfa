#include "FitPoints.h"

#include "LevelDeviation.h"
#include "usable_level.h"

std::vector<FitPoint> FitPoints(const host::CalibComponent& component, std::vector<const host::CalibLevel*>* levels) {
    std::vector<FitPoint> points;
    if (levels) levels->clear();
    for (const host::CalibLevel& level : component.levels) {
        if (!host::IsUsableLevel(level)) continue;
        points.push_back({level.area, level.amount, PredictedAmount(component, level)});
        if (levels) levels->push_back(&level);
    }
    return points;
}
