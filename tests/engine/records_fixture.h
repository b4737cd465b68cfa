// Small builders for host records in tests, and exact comparisons of doubles.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "records.h"

namespace fixture {

inline host::CalibLevel Level(double area, double amount, std::int64_t runId = 0, bool used = true) {
    host::CalibLevel level;
    level.used = used ? 1 : 0;
    level.runId = runId;
    level.area = area;
    level.amount = amount;
    level.hostValue = 100.0;
    return level;
}

inline host::CalibComponent Component(const wchar_t* name, std::int32_t model,
                                      std::initializer_list<host::CalibLevel> levels = {}) {
    host::CalibComponent component;
    component.name = name;
    component.model = model;
    for (const host::CalibLevel& level : levels) component.levels.push_back(level);
    // Coefficients that a calculation must overwrite.
    component.k0 = 11.0;
    component.k1 = 12.0;
    component.k2 = 13.0;
    component.k3 = 14.0;
    return component;
}

inline host::CalibComponent Component(const wchar_t* name, std::int32_t model, const std::vector<host::CalibLevel>& levels) {
    host::CalibComponent component = Component(name, model);
    for (const host::CalibLevel& level : levels) component.levels.push_back(level);
    return component;
}

inline host::CalibChannel Channel(std::int32_t id, std::initializer_list<host::CalibComponent> components = {}) {
    host::CalibChannel channel;
    channel.id = id;
    for (const host::CalibComponent& component : components) channel.components.push_back(component);
    return channel;
}

inline host::CalibTable Table(std::initializer_list<host::CalibChannel> channels) {
    host::CalibTable table;
    for (const host::CalibChannel& channel : channels) table.channels.push_back(channel);
    return table;
}

inline host::AssayPeak Peak(const wchar_t* name, double area, double amount = -99.0, double valueA = 1.0,
                            double valueB = 1.0) {
    host::AssayPeak peak;
    peak.name = host::HostWString(name);
    peak.valueA = valueA;
    peak.area = area;
    peak.valueB = valueB;
    peak.amount = amount;
    return peak;
}

inline host::AssayChannel AssayChannel(std::initializer_list<host::AssayPeak> peaks) {
    host::AssayChannel channel;
    for (const host::AssayPeak& peak : peaks) channel.peaks.push_back(peak);
    return channel;
}

inline host::AssayResult Result(std::initializer_list<host::AssayChannel> channels) {
    host::AssayResult result;
    for (const host::AssayChannel& channel : channels) result.channels.push_back(channel);
    return result;
}

inline std::uint64_t Bits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Exact equality including the sign of zero.
inline ::testing::AssertionResult SameDouble(double actual, double expected) {
    if (Bits(actual) == Bits(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << actual << " is not " << expected;
}

inline ::testing::AssertionResult Coefficients(const host::CalibComponent& c, double k0, double k1) {
    if (Bits(c.k0) == Bits(k0) && Bits(c.k1) == Bits(k1) && Bits(c.k2) == 0 && Bits(c.k3) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << "k0..k3 = " << c.k0 << ", " << c.k1 << ", " << c.k2
                                         << ", " << c.k3 << "; expected " << k0 << ", " << k1 << ", 0, 0";
}

}  // namespace fixture
