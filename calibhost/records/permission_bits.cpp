#include "permission_bits.h"

#include "unix_shell.h"

namespace calibhost {

std::string CopyPermissionBits(const std::wstring& fromUnixPath, const std::wstring& toUnixPath) {
    if (fromUnixPath.empty() || toUnixPath.empty()) return {};
    const ShellAnswer answer = RunUnixShell(L"if chmod --reference=\"$1\" -- \"$2\"; then rm -f -- \"$3\"; fi; rm -f -- \"$4\"",
                                            {fromUnixPath, toUnixPath}, 1, false);
    if (!answer.problem.empty()) return "cannot run chmod: " + answer.problem;
    return answer.given[0] ? std::string() : "chmod failed";
}

}  // namespace calibhost
