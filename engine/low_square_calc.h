// Least-squares polynomial fit y ~ c0 + c1*x + ... + cn*x^n through the normal equations,
// solved by Gaussian elimination without pivoting; c0 may be forced to 0.
#pragma once
#include <cstdint>
#include <vector>

class CLowSquareCalc {
public:
    static constexpr int kMaxDegree = 100;
    static constexpr int kSize = kMaxDegree + 1;

    struct Point {
        double x;
        double y;
    };

    // A new solver has every number zero.
    CLowSquareCalc() : m_A{}, m_B{} {}
    // A solver that is filled and solved at once leaves m_A and m_B unset (81 KB that would
    // cost more to clear than a fit of a hundred points): Solve writes every element of them
    // that it reads, and every coefficient of m_B.
    struct Unset {};
    explicit CLowSquareCalc(Unset) noexcept {}
    virtual ~CLowSquareCalc() = default;
    CLowSquareCalc(const CLowSquareCalc&) = delete;
    CLowSquareCalc& operator=(const CLowSquareCalc&) = delete;

    // Builds and solves the normal equations of m_points for m_nDegree and m_bNoFreeTerm;
    // afterwards m_B[i] is the coefficient of x^i, 0 beyond the degree.
    void Solve();

    std::vector<Point> m_points;           // in insertion order
    std::int32_t m_nDegree = 0;            // highest power, 0 ... kMaxDegree
    std::int32_t m_bNoFreeTerm = 0;        // nonzero: c0 is forced to 0
    double m_A[kSize][kSize];              // normal matrix, row i / column j for powers i, j
    double m_B[kSize];                     // right-hand sides, then the coefficients
};

// Fits y = k1*x through the origin to the pairs (x[i], y[i]) whose x and y are both nonzero;
// writes out[0] = k0 (0) and out[1] = k1, both 0 when no pair is kept. The solver, with its
// fixed matrix, lives on the caller's stack for this one fit.
void LowSquareFit(std::int32_t count, const double* x, const double* y, double* out);
