// Least-squares polynomial fit y ~ c0 + c1*x + ... + cn*x^n through the normal equations,
// solved by Gaussian elimination without pivoting; c0 may be forced to 0.
#pragma once
#include <cstdint>
#include <vector>

#include "crt_pow.h"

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

// The two sums of the normal equation of a degree-1 fit through the origin, Σ(x·y) and Σ(x²)
// with the powers as the C runtime's pow gives them, each adding the pairs in the order they
// are given: Solve's own sums for that fit, without storing the points. Write gives what
// LowSquareFit writes for the same kept pairs.
class OriginSlopeSums {
public:
    void Add(double x, double y) noexcept {
        double square;
        if (TryCrtSquare(x, square))
            AddTerms(square, x * y);  // x is a number, and pow(x, 1.0) is x
        else
            AddTerms(CrtPow(x, 2.0), CrtPowOne(x) * y);
    }
    // Adds n pairs in order, each as its terms (x², x·y) packed low to high, with x² as the
    // runtime gives it; the pairs whose bit in kept is clear are left out, by adding (0, 0)
    // instead, which leaves each sum as it is: a sum that starts at 0 is never -0 (an exact
    // cancellation gives +0), and s + 0 is s for every other s.
    void AddPackedTerms(const __m128d* terms, std::size_t n, unsigned kept) noexcept {
        alignas(16) static constexpr long long kLane[2][2] = {{0, 0}, {-1, -1}};
        __m128d sums = m_sums;
        for (std::size_t i = 0; i < n; ++i) {
            const __m128d keep = _mm_castsi128_pd(_mm_load_si128(reinterpret_cast<const __m128i*>(kLane[kept >> i & 1u])));
            sums = _mm_add_pd(sums, _mm_and_pd(terms[i], keep));
        }
        m_sums = sums;
        m_any = m_any || (n && (kept & ((2u << (n - 1)) - 1u)) != 0);
    }
    // out[0] = k0 = 0 and out[1] = k1 = Σ(x·y) / Σ(x²), both 0 without any pair.
    void Write(double* out) const noexcept {
        out[0] = 0.0;
        out[1] = m_any ? _mm_cvtsd_f64(_mm_unpackhi_pd(m_sums, m_sums)) / _mm_cvtsd_f64(m_sums) : 0.0;
    }

private:
    // Both sums in one register (Σx² low, Σx·y high): each lane adds as a scalar sum would.
    void AddTerms(double square, double product) noexcept {
        m_sums = _mm_add_pd(m_sums, _mm_set_pd(product, square));
        m_any = true;
    }

    __m128d m_sums = _mm_setzero_pd();
    bool m_any = false;
};
