#include "report_figures.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

namespace calibhost {
namespace {

// A short number for a failure text; the page and the JSON carry the exact values.
std::string Short(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string LevelWord(int n) { return std::to_string(n) + (n == 1 ? " level" : " levels"); }

// Where a new group's amount goes among the existing ones, ascending; an amount that is not
// a number goes last.
std::size_t InsertionPlace(const std::vector<GroupFigures>& groups, double amount) {
    std::size_t place = 0;
    while (place < groups.size() && !(amount < groups[place].amount)) ++place;
    return place;
}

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

std::vector<GroupFigures> GroupLevels(const host::CalibComponent& component) {
    std::vector<GroupFigures> groups;
    std::vector<std::vector<double>> areas;  // per group, in level order
    for (const host::CalibLevel& level : component.levels) {
        if (!level.used) continue;
        std::size_t g = 0;
        while (g < groups.size() && !(std::fabs(groups[g].amount - level.amount) < DBL_EPSILON)) ++g;
        if (g == groups.size()) {
            g = InsertionPlace(groups, level.amount);
            GroupFigures group;
            group.amount = level.amount;
            groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(g), group);
            areas.insert(areas.begin() + static_cast<std::ptrdiff_t>(g), std::vector<double>());
        }
        areas[g].push_back(level.area);
        ++groups[g].n;
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        GroupFigures& group = groups[g];
        const double n = group.n;
        double sum = 0.0;
        for (double area : areas[g]) sum += area;
        group.meanArea = sum * (1.0 / n);
        if (group.n < 2) continue;
        double squares = 0.0;
        for (double area : areas[g]) squares += (area - group.meanArea) * (area - group.meanArea);
        const double s = std::sqrt(squares / (n * (n - 1.0)));
        group.rsd = s * (100.0 / group.meanArea);
    }
    return groups;
}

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
        level.predicted = component.k1 * source.area + component.k0;
        if (level.used && source.amount != 0.0)
            level.deviation = (source.amount - level.predicted) / source.amount * 100.0;
        if (level.used && source.area != 0.0 && source.amount != 0.0) {
            const double residual = source.amount - level.predicted;
            residualSquares += residual * residual;
            amountSquares += source.amount * source.amount;
            anyFitted = true;
        }
        figures.levels.push_back(level);
    }
    if (anyFitted) figures.r2 = 1.0 - residualSquares / amountSquares;
    figures.groups = GroupLevels(component);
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
