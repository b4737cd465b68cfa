#include "CalibrationAdequacy.h"

#include <cfloat>
#include <cmath>

#include "AmountGroups.h"
#include "CentredValues.h"
#include "usable_level.h"

namespace {

double Dot(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
    return sum;
}

double Mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

// Takes from z its part along the constant and along e1 (whose mean is 0 and whose squares
// sum to e1Squares), adding the coefficients taken to p0 and p1.
void TakeLineFrom(std::vector<double>& z, const std::vector<double>& e1, double e1Squares, double& p0, double& p1) {
    const double m = Mean(z);
    for (double& v : z) v -= m;
    const double c = Dot(z, e1) / e1Squares;
    for (std::size_t i = 0; i < z.size(); ++i) z[i] -= c * e1[i];
    p0 += m;
    p1 += c;
}

// The points of one amount, as indexes: a point joins the first group whose amount is the same.
std::vector<std::vector<std::size_t>> GroupsOfOneAmount(const std::vector<CalibrationPoint>& points) {
    std::vector<double> keys;
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::size_t g = 0;
        while (g < keys.size() && !SameAmount(keys[g], points[i].amount)) ++g;
        if (g == keys.size()) {
            keys.push_back(points[i].amount);
            groups.emplace_back();
        }
        groups[g].push_back(i);
    }
    return groups;
}

// A test whose statistic divides by a spread of zero states none; PValue(statistic) gives p.
template <class PValue>
SignificanceTest Test(int degrees, int degrees2, bool noSpread, double statistic, PValue pValue) {
    SignificanceTest test;
    test.degrees = degrees;
    test.degrees2 = degrees2;
    if (noSpread) {
        test.state = StatisticState::kNoSpread;
    } else if (!std::isfinite(statistic)) {
        test.state = StatisticState::kValueNotFinite;
    } else {
        test.statistic = statistic;
        test.p = pValue(statistic);
    }
    return test;
}

}  // namespace

std::vector<CalibrationPoint> CalibrationPoints(const host::CalibComponent& component) {
    std::vector<CalibrationPoint> points;
    for (const host::CalibLevel& level : component.levels)
        if (host::IsUsableLevel(level)) points.push_back({level.amount, level.area});
    return points;
}

AdequacyFigures AssessAdequacy(const std::vector<CalibrationPoint>& points) {
    AdequacyFigures figures;
    const int n = static_cast<int>(points.size());
    figures.n = n;
    std::vector<double> xs, ys;
    for (const CalibrationPoint& point : points) {
        xs.push_back(point.amount);
        ys.push_back(point.area);
    }
    const std::vector<std::vector<std::size_t>> groups = GroupsOfOneAmount(points);
    const int m = static_cast<int>(groups.size());
    figures.amounts = m;
    figures.finite = AllFinite(xs) && AllFinite(ys);
    if (!figures.finite || n < 3 || m < 2) return figures;

    // x = mux + 2^ex · w and y = muy + 2^ey · v, w and v of magnitude below 1.
    const CentredValues cx = Centre(xs), cy = Centre(ys);
    const std::vector<double>& w = cx.deviations;
    const std::vector<double>& v = cy.deviations;
    const int ex = cx.scale, ey = cy.scale;
    const double wMean = Mean(w), vMean = Mean(v);
    std::vector<double> e1(w.size()), f(v.size());
    for (std::size_t i = 0; i < w.size(); ++i) {
        e1[i] = w[i] - wMean;
        f[i] = v[i] - vMean;
    }
    const double e1Squares = Dot(e1, e1);  // Q_x in the unit 2^(2 ex)
    const double fSquares = Dot(f, f);     // Σ(y - ȳ)² in the unit 2^(2 ey)
    const double beta = Dot(f, e1) / e1Squares;
    std::vector<double> r(f.size());
    for (std::size_t i = 0; i < f.size(); ++i) r[i] = f[i] - beta * e1[i];
    const double rounding = 8.0 * n * DBL_EPSILON;
    const double noise = rounding * rounding * fSquares;
    double residualSquares = Dot(r, r);
    const bool exactLine = residualSquares <= noise;
    if (exactLine) residualSquares = 0.0;

    const double xMean = cx.Mean() + std::ldexp(wMean, ex);
    const double yMean = cy.Mean() + std::ldexp(vMean, ey);
    const double syUnit = std::sqrt(residualSquares / (n - 2));  // s_y in the unit 2^ey
    InterceptLine line;
    line.degrees = n - 2;
    line.meanAmount = xMean;
    line.slope = std::ldexp(beta, ey - ex);
    line.intercept = yMean - line.slope * xMean;
    line.sy = std::ldexp(syUnit, ey);
    if (beta != 0.0) {
        line.sx0 = std::ldexp(syUnit / std::fabs(beta), ex);
        if (xMean != 0.0) line.vx0 = 100.0 * (syUnit / std::fabs(beta)) / std::fabs(std::ldexp(xMean, -ex));
    }
    figures.line = line;
    // s_a = s_y · sqrt(1 / N + x̄² / Q_x), every factor in the unit of its kind.
    const double leverage = std::hypot(1.0 / std::sqrt(n), std::ldexp(xMean, -ex) / std::sqrt(e1Squares));
    const double t = exactLine ? 0.0 : std::ldexp(line.intercept, -ey) / (syUnit * leverage);
    figures.intercept = Test(n - 2, 0, exactLine, t, [&](double x) { return StudentTwoSidedP(x, n - 2.0); });

    if (n >= 4 && m >= 3) {
        // x² less its part along the line: q = w² - p0 - p1 · e1.
        std::vector<double> q(w.size());
        for (std::size_t i = 0; i < w.size(); ++i) q[i] = w[i] * w[i];
        double p0 = 0.0, p1 = 0.0;
        TakeLineFrom(q, e1, e1Squares, p0, p1);
        const double qSquares = Dot(q, q);
        const double gamma = exactLine ? 0.0 : Dot(q, r) / qSquares;
        double curvedSquares = 0.0;
        for (std::size_t i = 0; i < r.size(); ++i) curvedSquares += (r[i] - gamma * q[i]) * (r[i] - gamma * q[i]);
        if (exactLine || curvedSquares <= noise) curvedSquares = 0.0;
        const double ds2 = gamma * gamma * qSquares;  // = SS_res1 - SS_res2, never negative
        // v = vMean + beta · e1 + gamma · q, as cw · w² + bw · w + aw, then in x.
        const double cw = gamma, bw = beta - gamma * p1, aw = vMean - bw * wMean - gamma * p0;
        const double mux = cx.Mean();
        SecondOrderFit second;
        second.degrees = n - 3;
        second.c = std::ldexp(cw, ey - 2 * ex);
        const double bLinear = std::ldexp(bw, ey - ex);
        second.b = bLinear - 2.0 * second.c * mux;
        second.a = cy.Mean() + std::ldexp(aw, ey) - bLinear * mux + second.c * mux * mux;
        const double sy2Unit = std::sqrt(curvedSquares / (n - 3));
        second.sy = std::ldexp(sy2Unit, ey);
        second.ds2 = std::ldexp(ds2, 2 * ey);
        figures.secondOrder = second;
        const bool noSpread = curvedSquares == 0.0;
        const double pw = noSpread ? 0.0 : ds2 / (sy2Unit * sy2Unit);
        figures.mandel = Test(1, n - 3, noSpread, pw, [&](double x) { return FisherUpperP(x, 1.0, n - 3.0); });
    }

    if (m >= 3 && n > m) {
        double pureError = 0.0, lackOfFit = 0.0;
        for (const std::vector<std::size_t>& group : groups) {
            std::vector<double> values;
            for (std::size_t i : group) values.push_back(v[i]);
            const double first = values[0];
            double sum = 0.0;
            for (double value : values) sum += value - first;
            const double groupMean = first + sum / static_cast<double>(values.size());
            for (std::size_t i : group) {
                const double within = v[i] - groupMean;
                pureError += within * within;
                // ȳ_group - fitted = residual - (y - ȳ_group)
                const double off = exactLine ? 0.0 : r[i] - within;
                lackOfFit += off * off;
            }
        }
        LackOfFitSquares squares;
        squares.pureError = std::ldexp(pureError, 2 * ey);
        squares.lackOfFit = std::ldexp(lackOfFit, 2 * ey);
        figures.lackOfFitSquares = squares;
        const bool noSpread = pureError == 0.0;
        const double fValue = noSpread ? 0.0 : (lackOfFit / (m - 2)) / (pureError / (n - m));
        figures.lackOfFit =
            Test(m - 2, n - m, noSpread, fValue, [&](double x) { return FisherUpperP(x, m - 2.0, n - m); });
    }
    return figures;
}
