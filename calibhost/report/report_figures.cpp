#include "report_figures.h"

#include <cfloat>
#include <cmath>

namespace calibhost {
namespace {

// Where a new group's amount goes among the existing ones, ascending; an amount that is not
// a number goes last.
std::size_t InsertionPlace(const std::vector<GroupFigures>& groups, double amount) {
    std::size_t place = 0;
    while (place < groups.size() && !(amount < groups[place].amount)) ++place;
    return place;
}

}  // namespace

std::vector<GroupFigures> GroupLevels(const host::CalibComponent& component) {
    std::vector<GroupFigures> groups;
    for (const host::CalibLevel& level : component.levels) {
        if (!level.used) continue;
        std::size_t g = 0;
        while (g < groups.size() && !(std::fabs(groups[g].amount - level.amount) < DBL_EPSILON)) ++g;
        if (g == groups.size()) {
            g = InsertionPlace(groups, level.amount);
            GroupFigures group;
            group.amount = level.amount;
            groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(g), group);
        }
        groups[g].areas.push_back(level.area);
        ++groups[g].n;
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        GroupFigures& group = groups[g];
        const double n = group.n;
        double sum = 0.0;
        for (double area : group.areas) sum += area;
        group.meanArea = sum * (1.0 / n);
        group.grubbs = GrubbsTest(group.areas);
        if (group.n < 2) continue;
        double squares = 0.0;
        for (double area : group.areas) squares += (area - group.meanArea) * (area - group.meanArea);
        const double s = std::sqrt(squares / (n * (n - 1.0)));
        group.rsd = s * (100.0 / group.meanArea);
    }
    return groups;
}

ComponentFigures MeasureComponent(const host::CalibComponent& component) {
    ComponentFigures figures;
    figures.name.assign(component.name.GetString(), static_cast<std::size_t>(component.name.GetLength()));
    figures.model = component.model;
    figures.k0 = component.k0;
    figures.k1 = component.k1;
    double residualSquares = 0.0, amountSquares = 0.0;
    std::vector<FitPoint> fitted;
    int index = 0;
    for (const host::CalibLevel& source : component.levels) {
        LevelFigures level;
        level.index = ++index;
        level.used = source.used != 0;
        level.time = source.time;
        level.height = source.height;
        level.area = source.area;
        level.amount = source.amount;
        level.runId = source.runId;
        level.assayPath.assign(source.assayPath.GetString(), static_cast<std::size_t>(source.assayPath.GetLength()));
        level.predicted = component.k1 * source.area + component.k0;
        if (level.used && source.amount != 0.0)
            level.deviation = (source.amount - level.predicted) / source.amount * 100.0;
        if (level.used && source.area != 0.0 && source.amount != 0.0) {
            const double residual = source.amount - level.predicted;
            residualSquares += residual * residual;
            amountSquares += source.amount * source.amount;
            fitted.push_back({source.area, source.amount, level.predicted});
        }
        figures.levels.push_back(level);
    }
    if (!fitted.empty()) figures.r2 = 1.0 - residualSquares / amountSquares;
    figures.fit = MeasureFit(component.model, component.k1, fitted);
    figures.groups = GroupLevels(component);
    return figures;
}

}  // namespace calibhost
