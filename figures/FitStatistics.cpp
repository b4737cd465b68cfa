#include "FitStatistics.h"

#include <cmath>

#include "Replicates.h"

FitFigures MeasureFit(int model, double k1, const std::vector<FitPoint>& points) {
    FitFigures fit;
    fit.n = static_cast<int>(points.size());
    if (fit.n < 2) return fit;
    const double n = fit.n;
    double residuals = 0.0, amounts = 0.0, areaSquares = 0.0;
    std::vector<double> ratios;
    for (const FitPoint& p : points) {
        residuals += (p.amount - p.predicted) * (p.amount - p.predicted);
        amounts += p.amount;
        areaSquares += p.area * p.area;
        ratios.push_back(p.amount / p.area);
    }
    const double s = std::sqrt(residuals / (n - 1.0));
    fit.s = s;
    fit.relativeS = s / (amounts / n) * 100.0;
    if (model != 0) {
        fit.standardError = s / std::sqrt(areaSquares);
    } else {
        // A ratio that is not finite leaves the figures of the ratios not a number, as s is.
        const std::optional<double> ratioDeviation = MeasureReplicates(ratios).s;
        fit.standardError = ratioDeviation ? *ratioDeviation / std::sqrt(n) : std::nan("");
    }
    fit.t = StudentQuantile(0.975, n - 1.0);
    fit.ciLow = k1 - *fit.t * *fit.standardError;
    fit.ciHigh = k1 + *fit.t * *fit.standardError;
    return fit;
}
