#include "unix_shell.h"

#include <windows.h>

#include <memory>

#include "file_name.h"
#include "program_arguments.h"
#include "text.h"

namespace calibhost {
namespace {

// A file in the temporary folder that the system deletes when this process closes it or ends:
// an answer the script gives by deleting it first.
class AnswerFile {
public:
    AnswerFile(const std::wstring& folder, std::size_t kind) {
        for (DWORD attempt = 0; attempt < 1000 && m_file == INVALID_HANDLE_VALUE; ++attempt) {
            wchar_t name[64];
            swprintf(name, 64, L"abscalib-%lx-%lx.%lu", static_cast<unsigned long>(::GetCurrentProcessId()),
                     static_cast<unsigned long>(attempt), static_cast<unsigned long>(kind));
            m_path = folder + name;
            m_file = ::CreateFileW(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
            if (m_file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
        }
    }
    ~AnswerFile() {
        if (m_file != INVALID_HANDLE_VALUE) ::CloseHandle(m_file);
    }
    AnswerFile(const AnswerFile&) = delete;
    AnswerFile& operator=(const AnswerFile&) = delete;

    bool Made() const { return m_file != INVALID_HANDLE_VALUE; }
    bool Given() const { return ::GetFileAttributesW(m_path.c_str()) == INVALID_FILE_ATTRIBUTES; }
    std::wstring UnixPath() const { return UnixPathOf(m_path); }

private:
    std::wstring m_path;
    HANDLE m_file = INVALID_HANDLE_VALUE;
};

}  // namespace

ShellAnswer RunUnixShell(const std::wstring& script, const std::vector<std::wstring>& arguments, std::size_t answers,
                         bool ownStreams) {
    ShellAnswer answer;
    const std::wstring shell = WindowsNameOf(L"/bin/sh");
    wchar_t folder[MAX_PATH + 1] = L"";
    if (shell.empty() || !::GetTempPathW(MAX_PATH + 1, folder)) {
        answer.problem = "no Unix shell to run";
        return answer;
    }
    std::vector<std::unique_ptr<AnswerFile>> files;
    for (std::size_t i = 0; i <= answers; ++i) {
        files.push_back(std::make_unique<AnswerFile>(folder, i));
        if (!files.back()->Made()) {
            answer.problem = "cannot make a file in the temporary folder (" + SystemErrorText(::GetLastError()) + ")";
            return answer;
        }
    }
    // Without its own streams the script's go nowhere, so that it holds no caller's pipe.
    std::wstring command = desktop::QuotedArgument(L"/bin/sh") + L" -c " +
                           desktop::QuotedArgument((ownStreams ? L"" : L"exec </dev/null >/dev/null 2>&1; ") + script) +
                           L" sh";
    for (const std::wstring& argument : arguments) command += L" " + desktop::QuotedArgument(argument);
    for (const std::unique_ptr<AnswerFile>& file : files) command += L" " + desktop::QuotedArgument(file->UnixPath());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(shell.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        answer.problem = "cannot start the Unix shell (" + SystemErrorText(::GetLastError()) + ")";
        return answer;
    }
    if (process.hThread) ::CloseHandle(process.hThread);
    if (process.hProcess) ::CloseHandle(process.hProcess);
    constexpr DWORD kLongestWait = 10000;
    const DWORD start = ::GetTickCount();
    while (!files.back()->Given()) {
        if (::GetTickCount() - start >= kLongestWait) {
            answer.problem = "the Unix shell did not finish within " + std::to_string(kLongestWait / 1000) + " s";
            return answer;
        }
        ::Sleep(1);
    }
    for (std::size_t i = 0; i < answers; ++i) answer.given.push_back(files[i]->Given());
    return answer;
}

}  // namespace calibhost
