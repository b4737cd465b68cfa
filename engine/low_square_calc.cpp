#include "low_square_calc.h"

#include "crt_pow.h"

namespace {

using Points = std::vector<CLowSquareCalc::Point>;

// The sum of power(x) over the points in order, or of power(x) * y.
template <class Power>
double Sum(const Points& points, bool timesY, Power power) {
    double sum = 0.0;
    if (timesY)
        for (const CLowSquareCalc::Point& p : points) sum += power(p.x) * p.y;
    else
        for (const CLowSquareCalc::Point& p : points) sum += power(p.x);
    return sum;
}

// The sum of pow(x, k) (times y) as the C runtime's pow gives the powers; for the exponents
// 1 and 2 without calling the runtime where its result is known.
double SumOfPowers(const Points& points, int k, bool timesY) {
    switch (k) {
    case 1:
        return Sum(points, timesY, [](double x) { return CrtPowOne(x); });
    case 2:
        return Sum(points, timesY, [](double x) { return CrtSquare(x); });
    default:
        return Sum(points, timesY, [k](double x) { return CrtPow(x, static_cast<double>(k)); });
    }
}

}  // namespace

void CLowSquareCalc::Solve() {
    const int n = m_nDegree;
    const int s = m_bNoFreeTerm ? 1 : 0;

    // Normal equations; every sum adds the points in array order.
    for (int i = s; i <= n; ++i) {
        for (int j = s; j <= n; ++j) m_A[i][j] = SumOfPowers(m_points, i + j, false);
        m_B[i] = SumOfPowers(m_points, i, true);
    }

    // Forward elimination, no row exchange.
    for (int k = s; k <= n; ++k) {
        for (int r = k + 1; r <= n; ++r) {
            const double f = m_A[r][k] / m_A[k][k];
            for (int c = k; c <= n; ++c) m_A[r][c] -= f * m_A[k][c];
            m_B[r] -= f * m_B[k];
        }
    }

    // Backward elimination leaves a diagonal system.
    for (int c = n; c >= s + 1; --c) {
        for (int r = s; r <= c - 1; ++r) {
            m_B[r] -= (m_A[r][c] / m_A[c][c]) * m_B[c];
            m_A[r][c] = 0.0;
        }
    }

    if (m_bNoFreeTerm) m_B[0] = 0.0;
    for (int i = s; i <= n; ++i) m_B[i] = m_B[i] / m_A[i][i];
    for (int i = n + 1; i <= kMaxDegree; ++i) m_B[i] = 0.0;
}

void LowSquareFit(std::int32_t count, const double* x, const double* y, double* out) {
    CLowSquareCalc calc{CLowSquareCalc::Unset{}};
    calc.m_bNoFreeTerm = 1;
    calc.m_points.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (std::int32_t i = 0; i < count; ++i)
        if (x[i] != 0.0 && y[i] != 0.0) calc.m_points.push_back({x[i], y[i]});
    if (calc.m_points.empty()) {
        out[0] = 0.0;
        out[1] = 0.0;
        return;
    }
    calc.m_nDegree = 1;
    calc.Solve();
    out[0] = calc.m_B[0];
    out[1] = calc.m_B[1];
}
