#include "host_assert.h"

namespace hosttest {

::testing::AssertionResult Contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << part << "\" not in:\n" << text;
}

::testing::AssertionResult Refused(const HostRun& run, std::initializer_list<std::string> parts) {
    if (run.exitCode != 2)
        return ::testing::AssertionFailure() << "exit status " << run.exitCode << ", not 2; standard error:\n"
                                             << run.err;
    for (const std::string& part : parts)
        if (run.err.find(part) == std::string::npos)
            return ::testing::AssertionFailure() << "\"" << part << "\" not in:\n" << run.err;
    if (!run.out.empty()) return ::testing::AssertionFailure() << "standard output is not empty:\n" << run.out;
    return ::testing::AssertionSuccess();
}

}  // namespace hosttest
