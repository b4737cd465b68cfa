#include "Replicates.h"

#include <cmath>

#include "CentredValues.h"

namespace {

// The sum of the squared deviations, in their unit, and the first deviation farthest from 0.
struct Squares {
    double sum = 0.0;
    double largest = 0.0;
    std::size_t farthest = 0;
};

Squares SquaresOf(const CentredValues& centred) {
    Squares squares;
    for (std::size_t i = 0; i < centred.deviations.size(); ++i) {
        const double d = centred.deviations[i];
        squares.sum += d * d;
        if (std::fabs(d) > squares.largest) {
            squares.largest = std::fabs(d);
            squares.farthest = i;
        }
    }
    return squares;
}

double GrubbsCritical(double n, double alpha) {
    const double t = StudentUpperQuantile(alpha / (2.0 * n), n - 2.0);
    return (n - 1.0) / std::sqrt(n) * std::sqrt(t * t / (n - 2.0 + t * t));
}

double CochranCritical(double groups, double n, double alpha) {
    const double f = FisherUpperQuantile(alpha / groups, n - 1.0, (groups - 1.0) * (n - 1.0));
    return 1.0 / (1.0 + (groups - 1.0) / f);
}

}  // namespace

OutlierVerdict JudgeSuspect(double statistic, double critical5, double critical1) {
    if (statistic > critical1) return OutlierVerdict::kOutlier;
    if (statistic > critical5) return OutlierVerdict::kStraggler;
    return OutlierVerdict::kCorrect;
}

std::optional<GrubbsFigures> GrubbsTest(const std::vector<double>& values) {
    if (values.size() < 3) return std::nullopt;
    GrubbsFigures grubbs;
    grubbs.n = static_cast<int>(values.size());
    grubbs.critical5 = GrubbsCritical(grubbs.n, 0.05);
    grubbs.critical1 = GrubbsCritical(grubbs.n, 0.01);
    if (!AllFinite(values)) {
        grubbs.state = StatisticState::kValueNotFinite;
        return grubbs;
    }
    const Squares squares = SquaresOf(Centre(values));
    // The scale cancels: G = max |d| / sqrt(sum d² / (n - 1)).
    const double g =
        squares.largest == 0.0 ? 0.0 : squares.largest / std::sqrt(squares.sum / static_cast<double>(grubbs.n - 1));
    grubbs.statistic = g;
    if (g > 0.0) grubbs.suspect = squares.farthest;
    grubbs.verdict = JudgeSuspect(g, grubbs.critical5, grubbs.critical1);
    return grubbs;
}

ReplicateFigures MeasureReplicates(const std::vector<double>& values) {
    ReplicateFigures figures;
    figures.n = static_cast<int>(values.size());
    figures.degrees = figures.n > 0 ? figures.n - 1 : 0;
    figures.finite = AllFinite(values);
    figures.grubbs = GrubbsTest(values);
    if (values.empty() || !figures.finite) return figures;
    const CentredValues centred = Centre(values);
    figures.mean = centred.Mean();
    if (figures.n < 2) return figures;
    // The deviation and the range in the scale of the centred values.
    const double s = std::sqrt(SquaresOf(centred).sum / static_cast<double>(figures.n - 1));
    double low = centred.deviations[0], high = centred.deviations[0];
    for (double d : centred.deviations) {
        low = std::fmin(low, d);
        high = std::fmax(high, d);
    }
    const double inValues = std::ldexp(s, centred.scale);
    if (std::isfinite(inValues)) figures.s = inValues;
    if (centred.mean != 0.0) {
        figures.injectionRsd = s / std::fabs(centred.mean) * 100.0;
        figures.relativeRange = (high - low) / std::fabs(centred.mean) * 100.0;
    }
    return figures;
}

std::optional<CochranFigures> CochranTest(const std::vector<std::vector<double>>& groups) {
    if (groups.size() < 2 || groups[0].size() < 2) return std::nullopt;
    for (const std::vector<double>& group : groups)
        if (group.size() != groups[0].size()) return std::nullopt;
    CochranFigures cochran;
    cochran.groups = static_cast<int>(groups.size());
    cochran.n = static_cast<int>(groups[0].size());
    cochran.critical5 = CochranCritical(cochran.groups, cochran.n, 0.05);
    cochran.critical1 = CochranCritical(cochran.groups, cochran.n, 0.01);
    for (const std::vector<double>& group : groups) {
        if (!AllFinite(group)) {
            cochran.state = StatisticState::kValueNotFinite;
            return cochran;
        }
    }
    // Each deviation as a mantissa in [0.5, 1) and a power of two, so that
    // C = 1 / sum (s_j / s_max)² is formed without squaring a deviation beyond a double's range.
    std::vector<double> mantissas;
    std::vector<int> exponents;
    std::size_t largest = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const CentredValues centred = Centre(groups[g]);
        const double s = std::sqrt(SquaresOf(centred).sum / static_cast<double>(cochran.n - 1));
        int exponent = 0;
        mantissas.push_back(std::frexp(s, &exponent));
        exponents.push_back(s == 0.0 ? 0 : exponent + centred.scale);
        const bool wider = exponents[g] > exponents[largest] ||
                           (exponents[g] == exponents[largest] && mantissas[g] > mantissas[largest]);
        if (mantissas[g] != 0.0 && (mantissas[largest] == 0.0 || wider)) largest = g;
    }
    if (mantissas[largest] == 0.0) {
        cochran.state = StatisticState::kNoSpread;
        return cochran;
    }
    double sum = 0.0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const double ratio = std::ldexp(mantissas[g] / mantissas[largest], exponents[g] - exponents[largest]);
        sum += ratio * ratio;
    }
    cochran.statistic = 1.0 / sum;
    cochran.largest = largest;
    cochran.verdict = JudgeSuspect(*cochran.statistic, cochran.critical5, cochran.critical1);
    return cochran;
}
