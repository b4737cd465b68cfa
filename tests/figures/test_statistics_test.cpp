// The distributions the tests use, against closed forms: Student's t with one and two degrees
// of freedom, F with two numerator degrees and F(1, 2).
#include <gtest/gtest.h>

#include <cmath>

#include "TestStatistics.h"

namespace {

const double kPi = std::acos(-1.0);

// Closed forms: one degree of freedom tan(pi (p - 1/2)); two a sqrt(2 / (1 - a^2)), a = 2p - 1.
TEST(TestStatistics, StudentQuantiles) {
    for (double p : {0.975, 0.995, 0.9916666666666667}) {
        EXPECT_NEAR(StudentQuantile(p, 1.0), std::tan(kPi * (p - 0.5)), 1e-12 * std::tan(kPi * (p - 0.5))) << p;
        const double a = 2.0 * p - 1.0;
        EXPECT_NEAR(StudentQuantile(p, 2.0), a * std::sqrt(2.0 / (1.0 - a * a)), 1e-12 * 10) << p;
    }
    EXPECT_NEAR(StudentQuantile(0.975, 1e6), 1.959963984540054, 1e-5) << "the normal distribution's";
    // The upper quantile from q itself, q = 1e-9 below what 1 - q keeps: cot(pi q) for one
    // degree of freedom, (1 - 2q) / sqrt(2q (1 - q)) for two.
    for (double q : {0.025, 1e-3, 1e-9}) {
        const double one = 1.0 / std::tan(kPi * q), two = (1.0 - 2.0 * q) / std::sqrt(2.0 * q * (1.0 - q));
        EXPECT_NEAR(StudentUpperQuantile(q, 1.0), one, 1e-12 * one) << q;
        EXPECT_NEAR(StudentUpperQuantile(q, 2.0), two, 1e-12 * two) << q;
    }
}

// P(|T| >= |t|): 1 - (2 / pi) atan |t| for one degree of freedom, 1 - |t| / sqrt(2 + t²) for two.
TEST(TestStatistics, StudentTwoSidedP) {
    for (double t : {0.0, 0.4, -1.5, 3.0, -12.0}) {
        const double one = 1.0 - 2.0 / kPi * std::atan(std::fabs(t));
        const double two = 1.0 - std::fabs(t) / std::sqrt(2.0 + t * t);
        EXPECT_NEAR(StudentTwoSidedP(t, 1.0), one, 1e-13) << t;
        EXPECT_NEAR(StudentTwoSidedP(t, 2.0), two, 1e-13) << t;
    }
}

// P(F >= f): (1 + 2f / d2)^(-d2 / 2) for F(2, d2), 1 - sqrt(f / (2 + f)) for F(1, 2); the upper
// quantile of F(2, d2) at q is (d2 / 2)(q^(-2 / d2) - 1).
TEST(TestStatistics, FisherUpperTail) {
    for (double d2 : {1.0, 3.0, 10.0}) {
        for (double f : {0.0, 0.5, 4.0, 48.0}) {
            const double p = std::pow(1.0 + 2.0 * f / d2, -d2 / 2.0);
            EXPECT_NEAR(FisherUpperP(f, 2.0, d2), p, 1e-13 * std::max(p, 1e-3)) << f << ", F(2, " << d2 << ")";
        }
        for (double q : {0.05, 0.0025, 1e-6}) {
            const double f = d2 / 2.0 * (std::pow(q, -2.0 / d2) - 1.0);
            EXPECT_NEAR(FisherUpperQuantile(q, 2.0, d2), f, 1e-11 * f) << q << ", F(2, " << d2 << ")";
        }
    }
    for (double f : {0.25, 1.0, 771.0}) EXPECT_NEAR(FisherUpperP(f, 1.0, 2.0), 1.0 - std::sqrt(f / (2.0 + f)), 1e-13) << f;
}

}  // namespace
