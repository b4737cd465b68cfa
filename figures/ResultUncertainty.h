// The uncertainty of an amount quantified with a calibration: the 95 % prediction interval of
// one measurement from the scatter of the calibration's points about its line, and the part
// the certified values of the reference mixtures bring in.
#pragma once
#include <optional>
#include <vector>

#include "FitStatistics.h"

// A certified value of a reference mixture and its expanded uncertainty (k = 2), in the
// amount's unit.
struct CertifiedValue {
    double value = 0.0;
    double expanded = 0.0;
};

// The mean of U / 2 / value over the certificates, each counted once: the relative standard
// uncertainty that the reference values bring into an amount calibrated with them. NaN for
// none.
double MeanRelativeStandardUncertainty(const std::vector<CertifiedValue>& certificates);

// The uncertainty of one quantified amount. A figure that cannot be computed is missing:
// all but ustd and outsideRange for fewer than 2 points, outsideRange for none.
struct ResultUncertainty {
    std::optional<double> u;          // combined standard uncertainty: sqrt(ucal^2 + ustd^2)
    std::optional<double> U;          // expanded: k · u
    std::optional<double> k;          // Student's t at 97.5 % with dof degrees of freedom
    std::optional<int> dof;           // n - 1
    std::optional<double> low, high;  // the 95 % interval, amount -+ U
    std::optional<double> ucal;       // the calibration's part: its scatter at this area
    std::optional<double> ustd;       // the certified values' part: |amount| · their relative u
    std::optional<bool> outsideRange; // the area lies below the smallest or above the largest point's
};

// What a calibration's points say about the amounts quantified with it, measured once so that
// any number of amounts (an assay's peaks, the points of a band) cost little each.
class PredictionUncertainty {
public:
    // `model`, `k1`: the component's; `points`: its fit's (FitPoints of the component, or of
    // the pooled points).
    PredictionUncertainty(int model, double k1, const std::vector<FitPoint>& points);

    // The uncertainty of `amount`, quantified from `area`. `relativeStandard`: the certified
    // values' relative standard uncertainty (MeanRelativeStandardUncertainty); none without
    // reference values, and then ustd is missing and u is ucal.
    //   least squares through the origin (model != 0): ucal = sqrt(s^2 + (area · se)^2), the
    //     scatter s of one measurement about the line and the slope's standard error se carried
    //     to the area: s · sqrt(1 + area^2 / sum area_i^2);
    //   mean of ratios (model 0): one measurement's ratio scatters by s_r = se · sqrt(n) and
    //     the mean ratio by se: ucal = |area| · sqrt(s_r^2 + se^2) = |area| · s_r · sqrt(1 + 1/n).
    ResultUncertainty At(double area, double amount, std::optional<double> relativeStandard) const;

    // The fit's statistics the figures come from (n, s, the standard error of k1, t).
    const FitFigures& Fit() const { return m_fit; }

private:
    int m_model;
    FitFigures m_fit;
    double m_smallestArea = 0.0, m_largestArea = 0.0;
};

// The interval of one measurement along the calibration line, as a chart draws it: at each of
// the `count` areas, the amount k1 · area + k0 -+ its U (At, with the certified values' part
// `relativeStandard` when given) into `low` and `high`; NaN where U cannot be computed.
void PredictionBand(const PredictionUncertainty& prediction, double k1, double k0,
                    std::optional<double> relativeStandard, const float* areas, int count, float* low, float* high);
