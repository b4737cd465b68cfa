// The Unix permission bits of a file that an output replaces. Windows has no call for them, and
// Wine lets a program set only the write bits (read-only or not) and, through a file's
// security, the owner's and everyone's bits together with the group's; so the system's chmod
// copies them.
#pragma once
#include <string>

namespace calibhost {

// Gives the file at `toUnixPath` the permission bits of the one at `fromUnixPath` (following
// a symbolic link there), through the system's chmod. Returns an empty text once done, or why
// it could not be done. Not under Wine (no Unix paths), there is nothing to do.
std::string CopyPermissionBits(const std::wstring& fromUnixPath, const std::wstring& toUnixPath);

}  // namespace calibhost
