#include "ResultUncertainty.h"

#include <cmath>
#include <limits>

double MeanRelativeStandardUncertainty(const std::vector<CertifiedValue>& certificates) {
    if (certificates.empty()) return std::numeric_limits<double>::quiet_NaN();
    double sum = 0.0;
    for (const CertifiedValue& c : certificates) sum += c.expanded / 2.0 / c.value;
    return sum / static_cast<double>(certificates.size());
}

PredictionUncertainty::PredictionUncertainty(int model, double k1, const std::vector<FitPoint>& points)
    : m_model(model), m_fit(MeasureFit(model, k1, points)) {
    if (points.empty()) return;
    m_smallestArea = m_largestArea = points.front().area;
    for (const FitPoint& p : points) {
        if (p.area < m_smallestArea) m_smallestArea = p.area;
        if (p.area > m_largestArea) m_largestArea = p.area;
    }
}

ResultUncertainty PredictionUncertainty::At(double area, double amount,
                                            std::optional<double> relativeStandard) const {
    ResultUncertainty r;
    if (m_fit.n >= 1) r.outsideRange = area < m_smallestArea || area > m_largestArea;
    if (relativeStandard) r.ustd = std::fabs(amount) * *relativeStandard;
    if (m_fit.n < 2) return r;
    const double se = *m_fit.standardError;
    if (m_model != 0) {
        const double s = *m_fit.s;
        r.ucal = std::sqrt(s * s + (area * se) * (area * se));
    } else {
        const double ratioScatter = se * std::sqrt(static_cast<double>(m_fit.n));
        r.ucal = std::fabs(area) * std::sqrt(ratioScatter * ratioScatter + se * se);
    }
    r.u = r.ustd ? std::sqrt(*r.ucal * *r.ucal + *r.ustd * *r.ustd) : *r.ucal;
    r.k = m_fit.t;
    r.dof = m_fit.n - 1;
    r.U = *r.k * *r.u;
    r.low = amount - *r.U;
    r.high = amount + *r.U;
    return r;
}

void PredictionBand(const PredictionUncertainty& prediction, double k1, double k0,
                    std::optional<double> relativeStandard, const float* areas, int count, float* low, float* high) {
    for (int i = 0; i < count; ++i) {
        const double area = areas[i], amount = k1 * area + k0;
        const ResultUncertainty r = prediction.At(area, amount, relativeStandard);
        low[i] = static_cast<float>(r.low.value_or(std::numeric_limits<double>::quiet_NaN()));
        high[i] = static_cast<float>(r.high.value_or(std::numeric_limits<double>::quiet_NaN()));
    }
}
