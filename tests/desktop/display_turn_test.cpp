// The turn on the display handed to the processes its holder starts: theirs while the holder
// runs, and only the holder's: not once it has ended, nor for another process given its id.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "display_turn.h"
#include "host_process.h"

namespace {

constexpr char kHeldEvent[] = "ABSCALIB_TEST_TURN_HELD";

std::int64_t StartOf(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    ::GetProcessTimes(process, &created, &exited, &kernel, &user);
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime);
}

// Run by the test below in a process of its own: takes the turn, tells so, and keeps it until
// it is killed.
TEST(DisplayTurnHelper, DISABLED_HoldsTheTurnUntilKilled) {
    ASSERT_EQ(desktop::HoldDisplay("display-turn helper"), "");
    char name[64] = "";
    ASSERT_TRUE(::GetEnvironmentVariableA(kHeldEvent, name, sizeof name));
    const HANDLE held = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, name);
    ASSERT_NE(held, nullptr);
    ::SetEvent(held);
    ::Sleep(15000);
}

TEST(DisplayTurn, TheRunsAHolderStartsShareItsTurnOnlyWhileItRuns) {
    const std::string event = "abscalib-test-turn-held-" + std::to_string(::GetCurrentProcessId());
    const HANDLE held = ::CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    ::SetEnvironmentVariableA(kHeldEvent, event.c_str());
    ::SetEnvironmentVariableA("ABSCALIB_DISPLAY_WAIT", "0");
    hosttest::HostOptions options;
    options.timeoutSeconds = 30;
    options.whileRunning = [&](void* process) {
        ASSERT_EQ(::WaitForSingleObject(held, 20000), WAIT_OBJECT_0) << "the helper took the turn";
        const std::string id = std::to_string(::GetProcessId(process));
        const std::int64_t started = StartOf(process);
        const auto claimAs = [&](const std::string& mark) {
            ::SetEnvironmentVariableA("ABSCALIB_DISPLAY_HOLDER", mark.c_str());
            return desktop::HoldDisplay("display-turn test");
        };
        // Started by the holder: the turn is shared at once.
        EXPECT_EQ(claimAs(id + ":" + std::to_string(started)), "");
        EXPECT_FALSE(desktop::HoldsDisplay());
        // The holder's id, but a process started at another time (the id given to another
        // process since): no share.
        EXPECT_NE(claimAs(id + ":" + std::to_string(started + 1)).find("held by display-turn helper"),
                  std::string::npos);
        EXPECT_NE(claimAs(id).find("held by display-turn helper"), std::string::npos) << "no start time";
        // The holder killed, and the next run in the turn (here a thread) not yet named in
        // the record: the killed holder's run gets no share.
        ::TerminateProcess(process, 9);
        ::WaitForSingleObject(process, 10000);
        const HANDLE next = ::CreateEventA(nullptr, TRUE, FALSE, nullptr), done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        std::thread nextRun([&] {
            const HANDLE turn = ::CreateMutexA(nullptr, FALSE, "abscalib-display-turn");
            const DWORD outcome = ::WaitForSingleObject(turn, 10000);
            ::SetEvent(next);
            ::WaitForSingleObject(done, 10000);
            if (outcome == WAIT_OBJECT_0 || outcome == WAIT_ABANDONED) ::ReleaseMutex(turn);
            ::CloseHandle(turn);
        });
        ::WaitForSingleObject(next, 10000);
        const std::string refused = claimAs(id + ":" + std::to_string(started));
        EXPECT_NE(refused.find("the display is held by"), std::string::npos) << refused;
        EXPECT_FALSE(desktop::HoldsDisplay());
        ::SetEvent(done);
        nextRun.join();
        ::CloseHandle(next);
        ::CloseHandle(done);
    };
    const hosttest::HostRun run = hosttest::RunProgram(
        "desktop_tests.exe",
        {"--gtest_also_run_disabled_tests", "--gtest_filter=DisplayTurnHelper.DISABLED_HoldsTheTurnUntilKilled"}, options);
    EXPECT_EQ(run.exitCode, 9) << run.out << run.err;
    for (const char* variable : {kHeldEvent, "ABSCALIB_DISPLAY_WAIT", "ABSCALIB_DISPLAY_HOLDER"})
        ::SetEnvironmentVariableA(variable, nullptr);
    ::CloseHandle(held);
    // With nobody holding it, the turn is this process's own.
    EXPECT_EQ(desktop::HoldDisplay("display-turn test"), "");
    EXPECT_TRUE(desktop::HoldsDisplay());
    desktop::ReleaseDisplay();
}

// A run that may not wait is refused at once and never told of waiting; a turn given back
// leaves no record naming its holder; a turn whose holder was killed is taken without a fault.
TEST(DisplayTurn, NoWaitAReleasedTurnAndAnAbandonedOne) {
    const std::string what = "display-turn test " + std::to_string(::GetCurrentProcessId());
    ASSERT_EQ(desktop::HoldDisplay(what), "");
    EXPECT_NE(desktop::DisplayHolder().find(what), std::string::npos) << desktop::DisplayHolder();
    desktop::ReleaseDisplay();
    EXPECT_EQ(desktop::DisplayHolder().find(what), std::string::npos) << "still named: " << desktop::DisplayHolder();

    const std::string event = "abscalib-test-turn-abandoned-" + std::to_string(::GetCurrentProcessId());
    const HANDLE held = ::CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    ::SetEnvironmentVariableA(kHeldEvent, event.c_str());
    hosttest::HostOptions options;
    options.timeoutSeconds = 30;
    options.whileRunning = [&](void* process) {
        ASSERT_EQ(::WaitForSingleObject(held, 20000), WAIT_OBJECT_0) << "the helper took the turn";
        ::SetEnvironmentVariableA("ABSCALIB_DISPLAY_WAIT", "0");
        bool told = false;
        const std::string refused = desktop::HoldDisplay(what, [&](const std::string&) { told = true; });
        EXPECT_NE(refused.find("the display is held by display-turn helper"), std::string::npos) << refused;
        EXPECT_NE(refused.find("; waited 0 s"), std::string::npos) << refused;
        EXPECT_FALSE(told) << "a run that may not wait was told it waits";
        EXPECT_FALSE(desktop::HoldsDisplay());
        ::SetEnvironmentVariableA("ABSCALIB_DISPLAY_WAIT", nullptr);
        // Killed while it holds the turn: the turn is abandoned, and ours on asking.
        ::TerminateProcess(process, 9);
        ::WaitForSingleObject(process, 10000);
        EXPECT_EQ(desktop::HoldDisplay(what), "");
        EXPECT_TRUE(desktop::HoldsDisplay());
        EXPECT_NE(desktop::DisplayHolder().find(what), std::string::npos) << desktop::DisplayHolder();
        desktop::ReleaseDisplay();
    };
    const hosttest::HostRun run = hosttest::RunProgram(
        "desktop_tests.exe",
        {"--gtest_also_run_disabled_tests", "--gtest_filter=DisplayTurnHelper.DISABLED_HoldsTheTurnUntilKilled"}, options);
    EXPECT_EQ(run.exitCode, 9) << run.out << run.err;
    ::SetEnvironmentVariableA(kHeldEvent, nullptr);
    ::CloseHandle(held);
    EXPECT_FALSE(desktop::HoldsDisplay());
}

}  // namespace
