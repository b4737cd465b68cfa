// Where a command's result goes: a file named with -o, or standard output.
#pragma once
#include <functional>
#include <string>

#include "file_name.h"
#include "json_writer.h"

namespace calibhost {

// Hands `write` a sink for the output. The name is resolved first (ResolveFileName: "-" and
// /dev/stdout are standard output, a name Windows would take for another file is refused);
// an empty name writes to standard output. A file is written as a new temporary file beside
// it (a fresh name that no existing file has, its name shortened where the suffix would make
// it too long), marked to be deleted by the system if the run dies (also while the final move
// waits for another run's), and then moved over it, so that a failure leaves neither a
// half-written output nor any other file touched. A file that is replaced keeps its
// permission bits; a read-only file, and a file with other hard links (which would keep the
// old bytes), are refused. A symbolic link stays: the file it leads to is replaced. A device
// or a pipe is written straight through. Throws OutputError naming the file (or standard
// output) and the reason, also when memory runs out while writing.
void WriteOutputFile(const std::wstring& name, const std::function<void(ByteSink&)>& write);

// What WriteOutputFile checks before it writes anything, for a run to check its outputs
// before it does its work: OutputError naming the file and the reason.
void CheckOutputFile(const std::wstring& name);

// Whether writing the file `written` names would write the one `other` names (which the run
// reads or writes, as `otherUse` says): one existing file (through links and different
// spellings too), one stream ("-" is standard input to read, standard output to write), or,
// for a file not made yet, the same path. A name refused throws, as ResolveFileName does.
bool SameFile(const std::wstring& written, const std::wstring& other, FileUse otherUse);

}  // namespace calibhost
