// Runs the stand-in host program (calibhost.exe next to the test program) as a separate
// process and collects what it printed; temporary folders for its files.
#pragma once
#include <string>
#include <vector>

namespace hosttest {

struct HostRun {
    int exitCode = -1;
    std::string out;  // standard output, UTF-8
    std::string err;  // standard error, UTF-8
};

// Runs calibhost.exe (next to the test program) with the arguments (UTF-8).
HostRun RunHost(const std::vector<std::string>& args);

// Runs a program of the machine's own (Linux) system from the Wine test: Wine starts it, but
// cannot wait for it or learn its exit status, so a shell around it records both in files
// that are polled. args[0] is the program, looked up on the Unix PATH; arguments must not
// contain backslashes. The program is stopped after timeoutSeconds (exit code 124).
HostRun RunUnixProgram(const std::vector<std::string>& args, int timeoutSeconds);
// The Unix path of a Windows path (UTF-8), or an empty text.
std::string UnixPath(const std::string& windowsPath);

// A fresh folder for one test's files, removed with its files afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::string Path(const std::string& name) const { return m_path + "\\" + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    // The file's bytes, or an empty text and false if it does not exist.
    bool Read(const std::string& name, std::string& bytes) const;

private:
    std::string m_path;
};

}  // namespace hosttest
