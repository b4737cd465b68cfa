// The command line of a program started with CreateProcess.
#pragma once
#include <string>

namespace desktop {

// One argument quoted so that the program's runtime (and Wine, for a Unix program) splits the
// command line back into the very same text: in double quotes, with the backslashes before a
// quote, and before the closing one, doubled.
std::wstring QuotedArgument(const std::wstring& argument);

}  // namespace desktop
