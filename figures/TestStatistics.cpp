#include "TestStatistics.h"

#include <cmath>

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/students_t.hpp>

double StudentQuantile(double p, double degrees) {
    return boost::math::quantile(boost::math::students_t_distribution<double>(degrees), p);
}

double StudentUpperQuantile(double q, double degrees) {
    return boost::math::quantile(boost::math::complement(boost::math::students_t_distribution<double>(degrees), q));
}

double FisherUpperQuantile(double q, double d1, double d2) {
    return boost::math::quantile(boost::math::complement(boost::math::fisher_f_distribution<double>(d1, d2), q));
}

double StudentTwoSidedP(double t, double degrees) {
    const double upper =
        boost::math::cdf(boost::math::complement(boost::math::students_t_distribution<double>(degrees), std::fabs(t)));
    return 2.0 * upper;
}

double FisherUpperP(double f, double d1, double d2) {
    return boost::math::cdf(boost::math::complement(boost::math::fisher_f_distribution<double>(d1, d2), f));
}
