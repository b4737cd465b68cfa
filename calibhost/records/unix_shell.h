// Running a small script of the system's Unix shell from the program under Wine. Wine starts a
// Unix program but cannot wait for it or read its exit status, so the script answers by
// deleting files the program made for it: each an answer, and one that says it is done.
#pragma once
#include <string>
#include <vector>

namespace calibhost {

struct ShellAnswer {
    std::string problem;      // why the script could not be run or did not finish; empty once done
    std::vector<bool> given;  // per answer file, whether the script deleted it
};

// Runs `script` with /bin/sh. The script's arguments are `arguments`, then the Unix paths of
// `answers` answer files, then the path of the file it deletes last, when it is done (within
// 10 s). With `ownStreams` the script runs with this program's standard input, output and
// error (to compare names with them; it must not keep them open); else with none.
ShellAnswer RunUnixShell(const std::wstring& script, const std::vector<std::wstring>& arguments, std::size_t answers,
                         bool ownStreams);

}  // namespace calibhost
