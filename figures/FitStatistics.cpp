#include "FitStatistics.h"

#include <cmath>

#include <boost/math/distributions/students_t.hpp>

namespace {

double Mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

// The sample standard deviation (n - 1 in the denominator) about the given mean.
double SampleDeviation(const std::vector<double>& values, double mean) {
    double squares = 0.0;
    for (double v : values) squares += (v - mean) * (v - mean);
    return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

}  // namespace

double StudentQuantile(double p, double degrees) {
    return boost::math::quantile(boost::math::students_t_distribution<double>(degrees), p);
}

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
    fit.standardError = model == 0 ? SampleDeviation(ratios, Mean(ratios)) / std::sqrt(n) : s / std::sqrt(areaSquares);
    fit.t = StudentQuantile(0.975, n - 1.0);
    fit.ciLow = k1 - *fit.t * *fit.standardError;
    fit.ciHigh = k1 + *fit.t * *fit.standardError;
    return fit;
}

std::optional<GrubbsFigures> GrubbsTest(const std::vector<double>& values) {
    if (values.size() < 3) return std::nullopt;
    const double n = static_cast<double>(values.size());
    const double mean = Mean(values);
    const double s = SampleDeviation(values, mean);
    double largest = 0.0;
    for (double v : values) {
        const double d = std::fabs(v - mean);
        if (!(d <= largest)) largest = d;  // a value that is not finite makes the statistic NaN
    }
    GrubbsFigures grubbs;
    grubbs.statistic = largest == 0.0 ? 0.0 : largest / s;
    // The two-sided critical value from t at alpha / (2n) with n - 2 degrees of freedom.
    const double t = StudentQuantile(1.0 - 0.05 / (2.0 * n), n - 2.0);
    grubbs.critical = (n - 1.0) / std::sqrt(n) * std::sqrt(t * t / (n - 2.0 + t * t));
    grubbs.outlier = grubbs.statistic > grubbs.critical;
    return grubbs;
}
