#include "headless_browser.h"

namespace hosttest {

HostRun RunHeadlessBrowser(const std::vector<std::string>& args, int timeoutSeconds) {
    const char* const script =
        "browser=${CHROMIUM:-chromium}; "
        "command -v \"$browser\" >/dev/null 2>&1 || "
        "{ echo \"no browser: $browser is not on the PATH (install chromium or set CHROMIUM)\" >&2; exit 127; }; "
        "profile=$(mktemp -d) || exit 126; "
        "if [ \"$(id -u)\" = 0 ]; then set -- --no-sandbox \"$@\"; fi; "
        "\"$browser\" --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync --user-data-dir=\"$profile\" \"$@\"; "
        "status=$?; rm -rf \"$profile\"; exit $status";
    std::vector<std::string> command = {"/bin/sh", "-c", script, "browser"};
    command.insert(command.end(), args.begin(), args.end());
    return RunUnixProgram(command, timeoutSeconds);
}

std::string FileUrl(const std::string& windowsPath) {
    std::string url = "file://";
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : UnixPath(windowsPath)) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

}  // namespace hosttest
