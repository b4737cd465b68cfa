// The least-squares solver and its degree-1 driver without free term.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "crt_pow.h"
#include "low_square_calc.h"
#include "records_fixture.h"

using fixture::SameDouble;

namespace {

struct FitCase {
    const char* what;
    std::vector<double> x, y;
    double k1;
};

}  // namespace

TEST(LowSquareFit, SlopeThroughTheOriginOverTheKeptPairs) {
    const FitCase cases[] = {
        {"exact line", {1, 2, 3}, {2, 4, 6}, 2.0},
        {"through the origin, not through both points", {1, 2}, {1, 3}, 7.0 / 5.0},
        {"pairs with x = 0 or y = 0 left out", {0, 2, 4}, {5, 0, 8}, 2.0},
        {"negative areas kept", {-1}, {-2}, 2.0},
        {"no kept pair", {0, 3}, {1, 0}, 0.0},
        {"no pair at all", {}, {}, 0.0},
    };
    for (const FitCase& c : cases) {
        double out[3] = {-1.0, -1.0, -7.0};
        LowSquareFit(static_cast<std::int32_t>(c.x.size()), c.x.data(), c.y.data(), out);
        EXPECT_TRUE(SameDouble(out[0], 0.0)) << c.what;
        EXPECT_TRUE(SameDouble(out[1], c.k1)) << c.what;
        EXPECT_EQ(out[2], -7.0) << c.what << ": only two doubles are written";
    }
}

TEST(LowSquareFit, IsTheRatioOfTheSumsInPointOrder) {
    // Values whose sums round differently in another order or in extended precision.
    const std::vector<double> x = {0.1, 1e8, 3.3, -7.77, 1e-3, 12345.678};
    const std::vector<double> y = {0.3, 2e8 + 0.1, 1.0 / 3.0, -15.0, 2e-3, 0.5};
    double sxy = 0.0, sxx = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += x[i] * y[i];
        sxx += CrtPow(x[i], 2.0);
    }
    double out[2];
    LowSquareFit(static_cast<std::int32_t>(x.size()), x.data(), y.data(), out);
    EXPECT_TRUE(SameDouble(out[1], sxy / sxx));
}

TEST(CLowSquareCalc, ANewSolverIsAllZero) {
    CLowSquareCalc calc;
    EXPECT_TRUE(calc.m_points.empty());
    EXPECT_EQ(calc.m_nDegree, 0);
    EXPECT_EQ(calc.m_bNoFreeTerm, 0);
    for (const auto& row : calc.m_A)
        for (double a : row) ASSERT_EQ(a, 0.0);
    for (double b : calc.m_B) ASSERT_EQ(b, 0.0);
}

TEST(CLowSquareCalc, SolvesHigherDegreesWithAndWithoutFreeTerm) {
    struct Case {
        const char* what;
        int degree;
        int noFreeTerm;
        std::vector<double> coefficients;  // c0 ... cn of the exact polynomial
    } cases[] = {
        {"quadratic with free term", 2, 0, {1.0, -2.0, 0.5}},
        {"cubic without free term", 3, 1, {0.0, 2.0, -1.0, 0.25}},
        {"constant", 0, 0, {4.0}},
    };
    for (const Case& c : cases) {
        CLowSquareCalc calc;
        calc.m_nDegree = c.degree;
        calc.m_bNoFreeTerm = c.noFreeTerm;
        for (double x : {-2.0, -1.0, 0.5, 1.0, 2.0, 3.0}) {
            double y = 0.0, power = 1.0;
            for (double coefficient : c.coefficients) {
                y += coefficient * power;
                power *= x;
            }
            calc.m_points.push_back({x, y});
        }
        for (double& b : calc.m_B) b = 99.0;  // every coefficient is written by the solve
        calc.Solve();
        for (int i = 0; i <= c.degree; ++i) EXPECT_NEAR(calc.m_B[i], c.coefficients[i], 1e-9) << c.what << " c" << i;
        for (int i = c.degree + 1; i <= CLowSquareCalc::kMaxDegree; ++i)
            ASSERT_EQ(calc.m_B[i], 0.0) << c.what << " c" << i;
        if (c.noFreeTerm) {
            EXPECT_EQ(calc.m_B[0], 0.0) << c.what;
        }
    }
}

TEST(CLowSquareCalc, CoefficientsBeyondTheDegreeAreZeroAfterTheDriversFit) {
    CLowSquareCalc calc;
    calc.m_bNoFreeTerm = 1;
    calc.m_nDegree = 1;
    calc.m_points = {{1.0, 2.0}, {2.0, 4.0}};
    for (double& b : calc.m_B) b = 5.0;
    calc.Solve();
    EXPECT_EQ(calc.m_B[0], 0.0);
    EXPECT_EQ(calc.m_B[1], 2.0);
    for (int i = 2; i <= CLowSquareCalc::kMaxDegree; ++i) ASSERT_EQ(calc.m_B[i], 0.0) << i;
}

// The driver's solver leaves its matrix and right-hand sides unset: whatever they hold, the
// solve must come out as from a new, all-zero solver, bit for bit.
TEST(CLowSquareCalc, AnUnsetSolverSolvesAsAZeroedOne) {
    struct Case {
        int degree;
        int noFreeTerm;
    } cases[] = {{1, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 1}};
    const std::vector<CLowSquareCalc::Point> points = {{0.3, 1.7}, {-2.5, 4.1}, {1e3, 3.3}, {7.25, -0.5}, {1.1, 9.0}};
    for (const Case& c : cases) {
        CLowSquareCalc zeroed;
        CLowSquareCalc unset{CLowSquareCalc::Unset{}};
        for (auto& row : unset.m_A)
            for (double& a : row) a = std::nan("");
        for (double& b : unset.m_B) b = std::nan("");
        for (CLowSquareCalc* calc : {&zeroed, &unset}) {
            calc->m_nDegree = c.degree;
            calc->m_bNoFreeTerm = c.noFreeTerm;
            calc->m_points = points;
            calc->Solve();
        }
        for (int i = 0; i <= CLowSquareCalc::kMaxDegree; ++i)
            ASSERT_TRUE(SameDouble(unset.m_B[i], zeroed.m_B[i])) << "degree " << c.degree << ", c" << i;
    }
}
