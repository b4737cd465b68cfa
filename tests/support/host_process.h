// Runs the stand-in host program (calibhost.exe next to the test program), or another program
// next to it, as a separate process and collects what it printed; temporary folders for its
// files.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace hosttest {

struct HostRun {
    int exitCode = -1;
    std::string out;  // standard output, UTF-8
    std::string err;  // standard error, UTF-8
};

// How the program is started, where it differs from the usual run.
struct HostOptions {
    // Standard output goes to this file (a Windows path such as "Z:\\dev\\full") instead of
    // being collected.
    std::string stdoutPath;
    // Standard output is a pipe whose reading end is already closed.
    bool stdoutClosedPipe = false;
    // Non-zero: once the program's imported DLLs are loaded (before its own code runs), and
    // again after each DLL it loads later, all its free address space but one region of this
    // many bytes (and gaps below 1 MB) is reserved, so that it runs out of memory early; the
    // DLLs the run loads on its way (the plug-in) take nothing from what is left.
    std::size_t memoryLeft = 0;
    // The program is stopped after this many seconds (exit code 124).
    int timeoutSeconds = 120;
    // Called with the program's process id once the process exists, before its code runs.
    std::function<void(unsigned long processId)> beforeStart;
    // Called once the program runs, with its process handle (to stop it, say); the run is
    // waited for when it returns.
    std::function<void(void* process)> whileRunning;
};

// Runs calibhost.exe (next to the test program) with the arguments (UTF-8).
HostRun RunHost(const std::vector<std::string>& args, const HostOptions& options = {});

// Runs the program of that file name next to the test program with the arguments (UTF-8).
HostRun RunProgram(const std::string& program, const std::vector<std::string>& args, const HostOptions& options = {});

// Runs a program of the machine's own (Linux) system from the Wine test: Wine starts it, but
// cannot wait for it or learn its exit status, so a shell around it records both in files
// that are polled. args[0] is the program, looked up on the Unix PATH; arguments must not
// contain backslashes. The program is stopped after timeoutSeconds (exit code 124).
HostRun RunUnixProgram(const std::vector<std::string>& args, int timeoutSeconds);
// Runs calibhost.exe as Wine runs it from a Unix shell, with Unix environment settings
// ("NAME=value") before it: a program's time zone is the one of the Unix process that started
// Wine, not the TZ of its Windows environment. Backslashes in the arguments become slashes
// (a Windows path needs none).
HostRun RunHostFromUnix(const std::vector<std::string>& settings, std::vector<std::string> args,
                        int timeoutSeconds = 60);
// The Unix path of a Windows path (UTF-8), or an empty text.
std::string UnixPath(const std::string& windowsPath);
// The Windows path of an absolute Unix path, through drive Z: (the Unix root).
std::string WindowsPath(const std::string& unixPath);

// A fresh folder for one test's files, removed with its files afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::string Path(const std::string& name) const { return m_path + "\\" + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    // An empty folder inside, removed with the folder.
    void MakeFolder(const std::string& name) const;
    // The file's bytes, or an empty text and false if it does not exist.
    bool Read(const std::string& name, std::string& bytes) const;
    // The names of the files and folders in the folder, sorted.
    std::vector<std::string> Names() const;

private:
    std::string m_path;
};

}  // namespace hosttest
