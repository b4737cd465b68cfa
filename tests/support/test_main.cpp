// The main of every test program: GoogleTest's, with a watchdog. When a single test runs
// longer than its limit (--test_timeout=SECONDS, 20 by default), the watchdog names the test
// on standard error and ends the program with exit status 124, so that a hang fails within
// seconds and says where, rather than waiting for the time limit of the whole program.
// With --hold_display (given to the programs that show windows), the program takes its turn
// on the Wine session's display before its first window and keeps it to its end, so that no
// other run's input reaches its windows, nor its input theirs.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "display_turn.h"

namespace {

constexpr int kDefaultSeconds = 20;
constexpr UINT kHungExitCode = 124;
constexpr char kFlag[] = "--test_timeout=";
constexpr char kHoldDisplayFlag[] = "--hold_display";

// Takes --hold_display out of the arguments; whether it was there.
bool TakeHoldDisplayFlag(int& argc, char** argv) {
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kHoldDisplayFlag) == 0) {
            found = true;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return found;
}

std::string ProgramName() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const char* slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

// Takes --test_timeout=SECONDS out of the arguments; the default when it is absent.
int TakeTimeoutFlag(int& argc, char** argv) {
    int seconds = kDefaultSeconds;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kFlag, sizeof kFlag - 1) == 0) {
            const int value = std::atoi(argv[i] + sizeof kFlag - 1);
            if (value > 0) seconds = value;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return seconds;
}

// Writes straight to the standard error handle: the C runtime's stream lock may be held by
// the very test that hangs.
void WriteToStandardError(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

class Watchdog : public testing::EmptyTestEventListener {
public:
    explicit Watchdog(int seconds) : limit_(seconds), thread_([this] { Watch(); }) {}

    ~Watchdog() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void OnTestStart(const testing::TestInfo& info) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            name_ = std::string(info.test_suite_name()) + "." + info.name();
            started_ = std::chrono::steady_clock::now();
            running_ = true;
            ++generation_;
        }
        changed_.notify_all();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            running_ = false;
        }
        changed_.notify_all();
    }

private:
    // Waits for each test in turn; one that is still the running test at its deadline ends
    // the program.
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_) {
            if (!running_) {
                changed_.wait(lock, [this] { return stopping_ || running_; });
                continue;
            }
            const unsigned long long watched = generation_;
            const auto deadline = started_ + std::chrono::seconds(limit_);
            if (changed_.wait_until(lock, deadline, [&] { return stopping_ || !running_ || generation_ != watched; }))
                continue;
            WriteToStandardError("\nwatchdog: test " + name_ + " has run longer than its limit of " +
                                 std::to_string(limit_) + " s; the program ends here\n");
            TerminateProcess(GetCurrentProcess(), kHungExitCode);
        }
    }

    const int limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string name_;
    std::chrono::steady_clock::time_point started_;
    bool running_ = false;
    bool stopping_ = false;
    unsigned long long generation_ = 0;
    std::thread thread_;  // last: starts once the members above exist
};

}  // namespace

int main(int argc, char** argv) {
    const int seconds = TakeTimeoutFlag(argc, argv);
    std::unique_ptr<desktop::DisplayTurnOnFirstWindow> displayTurn;
    if (TakeHoldDisplayFlag(argc, argv)) displayTurn = std::make_unique<desktop::DisplayTurnOnFirstWindow>(ProgramName());
    testing::InitGoogleTest(&argc, argv);
    Watchdog watchdog(seconds);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    listeners.Append(&watchdog);
    const int result = RUN_ALL_TESTS();
    listeners.Release(&watchdog);
    return result;
}
