#include "permission_bits.h"

#include <windows.h>

#include "file_name.h"
#include "program_arguments.h"
#include "text.h"

namespace calibhost {
namespace {

// A file in the temporary folder that the system deletes when this process closes it or ends:
// a signal the helper gives by deleting it first.
class Signal {
public:
    Signal(const std::wstring& folder, const wchar_t* kind) {
        for (DWORD attempt = 0; attempt < 1000 && m_file == INVALID_HANDLE_VALUE; ++attempt) {
            wchar_t name[64];
            swprintf(name, 64, L"abscalib-%lx-%lx.%ls", static_cast<unsigned long>(::GetCurrentProcessId()),
                     static_cast<unsigned long>(attempt), kind);
            m_path = folder + name;
            m_file = ::CreateFileW(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
            if (m_file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
        }
    }
    ~Signal() {
        if (m_file != INVALID_HANDLE_VALUE) ::CloseHandle(m_file);
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    bool Made() const { return m_file != INVALID_HANDLE_VALUE; }
    bool Given() const { return ::GetFileAttributesW(m_path.c_str()) == INVALID_FILE_ATTRIBUTES; }
    std::wstring UnixPath() const { return UnixPathOf(m_path); }

private:
    std::wstring m_path;
    HANDLE m_file = INVALID_HANDLE_VALUE;
};

}  // namespace

std::string CopyPermissionBits(const std::wstring& fromUnixPath, const std::wstring& toUnixPath) {
    if (fromUnixPath.empty() || toUnixPath.empty()) return {};
    const std::wstring shell = WindowsNameOf(L"/bin/sh");
    wchar_t folder[MAX_PATH + 1] = L"";
    if (shell.empty() || !::GetTempPathW(MAX_PATH + 1, folder)) return "no Unix shell to run chmod with";
    const Signal done(folder, L"done"), failed(folder, L"failed");
    if (!done.Made() || !failed.Made()) return "cannot make a file in the temporary folder (" + SystemErrorText(::GetLastError()) + ")";
    // Wine starts a Unix program but cannot wait for it: the shell tells that chmod is done by
    // deleting one of the two files. Its streams go nowhere, so that it holds no caller's pipe.
    std::wstring command = desktop::QuotedArgument(L"/bin/sh") + L" -c " +
                           desktop::QuotedArgument(L"exec </dev/null >/dev/null 2>&1; "
                                  L"if chmod --reference=\"$1\" -- \"$2\"; then rm -f -- \"$3\"; else rm -f -- \"$4\"; fi") +
                           L" sh";
    for (const std::wstring& argument : {fromUnixPath, toUnixPath, done.UnixPath(), failed.UnixPath()})
        command += L" " + desktop::QuotedArgument(argument);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(shell.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return "cannot start chmod (" + SystemErrorText(::GetLastError()) + ")";
    if (process.hThread) ::CloseHandle(process.hThread);
    if (process.hProcess) ::CloseHandle(process.hProcess);
    constexpr DWORD kLongestWait = 10000;
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < kLongestWait) {
        if (done.Given()) return {};
        if (failed.Given()) return "chmod failed";
        ::Sleep(1);
    }
    return "chmod did not finish within " + std::to_string(kLongestWait / 1000) + " s";
}

}  // namespace calibhost
