// Runs the stand-in host program (calibhost.exe next to the test program), or another program
// next to it, as a separate process and collects what it printed; temporary folders for its
// files.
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

// Runs the program of that file name next to the test program with the arguments (UTF-8);
// it is stopped after timeoutSeconds (exit code 124).
HostRun RunProgram(const std::string& program, const std::vector<std::string>& args, int timeoutSeconds = 120);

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
