// Checks of what a run of the stand-in host printed.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "host_process.h"

namespace hosttest {

// The text holds the part; the failure shows both.
::testing::AssertionResult Contains(const std::string& text, const std::string& part);

// The run was refused as bad usage or bad input: exit status 2, a message on standard error
// holding every part, and nothing on standard output.
::testing::AssertionResult Refused(const HostRun& run, std::initializer_list<std::string> parts);

}  // namespace hosttest
