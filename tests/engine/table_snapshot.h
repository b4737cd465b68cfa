// A deep copy of host records taken before a call, edited into what the call should leave,
// then compared with the records byte for byte (texts by their characters, doubles by
// their bits), so that any byte a call must not touch is checked too.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>

#include "records.h"

class TableSnapshot {
public:
    explicit TableSnapshot(const host::CalibTable& table) : m_expected(table) {}

    void SetCoefficients(std::size_t channel, std::size_t component, double k0, double k1);
    void Erase(std::size_t channel, std::size_t component);
    const host::CalibTable& expected() const { return m_expected; }

    ::testing::AssertionResult Matches(const host::CalibTable& actual) const;

private:
    host::CalibTable m_expected;
};

class ResultSnapshot {
public:
    explicit ResultSnapshot(const host::AssayResult& result) : m_expected(result) {}

    void SetAmount(std::size_t channel, std::size_t peak, double amount);

    ::testing::AssertionResult Matches(const host::AssayResult& actual) const;

private:
    host::AssayResult m_expected;
};
