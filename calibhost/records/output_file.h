// Where a command's result goes: a file named with -o, or standard output.
#pragma once
#include <functional>
#include <string>

#include "json_writer.h"

namespace calibhost {

// Hands `write` a sink for the output. A named file is written as a new temporary file beside
// it (a fresh name that no existing file has, its name shortened where the suffix would make
// it too long), deleted by the system if the run dies at any moment, and once complete moved
// over it under a second fresh name, so that a failure leaves neither a half-written output
// nor any other file touched. A symbolic link
// stays: the file it leads to is replaced. A device or a pipe is written straight through.
// An empty name writes to standard output. Throws OutputError naming the file (or standard
// output) and the system's reason, also when memory runs out while writing.
void WriteOutputFile(const std::wstring& path, const std::function<void(ByteSink&)>& write);

// Whether two paths name one file: one existing file (through links and different spellings
// too), or, for a file not made yet, the same full path.
bool SameFile(const std::wstring& a, const std::wstring& b);

}  // namespace calibhost
