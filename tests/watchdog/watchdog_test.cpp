// The watchdog ends a program whose test hangs, soon and naming the test, and leaves alone a
// program whose tests each finish within the limit however long they take together.
#include <gtest/gtest.h>
#include <windows.h>

#include "host_process.h"

using hosttest::HostOptions;
using hosttest::HostRun;
using hosttest::RunProgram;

namespace {

HostRun RunProbe(const char* filter) {
    HostOptions options;
    options.timeoutSeconds = 15;
    return RunProgram("watchdog_probe.exe", {filter, "--test_timeout=1"}, options);
}

}  // namespace

TEST(Watchdog, EndsTheProgramWhenOneTestHangsAndNamesIt) {
    const DWORD start = ::GetTickCount();
    const HostRun run = RunProbe("--gtest_filter=Probe.Hangs");
    const DWORD elapsed = ::GetTickCount() - start;
    EXPECT_EQ(run.exitCode, 124);
    EXPECT_NE(run.err.find("watchdog: test Probe.Hangs has run longer than its limit of 1 s"), std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("[ RUN      ] Probe.Hangs"), std::string::npos) << run.out;
    EXPECT_LT(elapsed, 10000u) << "the probe was stopped by the caller, not by its watchdog";
}

TEST(Watchdog, TimesEachTestOnItsOwn) {
    const HostRun run = RunProbe("--gtest_filter=Three/ProbeQuick.*");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("[  PASSED  ] 3 tests."), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("watchdog"), std::string::npos) << run.err;
}
