// Comparing a report's JSON with the members an expectation names.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace reporttest {

inline ::testing::AssertionResult Contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << part << "\" not in:\n" << text.substr(0, 4000);
}

// Compares the members that the expectation names: numbers to a relative 1e-12, failure
// texts by a part that each must contain, everything else exactly.
inline void ExpectSubset(const nlohmann::json& actual, const nlohmann::json& expected, const std::string& path) {
    if (expected.is_object()) {
        ASSERT_TRUE(actual.is_object()) << path << ": " << actual.dump();
        for (const auto& item : expected.items()) {
            ASSERT_TRUE(actual.contains(item.key())) << path << "/" << item.key() << " missing in " << actual.dump();
            if (item.key() == "failures") {
                const nlohmann::json& texts = actual[item.key()];
                ASSERT_EQ(texts.size(), item.value().size()) << path << "/failures: " << texts.dump();
                for (std::size_t i = 0; i < texts.size(); ++i)
                    EXPECT_TRUE(Contains(texts[i].get<std::string>(), item.value()[i].get<std::string>()))
                        << path << "/failures/" << i;
                continue;
            }
            ExpectSubset(actual[item.key()], item.value(), path + "/" + item.key());
        }
    } else if (expected.is_array()) {
        ASSERT_TRUE(actual.is_array()) << path << ": " << actual.dump();
        ASSERT_EQ(actual.size(), expected.size()) << path << ": " << actual.dump();
        for (std::size_t i = 0; i < expected.size(); ++i)
            ExpectSubset(actual[i], expected[i], path + "/" + std::to_string(i));
    } else if (expected.is_number() && !expected.is_boolean()) {
        ASSERT_TRUE(actual.is_number()) << path << ": " << actual.dump();
        const double a = actual.get<double>(), e = expected.get<double>();
        EXPECT_LE(std::fabs(a - e), 1e-12 * std::max(1.0, std::fabs(e))) << path << ": " << a << " vs " << e;
    } else {
        EXPECT_EQ(actual, expected) << path;
    }
}

}  // namespace reporttest
