// The file a name means. The users of the stand-in host name files the Unix way; the program
// runs under Wine, which looks a name up the Windows way: a letter-case variant of the name
// where the name itself does not exist, a trailing dot or blank dropped, a device (NUL,
// COM1, ...) for a device's name in any folder and with any extension, "/dev/stdout" opened
// by the Wine server, whose streams are not the run's. Every file a run reads or writes goes
// through ResolveFileName first.
#pragma once
#include <string>

namespace calibhost {

// What a name is resolved for: to read the file or to write it.
enum class FileUse { kRead, kWrite };

enum class StandardStream { kNone, kInput, kOutput, kError };

struct ResolvedName {
    // The Windows name to open the file by (for a Unix name, the one Wine gives its Unix path,
    // which the checks have made sure leads to no other file). Empty for a stream.
    std::wstring path;
    StandardStream stream = StandardStream::kNone;
};

// The file a name means: a Unix name (absolute, or relative to the current folder) names the
// Unix file of exactly that name; a Windows name ("C:\...", "Z:/...", "\...") the file Windows
// finds for it. "-" is standard input (reading) or output (writing); so are "/dev/stdin",
// "/dev/stdout", "/dev/stderr" and their "/dev/fd/N" and "/proc/self/fd/N" forms (N up to 2),
// and a name that leads to one of the run's streams through symbolic links (asked of the Unix
// shell where the name is a device or pipe, or leads to one through a link of the process).
// Refused, with InputError (reading) or OutputError (writing) naming the file and why: a name
// Windows would take for another file (a Unix name whose entry does not exist but a
// letter-case variant does, a part ending in a dot or blank, a device name as the last part,
// a backslash in a Unix name, a drive-relative name such as "c:x.json"), a stream the wrong
// way round, and the other names of the calling process's own streams and files
// ("/dev/fd/5", "/proc/self/...", "/dev/tty"), which the Wine server would open for itself.
ResolvedName ResolveFileName(const std::wstring& name, FileUse use);

// The Unix path of a Windows name, or an empty text when there is none (not under Wine).
std::wstring UnixPathOf(const std::wstring& windowsName);
// The Windows name Wine gives a Unix path, or an empty text when there is none.
std::wstring WindowsNameOf(const std::wstring& unixPath);

}  // namespace calibhost
