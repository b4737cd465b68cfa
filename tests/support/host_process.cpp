#include "host_process.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "program_arguments.h"

namespace hosttest {
namespace {

std::wstring Wide(const std::string& text) {
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    if (n) ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
    return wide;
}

std::string Narrow(const std::wstring& text) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(n), '\0');
    if (n) ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &narrow[0], n, nullptr, nullptr);
    return narrow;
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::wstring Quote(const std::wstring& arg) { return desktop::QuotedArgument(arg); }

HANDLE InheritableFile(const std::wstring& path) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string Slurp(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The address space of a process held by its debugger, reserved all but one region of `left`
// bytes and gaps below 1 MB (too small for big blocks, enough for the loader). The blocks are
// placed by the system, so they also fill the areas it keeps for its own allocations.
class AddressSpaceSqueeze {
public:
    AddressSpaceSqueeze(HANDLE process, std::size_t left) : m_process(process), m_left(left) {}
    ~AddressSpaceSqueeze() { Release(); }

    void Apply() {
        void* spare = ::VirtualAllocEx(m_process, nullptr, m_left, MEM_RESERVE, PAGE_NOACCESS);
        for (std::size_t block = std::size_t(1) << 28; block >= (1u << 20); block /= 2)
            while (void* taken = ::VirtualAllocEx(m_process, nullptr, block, MEM_RESERVE, PAGE_NOACCESS))
                m_blocks.push_back(taken);
        if (spare) ::VirtualFreeEx(m_process, spare, 0, MEM_RELEASE);
    }
    void Release() {
        for (void* block : m_blocks) ::VirtualFreeEx(m_process, block, 0, MEM_RELEASE);
        m_blocks.clear();
    }

private:
    HANDLE m_process;
    std::size_t m_left;
    std::vector<void*> m_blocks;
};

// Follows the program as its debugger until it ends, or stops it (exit code 124) when it runs
// longer than the timeout. Once the loader has mapped the DLLs the program imports (the
// loader's breakpoint) its address space is squeezed to `left` bytes, and again after every
// DLL it maps later (the plug-in and what the plug-in imports, some 4 MB): what the run maps
// on its way never takes from the memory left for its data, however much of it the system
// needed meanwhile.
void RunSqueezed(const PROCESS_INFORMATION& pi, std::size_t left, int timeoutSeconds) {
    AddressSpaceSqueeze squeeze(pi.hProcess, left);
    bool started = false, stopped = false;
    const DWORD deadline = ::GetTickCount() + static_cast<DWORD>(timeoutSeconds) * 1000;
    for (;;) {
        DEBUG_EVENT event;
        const int remaining = static_cast<int>(deadline - ::GetTickCount());
        if (!::WaitForDebugEvent(&event, stopped ? 10000 : static_cast<DWORD>(std::max(remaining, 0)))) {
            if (stopped) break;  // a process that does not end even when stopped
            ::TerminateProcess(pi.hProcess, 124);
            stopped = true;
            continue;
        }
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
            case CREATE_PROCESS_DEBUG_EVENT:
                if (event.u.CreateProcessInfo.hFile) ::CloseHandle(event.u.CreateProcessInfo.hFile);
                break;
            case LOAD_DLL_DEBUG_EVENT:
                if (event.u.LoadDll.hFile) ::CloseHandle(event.u.LoadDll.hFile);
                if (started) {
                    squeeze.Release();
                    squeeze.Apply();
                }
                break;
            case EXCEPTION_DEBUG_EVENT:
                if (!started && event.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT) {
                    started = true;
                    squeeze.Apply();
                } else {
                    status = DBG_EXCEPTION_NOT_HANDLED;
                }
                break;
            default:
                break;
        }
        ::ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) break;
    }
}

}  // namespace

HostRun RunHost(const std::vector<std::string>& args, const HostOptions& options) {
    return RunProgram("calibhost.exe", args, options);
}

HostRun RunProgram(const std::string& program, const std::vector<std::string>& args, const HostOptions& options) {
    const std::wstring folder = ProgramFolder();
    std::wstring command = Quote(folder + Wide(program));
    for (const std::string& arg : args) command += L" " + Quote(Wide(arg));

    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring stem = std::wstring(temp) + L"calibhost-run-" + std::to_wstring(::GetCurrentProcessId());
    const std::wstring outPath = stem + L".out", errPath = stem + L".err";
    HANDLE out = InheritableFile(options.stdoutPath.empty() ? outPath : Wide(options.stdoutPath));
    HANDLE err = InheritableFile(errPath);
    if (options.stdoutClosedPipe) {
        ::CloseHandle(out);
        HANDLE reading = nullptr;
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        ::CreatePipe(&reading, &out, &sa, 0);
        ::CloseHandle(reading);
    }
    HANDLE in = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ::SetHandleInformation(in, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);

    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    HostRun run;
    const DWORD flags = options.memoryLeft ? DEBUG_ONLY_THIS_PROCESS : options.beforeStart ? CREATE_SUSPENDED : 0;
    if (::CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, flags, nullptr, nullptr, &si, &pi)) {
        if (options.memoryLeft) RunSqueezed(pi, options.memoryLeft, options.timeoutSeconds);
        if (options.beforeStart && !options.memoryLeft) {
            options.beforeStart(pi.dwProcessId);
            ::ResumeThread(pi.hThread);
        }
        if (options.whileRunning) options.whileRunning(pi.hProcess);
        if (::WaitForSingleObject(pi.hProcess, static_cast<DWORD>(options.timeoutSeconds) * 1000) == WAIT_TIMEOUT)
            ::TerminateProcess(pi.hProcess, 124);
        DWORD code = 0;
        ::GetExitCodeProcess(pi.hProcess, &code);
        run.exitCode = static_cast<int>(code);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
    }
    ::CloseHandle(in);
    ::CloseHandle(out);
    ::CloseHandle(err);
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    ::DeleteFileW(outPath.c_str());
    ::DeleteFileW(errPath.c_str());
    return run;
}

TempFolder::TempFolder() {
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    static int counter = 0;
    // A folder of its own: one left behind by an earlier process of the same id is skipped.
    std::wstring path;
    do {
        path = std::wstring(temp) + L"calibhost-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
               std::to_wstring(++counter);
    } while (!::CreateDirectoryW(path.c_str(), nullptr) && ::GetLastError() == ERROR_ALREADY_EXISTS);
    m_path = Narrow(path);
}

TempFolder::~TempFolder() {
    const std::wstring folder = Wide(m_path);
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring path = folder + L"\\" + found.cFileName;
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ::DeleteFileW(path.c_str());
            else if (found.cFileName != std::wstring(L".") && found.cFileName != std::wstring(L".."))
                ::RemoveDirectoryW(path.c_str());  // the empty folders a test made
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryW(folder.c_str());
}

void TempFolder::MakeFolder(const std::string& name) const { ::CreateDirectoryW(Wide(Path(name)).c_str(), nullptr); }

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(Wide(Path(name)).c_str(), std::ios::binary);
    out << bytes;
}

bool TempFolder::Read(const std::string& name, std::string& bytes) const {
    std::ifstream in(Wide(Path(name)).c_str(), std::ios::binary);
    if (!in) {
        bytes.clear();
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return true;
}

std::vector<std::string> TempFolder::Names() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((Wide(m_path) + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") names.push_back(Narrow(name));
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string UnixPath(const std::string& windowsPath) {
    typedef char*(__cdecl * ToUnixFn)(const wchar_t*);
    const auto toUnix = reinterpret_cast<ToUnixFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return std::string();
    char* path = toUnix(Wide(windowsPath).c_str());
    if (!path) return std::string();
    std::string unixPath = path;
    ::HeapFree(::GetProcessHeap(), 0, path);
    return unixPath;
}

HostRun RunHostFromUnix(const std::vector<std::string>& settings, std::vector<std::string> args,
                        int timeoutSeconds) {
    std::vector<std::string> command = {"env"};
    command.insert(command.end(), settings.begin(), settings.end());
    command.push_back("wine");
    command.push_back(UnixPath(Narrow(ProgramFolder() + L"calibhost.exe")));
    for (std::string& arg : args) {
        std::replace(arg.begin(), arg.end(), '\\', '/');
        command.push_back(arg);
    }
    return RunUnixProgram(command, timeoutSeconds);
}

std::string WindowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

HostRun RunUnixProgram(const std::vector<std::string>& args, int timeoutSeconds) {
    HostRun run;
    typedef wchar_t*(__cdecl * ToDosFn)(const char*);
    const auto toDos = reinterpret_cast<ToDosFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    wchar_t* shell = toDos ? toDos("/bin/sh") : nullptr;
    if (!shell || args.empty()) {
        run.err = "not running under Wine, or no program given";
        return run;
    }
    const std::wstring shellPath = shell;
    ::HeapFree(::GetProcessHeap(), 0, shell);

    const TempFolder folder;
    const std::string unixFolder = UnixPath(folder.Path(""));
    // The shell writes the status under a temporary name and renames it, so a status file
    // that exists is complete.
    const std::string script =
        "o=$1/out; e=$2/err; s=$3/status; t=$4; shift 4; "
        "timeout -k 5 \"$t\" \"$@\" >\"$o\" 2>\"$e\" </dev/null; echo $? >\"$s.part\"; mv \"$s.part\" \"$s\"";
    std::wstring command = Quote(L"/bin/sh") + L" -c " + Quote(Wide(script)) + L" runner";
    for (int i = 0; i < 3; ++i) command += L" " + Quote(Wide(unixFolder));
    command += L" " + std::to_wstring(timeoutSeconds);
    for (const std::string& arg : args) command += L" " + Quote(Wide(arg));

    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(shellPath.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        run.err = "cannot start /bin/sh";
        return run;
    }
    if (pi.hThread) ::CloseHandle(pi.hThread);
    if (pi.hProcess) ::CloseHandle(pi.hProcess);
    std::string status;
    const DWORD deadline = ::GetTickCount() + static_cast<DWORD>(timeoutSeconds + 15) * 1000;
    while (!folder.Read("status", status) && static_cast<int>(deadline - ::GetTickCount()) > 0) ::Sleep(50);
    if (status.empty()) {
        run.exitCode = 124;
        run.err = "no status from the program within its time";
        return run;
    }
    run.exitCode = std::atoi(status.c_str());
    folder.Read("out", run.out);
    folder.Read("err", run.err);
    return run;
}

}  // namespace hosttest
