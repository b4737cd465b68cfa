#include "CentredValues.h"

bool AllFinite(const std::vector<double>& values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

CentredValues Centre(const std::vector<double>& values) {
    CentredValues centred;
    double magnitude = 0.0;
    for (double v : values) magnitude = std::fmax(magnitude, std::fabs(v));
    centred.scale = magnitude == 0.0 ? 0 : std::ilogb(magnitude) + 1;
    // In that scale no square overflows, and the largest deviation is 0 or at least 2^-54, so
    // the squares that count never vanish.
    std::vector<double>& d = centred.deviations;
    d.resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) d[i] = std::ldexp(values[i], -centred.scale);
    const double n = static_cast<double>(values.size());
    const double first = d[0];
    double sum = 0.0;
    for (double v : d) sum += v - first;
    centred.mean = first + sum / n;
    for (double& v : d) v -= centred.mean;
    return centred;
}
