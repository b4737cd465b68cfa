// The distributions the statistical tests take their critical values and p-values from
// (Boost.Math), and what a test that applies says when it cannot compute its statistic.
#pragma once

// Whether a test that applies computed its statistic, and if not, why.
enum class StatisticState {
    kComputed,
    kValueNotFinite,  // a value the test takes, or its statistic, is not a finite number
    kNoSpread,        // the spread the statistic is divided by is zero: equal values, or points
                      // that lie on the fit within the rounding of the data
};

// The quantile of Student's t distribution at probability p with the given degrees of freedom.
double StudentQuantile(double p, double degrees);

// The value that Student's t with the given degrees of freedom exceeds with probability q
// (the upper quantile, computed from q itself: no loss for a small q).
double StudentUpperQuantile(double q, double degrees);

// The value that F(d1, d2) exceeds with probability q.
double FisherUpperQuantile(double q, double d1, double d2);

// The probability that |T| is at least |t| for Student's T with the given degrees of freedom:
// the two-sided p-value of t.
double StudentTwoSidedP(double t, double degrees);

// The probability that F(d1, d2) is at least f: the upper-tail p-value of f (f >= 0).
double FisherUpperP(double f, double d1, double d2);
