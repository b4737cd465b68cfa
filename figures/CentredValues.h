// Values centred about their mean without loss: scaled by a power of two (exact), so that no
// square of a value or of a deviation overflows or vanishes, with the mean taken about the first
// value, so that equal values have exactly their value as mean and deviations of 0. The figures
// of replicates and of the adequacy of a calibration are computed on them.
#pragma once
#include <cmath>
#include <vector>

// value i = 2^scale · (mean + deviations[i]).
struct CentredValues {
    int scale = 0;      // the largest magnitude of the scaled values lies in [0.5, 1)
    double mean = 0.0;  // the first value plus the mean of the differences from it
    std::vector<double> deviations;

    // The mean in the values' units.
    double Mean() const { return std::ldexp(mean, scale); }
};

// Of finite values, at least one.
CentredValues Centre(const std::vector<double>& values);

// True when every value is a finite number.
bool AllFinite(const std::vector<double>& values);
