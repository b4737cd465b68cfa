// The uncertainty member quantify --uncertainty writes for one peak, checked against figures
// computed apart: every number to 1e-9 relative, dof and outsideRange exactly, ustd null without
// the reference mixtures, and no reason where figures are given.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace quantifytest {

struct UncertaintyFigures {
    double amount, u, U, k, ucal, ustd, low, high;
    int dof;
    bool outside;
};

inline void ExpectRelative(const nlohmann::json& actual, double expected, const std::string& what) {
    ASSERT_TRUE(actual.is_number()) << what << ": " << actual.dump();
    EXPECT_NEAR(actual.get<double>(), expected, 1e-9 * std::fabs(expected)) << what;
}

inline void ExpectUncertainty(const nlohmann::json& peak, const UncertaintyFigures& e, bool standards) {
    ExpectRelative(peak["amount"], e.amount, "amount");
    const nlohmann::json& u = peak["uncertainty"];
    ExpectRelative(u["u"], e.u, "u");
    ExpectRelative(u["U"], e.U, "U");
    ExpectRelative(u["k"], e.k, "k");
    EXPECT_EQ(u["dof"], e.dof);
    ASSERT_TRUE(u["interval"].is_array()) << u.dump();
    ASSERT_EQ(u["interval"].size(), 2u);
    ExpectRelative(u["interval"][0], e.low, "low");
    ExpectRelative(u["interval"][1], e.high, "high");
    ExpectRelative(u["ucal"], e.ucal, "ucal");
    if (standards) ExpectRelative(u["ustd"], e.ustd, "ustd");
    else EXPECT_TRUE(u["ustd"].is_null());
    EXPECT_EQ(u["outsideRange"], e.outside);
    EXPECT_TRUE(u["reason"].is_null());
}

}  // namespace quantifytest
