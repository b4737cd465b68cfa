// The spread of replicate injections of one amount and the tests for outlying values among
// them: per group the mean, the standard deviation, the relative standard deviation of single
// injections, the relative range and Grubbs' test; across the groups of a component Cochran's
// test of the largest variance. Each takes the areas as they are, in level order (a group of
// AmountGroups gives them).
//
// Every figure is computed on the values scaled by a power of two (exact) and centred about
// their mean, which is taken about the first value: equal values give a mean equal to them, a
// deviation of 0, an RSD of 0 and a Grubbs statistic of 0, and neither values near the largest
// double nor values near the smallest make a square overflow or vanish.
#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "TestStatistics.h"

// How a test of the most outlying item judges it: accepted as correct up to the critical value
// at 5 %, a straggler above it up to the critical value at 1 %, an outlier above that. A
// statistic equal to a critical value is not above it.
enum class OutlierVerdict { kCorrect, kStraggler, kOutlier };

OutlierVerdict JudgeSuspect(double statistic, double critical5, double critical1);

// Grubbs' test for one outlying value among n >= 3: G = max |x - mean| / s, s the sample
// standard deviation, and the two-sided critical values
// (n - 1) / sqrt(n) · sqrt(t² / (n - 2 + t²)), t Student's upper alpha / (2n) quantile at
// n - 2 degrees of freedom, for alpha 5 % and 1 %. For n = 3, G can be at most
// 2 / sqrt(3) = 1.15470, hardly above the critical values (1.15430 and 1.15468): only two
// nearly coinciding values reach them.
struct GrubbsFigures {
    int n = 0;
    double critical5 = 0.0, critical1 = 0.0;
    StatisticState state = StatisticState::kComputed;  // kValueNotFinite: a value is NaN or infinite
    std::optional<double> statistic;                   // G, when computed
    std::optional<std::size_t> suspect;  // index of the value farthest from the mean (the first of
                                         // equally far ones); none when G is 0 or not computed
    std::optional<OutlierVerdict> verdict;  // of the suspect, when G is computed
};

// None for fewer than three values.
std::optional<GrubbsFigures> GrubbsTest(const std::vector<double>& values);

// The replicates of one amount.
struct ReplicateFigures {
    int n = 0;
    int degrees = 0;              // of s: n - 1
    bool finite = false;          // every value is a finite number; else every figure is missing
    std::optional<double> mean;   // exact for equal values; n >= 1
    std::optional<double> s;      // sample standard deviation (n - 1 in the denominator); n >= 2,
                                  // missing where it lies beyond the range of a double
    std::optional<double> injectionRsd;   // RSD of single injections: s / |mean| · 100; n >= 2, mean != 0
    std::optional<double> relativeRange;  // (max - min) / |mean| · 100; n >= 2, mean != 0
    std::optional<GrubbsFigures> grubbs;  // n >= 3
};

ReplicateFigures MeasureReplicates(const std::vector<double>& values);

// Cochran's test of the largest variance among p >= 2 groups of the same n >= 2 values:
// C = largest s² / sum of s², and the critical values 1 / (1 + (p - 1) / F), F the upper
// alpha / p quantile of F(n - 1, (p - 1)(n - 1)), for alpha 5 % and 1 %. Each variance has
// n - 1 degrees of freedom.
struct CochranFigures {
    int groups = 0;  // p
    int n = 0;       // values in each group
    double critical5 = 0.0, critical1 = 0.0;
    StatisticState state = StatisticState::kComputed;  // kValueNotFinite: a value is NaN or
                                                       // infinite; kNoSpread: every variance is 0
    std::optional<double> statistic;     // C, when computed
    std::optional<std::size_t> largest;  // index of the group of the largest variance (the first
                                         // of equal ones), when C is computed
    std::optional<OutlierVerdict> verdict;  // of that group, when C is computed
};

// None for fewer than two groups, groups of unequal sizes or groups of fewer than two values.
std::optional<CochranFigures> CochranTest(const std::vector<std::vector<double>>& groups);
