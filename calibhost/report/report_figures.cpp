#include "report_figures.h"

#include <cmath>
#include <cstdio>

#include "ComponentChart.h"
#include "LevelDeviation.h"

namespace calibhost {
namespace {

// A short number for a failure text; the page and the JSON carry the exact values.
std::string Short(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string LevelWord(int n) { return std::to_string(n) + (n == 1 ? " level" : " levels"); }

void CheckLevels(ComponentFigures& figures, double limit) {
    for (LevelFigures& level : figures.levels) {
        if (!level.used || !level.deviation) continue;
        const double deviation = *level.deviation;
        const std::string name = "level " + std::to_string(level.index);
        if (!std::isfinite(deviation)) {
            level.failed = true;
            figures.failures.push_back(name + ": the deviation cannot be computed");
        } else if (std::fabs(deviation) > limit) {
            level.failed = true;
            figures.failures.push_back(name + ": deviation " + Short(deviation) + " % exceeds the limit of " +
                                       Short(limit) + " %");
        }
    }
}

void CheckGroups(ComponentFigures& figures, double limit) {
    for (GroupFigures& group : figures.groups) {
        if (!group.rsd) continue;
        const std::string name = "amount " + Short(group.amount) + " (" + LevelWord(group.n) + ")";
        if (!std::isfinite(*group.rsd)) {
            group.failed = true;
            figures.failures.push_back(name + ": the rsd cannot be computed");
        } else if (*group.rsd > limit) {
            group.failed = true;
            figures.failures.push_back(name + ": rsd " + Short(*group.rsd) + " % exceeds the limit of " +
                                       Short(limit) + " %");
        }
    }
}

}  // namespace

ComponentFigures MeasureComponent(const host::CalibComponent& component, const ReportLimits& limits) {
    ComponentFigures figures;
    figures.name.assign(component.name.GetString(), static_cast<std::size_t>(component.name.GetLength()));
    figures.model = component.model;
    figures.k0 = component.k0;
    figures.k1 = component.k1;
    double residualSquares = 0.0, amountSquares = 0.0;
    bool anyFitted = false;
    int index = 0;
    for (const host::CalibLevel& source : component.levels) {
        LevelFigures level;
        level.index = ++index;
        level.used = source.used != 0;
        level.time = source.time;
        level.height = source.height;
        level.area = source.area;
        level.amount = source.amount;
        level.predicted = PredictedAmount(component, source);
        level.deviation = LevelDeviation(source, level.predicted);
        if (level.used && source.area != 0.0 && source.amount != 0.0) {
            const double residual = source.amount - level.predicted;
            residualSquares += residual * residual;
            amountSquares += source.amount * source.amount;
            anyFitted = true;
        }
        figures.levels.push_back(level);
    }
    if (anyFitted) figures.r2 = 1.0 - residualSquares / amountSquares;
    for (const AmountGroup& group : AmountGroups(component)) figures.groups.push_back(GroupFigures{group});
    ModelCurve(component, figures.curveX, figures.curveY);
    float selectedX = 0.0f, selectedY = 0.0f;  // a report highlights no level
    ChartPoints(component, -1, figures.pointsX, figures.pointsY, selectedX, selectedY);
    if (limits.maxDeviation) CheckLevels(figures, *limits.maxDeviation);
    if (limits.maxRsd) CheckGroups(figures, *limits.maxRsd);
    return figures;
}

std::vector<ComponentFigures> MeasureChannel(const host::CalibTable& table, std::int32_t channelId,
                                             const ReportLimits& limits, bool pooled) {
    std::vector<ComponentFigures> components;
    if (const host::CalibChannel* channel = host::FindChannel(table, channelId)) {
        for (const host::CalibComponent& component : channel->components) {
            components.push_back(MeasureComponent(component, limits));
            components.back().pooledMethane = pooled && host::IsMethane(component);
        }
    }
    return components;
}

bool PoolsMethane(const host::CalibTable& table, std::int32_t channelId) {
    if (channelId != 0) return false;
    int methane = 0;
    for (const host::CalibChannel& channel : table.channels)
        for (const host::CalibComponent& component : channel.components) methane += host::IsMethane(component) ? 1 : 0;
    return methane > 1;
}

}  // namespace calibhost
