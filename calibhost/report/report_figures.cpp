#include "report_figures.h"

#include <cmath>

#include "ComponentChart.h"
#include "FitPoints.h"
#include "LevelDeviation.h"

namespace calibhost {
namespace {

// Cochran's test over the groups of a number amount (the group of amounts that are not a
// number holds injections of unknown amounts, no replicates of one).
void MeasureCochran(ComponentFigures& figures) {
    std::vector<std::vector<double>> areas;
    for (std::size_t i = 0; i < figures.groups.size(); ++i) {
        if (std::isnan(figures.groups[i].amount)) continue;
        areas.push_back(figures.groups[i].areas);
        figures.cochranGroups.push_back(i);
    }
    figures.cochran = CochranTest(areas);
    if (!figures.cochran) figures.cochranGroups.clear();
}

}  // namespace

ComponentFigures MeasureComponent(const host::CalibComponent& component, const ReferenceMixtures* standards) {
    ComponentFigures figures;
    figures.name.assign(component.name.GetString(), static_cast<std::size_t>(component.name.GetLength()));
    figures.model = component.model;
    figures.k0 = component.k0;
    figures.k1 = component.k1;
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
        const double predicted = PredictedAmount(component, source);
        level.predicted = predicted;
        level.deviation = LevelDeviation(source, predicted);
        host::CalibLevel inUse = source;
        inUse.used = 1;
        level.shownDeviation = LevelDeviation(inUse, predicted);
        if (standards) level.mixture = standards->OfRun(level.runId);
        if (level.mixture) level.certified = level.mixture->Find(component.name.GetString());
        figures.levels.push_back(level);
    }
    std::vector<const host::CalibLevel*> fittedLevels;
    const std::vector<FitPoint> fitted = FitPoints(component, &fittedLevels);
    double residualSquares = 0.0, amountSquares = 0.0;
    for (const FitPoint& point : fitted) {
        const double residual = point.amount - point.predicted;
        residualSquares += residual * residual;
        amountSquares += point.amount * point.amount;
    }
    if (!fitted.empty()) figures.r2 = 1.0 - residualSquares / amountSquares;
    figures.fit = MeasureFit(component.model, component.k1, fitted);
    figures.uncertainty = MeasureUncertainty(component, fitted, fittedLevels, standards);
    for (const AmountGroup& group : AmountGroups(component)) {
        GroupFigures figuresOfGroup;
        static_cast<AmountGroup&>(figuresOfGroup) = group;
        figuresOfGroup.replicates = MeasureReplicates(group.areas);
        figures.groups.push_back(figuresOfGroup);
    }
    MeasureCochran(figures);
    figures.adequacy = AssessAdequacy(CalibrationPoints(component));
    ModelCurve(component, figures.curveX, figures.curveY);
    ModelCurveLogarithmic(component, figures.logCurveX, figures.logCurveY);
    float selectedX = 0.0f, selectedY = 0.0f;  // a report highlights no level
    ChartPoints(component, -1, figures.pointsX, figures.pointsY, selectedX, selectedY);
    return figures;
}

}  // namespace calibhost
