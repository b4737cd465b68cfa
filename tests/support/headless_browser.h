// Debian's chromium, run headless from a Wine test: a real browser that opens a page.
#pragma once
#include <string>
#include <vector>

#include "host_process.h"

namespace hosttest {

// Runs the browser found on the Unix PATH as `chromium`, or the one the CHROMIUM setting (an
// environment variable) names, headless, with a new empty profile, no network services of its
// own and no sandbox only when running as root, and the given arguments after those. Exit
// code 127 with a message when there is no browser.
HostRun RunHeadlessBrowser(const std::vector<std::string>& args, int timeoutSeconds = 30);

// The file: URL of a Windows path, for the browser.
std::string FileUrl(const std::string& windowsPath);

}  // namespace hosttest
