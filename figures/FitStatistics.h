// How closely a component's points follow its fitted model: the figures a calibration record
// states beside the coefficients.
#pragma once
#include <optional>
#include <vector>

#include "TestStatistics.h"

// The fit over n points (levels, or pooled points, used): all but n are missing for n < 2.
struct FitFigures {
    int n = 0;
    std::optional<double> s;              // residual standard deviation, amount units
    std::optional<double> relativeS;      // s / mean amount, percent
    std::optional<double> standardError;  // of k1
    std::optional<double> t;              // Student's t, 97.5 % quantile at n - 1 degrees of freedom
    std::optional<double> ciLow, ciHigh;  // k1 -+ t * standard error
};

// A point of the fit: its area, its amount and the amount the model predicts for it.
struct FitPoint {
    double area, amount, predicted;
};

// s = sqrt(sum (amount - predicted)^2 / (n - 1)); the standard error of k1 is s / sqrt(sum
// area^2) for the least-squares slope (model != 0) and the standard deviation of the
// amount / area ratios / sqrt(n) for their mean (model 0).
FitFigures MeasureFit(int model, double k1, const std::vector<FitPoint>& points);
