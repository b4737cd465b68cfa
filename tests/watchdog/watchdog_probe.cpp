// Tests for the watchdog to watch: run by watchdog_tests with a filter, never by ctest.
#include <gtest/gtest.h>
#include <windows.h>

TEST(Probe, Hangs) {
    for (;;) ::Sleep(1000);
}

// Each of these stays below a limit of one second, all of them together above it.
class ProbeQuick : public testing::TestWithParam<int> {};
TEST_P(ProbeQuick, TakesAWhile) { ::Sleep(600); }
INSTANTIATE_TEST_SUITE_P(Three, ProbeQuick, testing::Values(1, 2, 3));
