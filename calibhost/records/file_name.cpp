#include "file_name.h"

#include <windows.h>

#include <cwchar>
#include <optional>
#include <vector>

#include "plain_number.h"
#include "records_json.h"
#include "text.h"
#include "unix_shell.h"

namespace calibhost {
namespace {

// Wine's code page of Unix file names, and the prefix of a Unix path that Wine opens the Unix
// way (no letter case ignored, no dot dropped, ".." through links), for short paths only.
constexpr UINT kUnixCodePage = 65010;
const std::wstring kUnixPrefix = L"\\\\?\\unix";

// Wine's conversions between Windows and Unix names; null when the program runs elsewhere.
struct WineNames {
    char*(__cdecl* toUnix)(const wchar_t*) = nullptr;
    wchar_t*(__cdecl* toWindows)(const char*) = nullptr;
};

const WineNames& Wine() {
    static const WineNames names = [] {
        WineNames found;
        const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
        found.toUnix = reinterpret_cast<char*(__cdecl*)(const wchar_t*)>(
            reinterpret_cast<void*>(::GetProcAddress(kernel, "wine_get_unix_file_name")));
        found.toWindows = reinterpret_cast<wchar_t*(__cdecl*)(const char*)>(
            reinterpret_cast<void*>(::GetProcAddress(kernel, "wine_get_dos_file_name")));
        return found;
    }();
    return names;
}

std::wstring FromUnixBytes(const char* bytes) {
    const int n = ::MultiByteToWideChar(kUnixCodePage, 0, bytes, -1, nullptr, 0);
    std::wstring wide(n > 0 ? static_cast<std::size_t>(n) : 1, L'\0');
    if (n > 0) ::MultiByteToWideChar(kUnixCodePage, 0, bytes, -1, &wide[0], n);
    wide.resize(wide.size() - 1);
    return wide;
}

std::string ToUnixBytes(const std::wstring& text) {
    const int n = ::WideCharToMultiByte(kUnixCodePage, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(n > 0 ? static_cast<std::size_t>(n) : 1, '\0');
    if (n > 0) ::WideCharToMultiByte(kUnixCodePage, 0, text.c_str(), -1, &bytes[0], n, nullptr, nullptr);
    bytes.resize(bytes.size() - 1);
    return bytes;
}

// The Unix path Wine finds for a Windows name, by its Windows rules.
std::optional<std::wstring> WineUnixPath(const std::wstring& windowsName) {
    if (!Wine().toUnix) return std::nullopt;
    char* path = Wine().toUnix(windowsName.c_str());
    if (!path) return std::nullopt;
    std::wstring unixPath = FromUnixBytes(path);
    ::HeapFree(::GetProcessHeap(), 0, path);
    return unixPath;
}

// The Windows name Wine gives a Unix path.
std::optional<std::wstring> WineWindowsName(const std::wstring& unixPath) {
    if (!Wine().toWindows) return std::nullopt;
    wchar_t* name = Wine().toWindows(ToUnixBytes(unixPath).c_str());
    if (!name) return std::nullopt;
    std::wstring windowsName = name;
    ::HeapFree(::GetProcessHeap(), 0, name);
    return windowsName;
}

std::vector<std::wstring> Parts(const std::wstring& name, const wchar_t* separators) {
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find_first_of(separators, start);
        parts.push_back(name.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos) return parts;
        start = end + 1;
    }
}

// A Unix path with "." and empty parts dropped and ".." taken back by name, as Windows does.
std::vector<std::wstring> NormalParts(const std::wstring& unixPath) {
    std::vector<std::wstring> parts;
    for (const std::wstring& part : Parts(unixPath, L"/")) {
        if (part.empty() || part == L".") continue;
        if (part == L"..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    return parts;
}

std::wstring Joined(const std::vector<std::wstring>& parts) {
    std::wstring path;
    for (const std::wstring& part : parts) path += L"/" + part;
    return path.empty() ? L"/" : path;
}

wchar_t Upper(wchar_t ch) { return ch >= L'a' && ch <= L'z' ? static_cast<wchar_t>(ch - L'a' + L'A') : ch; }

// Whether Windows takes the last part of a name for a device: the part before its first dot
// (or colon), trailing blanks dropped, in any letter case.
bool IsDeviceName(const std::wstring& part) {
    std::wstring stem = part.substr(0, part.find_first_of(L".:"));
    while (!stem.empty() && stem.back() == L' ') stem.pop_back();
    for (wchar_t& ch : stem) ch = Upper(ch);
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (stem == device) return true;
    if (stem.size() != 4 || (stem.compare(0, 3, L"COM") != 0 && stem.compare(0, 3, L"LPT") != 0)) return false;
    const wchar_t digit = stem[3];
    return (digit >= L'1' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' || digit == L'\u00B3';
}

bool IsDriveLetter(wchar_t ch) { return (ch >= L'a' && ch <= L'z') || (ch >= L'A' && ch <= L'Z'); }
bool IsSeparator(wchar_t ch) { return ch == L'\\' || ch == L'/'; }

class Refusal {
public:
    Refusal(const std::wstring& name, FileUse use) : m_name(Printable(WideToUtf8(name))), m_use(use) {}
    [[noreturn]] void operator()(const std::string& why) const {
        const std::string message = m_name + ": refused: " + why;
        if (m_use == FileUse::kRead) throw InputError(message);
        throw OutputError(message);
    }

private:
    std::string m_name;
    FileUse m_use;
};

std::string Shown(const std::wstring& text) { return Printable(WideToUtf8(text)); }

// The run's own streams under their Unix names, and the other names of what belongs to the
// calling process, which the Wine server (it opens the files) would take for its own.
StandardStream StreamOf(const std::wstring& unixPath, const Refusal& refuse) {
    const std::vector<std::wstring> parts = NormalParts(unixPath);
    const std::wstring path = Joined(parts);
    if (path == L"/dev/stdin") return StandardStream::kInput;
    if (path == L"/dev/stdout") return StandardStream::kOutput;
    if (path == L"/dev/stderr") return StandardStream::kError;
    const bool fd = parts.size() == 3 && parts[0] == L"dev" && parts[1] == L"fd";
    const bool procFd =
        parts.size() == 4 && parts[0] == L"proc" && (parts[1] == L"self" || parts[1] == L"thread-self") && parts[2] == L"fd";
    if (fd || procFd) {
        const std::optional<std::int64_t> number = desktop::ReadWholeNumber(parts.back(), 0, 2);
        if (number) return *number == 0 ? StandardStream::kInput : *number == 1 ? StandardStream::kOutput : StandardStream::kError;
    }
    const bool own = (parts.size() >= 2 && parts[0] == L"dev" && (parts[1] == L"fd" || parts[1] == L"tty")) ||
                     (parts.size() >= 2 && parts[0] == L"proc" && (parts[1] == L"self" || parts[1] == L"thread-self"));
    if (own)
        refuse("it names a stream or file of the calling process, which this program cannot reach under Wine "
               "(standard input, output and error can be named: -, /dev/stdin, /dev/stdout, /dev/stderr)");
    return StandardStream::kNone;
}

// A stream named for the wrong direction is refused.
void CheckDirection(StandardStream stream, FileUse use, const Refusal& refuse) {
    if (use == FileUse::kRead && stream != StandardStream::kInput) refuse("standard output and error cannot be read");
    if (use == FileUse::kWrite && stream == StandardStream::kInput) refuse("standard input cannot be written");
}

// The Unix path of the file the Wine server opens for a name, or an empty text when it opens
// none.
std::wstring OpenedByTheServer(const std::wstring& path, DWORD& type) {
    type = FILE_TYPE_UNKNOWN;
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::wstring();
    type = ::GetFileType(file);
    std::wstring final(32768, L'\0');
    const DWORD n = ::GetFinalPathNameByHandleW(file, &final[0], static_cast<DWORD>(final.size()), 0);
    ::CloseHandle(file);
    if (n == 0 || n >= final.size()) return std::wstring();
    final.resize(n);
    if (final.rfind(L"\\\\?\\", 0) == 0) final.erase(0, 4);
    const std::optional<std::wstring> unixPath = WineUnixPath(final);
    return unixPath ? *unixPath : std::wstring();
}

// One of the run's own streams that a name leads to through symbolic links (to /dev/stdout,
// /dev/fd/0, /proc/self/fd/1, or to the very file or pipe a stream is). The Wine server opens
// files for this program, and follows such links to its own streams, not the run's. So where
// this process finds no plain file by the name (a device, a pipe) or the server opens a device
// or pipe where this process finds a plain file, the Unix shell, run with this program's
// streams, compares the file the name leads to with the one the server opens (the same: the
// name is no stream) and with the run's streams. An input is not opened before it is read (a
// pipe would lose what its writer wrote).
StandardStream StreamBehind(const std::wstring& path, const std::wstring& unixPath, FileUse use,
                            const Refusal& refuse) {
    std::wstring opened;
    DWORD type = FILE_TYPE_UNKNOWN;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return StandardStream::kNone;
        opened = OpenedByTheServer(path, type);
        if (type == FILE_TYPE_DISK || type == FILE_TYPE_UNKNOWN) return StandardStream::kNone;
    } else {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return StandardStream::kNone;
        if (use == FileUse::kWrite) opened = OpenedByTheServer(path, type);
    }
    const ShellAnswer answer = RunUnixShell(L"if [ -z \"$2\" ] || ! [ \"$1\" -ef \"$2\" ]; then "
                                            L"[ \"$1\" -ef /dev/stdin ] && rm -f -- \"$3\"; "
                                            L"[ \"$1\" -ef /dev/stdout ] && rm -f -- \"$4\"; "
                                            L"[ \"$1\" -ef /dev/stderr ] && rm -f -- \"$5\"; fi; "
                                            L"exec </dev/null >/dev/null 2>&1; rm -f -- \"$6\"",
                                            {unixPath, opened}, 3, true);
    if (!answer.problem.empty())
        refuse("it is a device or pipe, which may be one of this run's own streams, and that could not be told (" +
               answer.problem + ")");
    const bool in = answer.given[0], out = answer.given[1], error = answer.given[2];
    if (use == FileUse::kRead) return in ? StandardStream::kInput : StandardStream::kNone;
    if (out) return StandardStream::kOutput;
    if (error) return StandardStream::kError;
    return in ? StandardStream::kInput : StandardStream::kNone;
}

bool SameFolder(const std::wstring& a, const std::wstring& b) {
    BY_HANDLE_FILE_INFORMATION infoA{}, infoB{};
    for (auto [path, info] : {std::pair{&a, &infoA}, std::pair{&b, &infoB}}) {
        const HANDLE folder = ::CreateFileW(path->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (folder == INVALID_HANDLE_VALUE) return true;  // nothing to tell apart
        const bool known = ::GetFileInformationByHandle(folder, info) != 0;
        ::CloseHandle(folder);
        if (!known) return true;
    }
    return infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber && infoA.nFileIndexHigh == infoB.nFileIndexHigh &&
           infoA.nFileIndexLow == infoB.nFileIndexLow;
}

// Windows takes ".." back by name; Unix goes up from the folder a symbolic link leads to. The
// folder up to the last ".." is compared both ways (Wine opens a "\\?\unix" path the Unix way,
// for paths of up to about 240 characters).
void RefuseDotDotAfterLinks(const std::wstring& unixPath, const Refusal& refuse) {
    const std::vector<std::wstring> parts = Parts(unixPath, L"/");
    std::size_t last = parts.size();
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i] == L"..") last = i;
    if (last == parts.size()) return;
    std::wstring folder;
    for (std::size_t i = 0; i <= last; ++i) folder += (i ? L"/" : L"") + parts[i];
    constexpr std::size_t kLongestUnixPrefixPath = 230;
    const std::optional<std::wstring> byName = WineWindowsName(Joined(NormalParts(folder)));
    if (folder.size() > kLongestUnixPrefixPath || !byName) return;
    if (!SameFolder(kUnixPrefix + folder, *byName))
        refuse("Windows would take \"..\" back by name, and Unix goes up from the folder a symbolic link leads to: "
               "name the folder without \"..\"");
}

// A Unix name that Windows would find as another entry: one whose letter case differs where
// the name itself does not exist (in any alphabet, as Windows folds letter case).
void RefuseAnotherFile(const std::wstring& unixPath, const Refusal& refuse) {
    const std::optional<std::wstring> windowsName = WineWindowsName(unixPath);
    const std::optional<std::wstring> found = windowsName ? WineUnixPath(*windowsName) : std::nullopt;
    if (!found) return;
    const std::vector<std::wstring> named = NormalParts(unixPath), taken = NormalParts(*found);
    if (named == taken) return;
    for (std::size_t i = 0; i < named.size() && i < taken.size(); ++i) {
        if (named[i] == taken[i]) continue;
        if (::CompareStringOrdinal(named[i].c_str(), -1, taken[i].c_str(), -1, TRUE) == CSTR_EQUAL)
            refuse("Windows would take it for the existing \"" + Shown(taken[i]) +
                   "\" (the names differ in letter case only)");
        break;
    }
    refuse("Windows would take it for \"" + Shown(*found) + "\"");
}

std::wstring CurrentUnixFolder() {
    static const std::optional<std::wstring> folder = WineUnixPath(L".");
    return folder ? *folder : std::wstring();
}

}  // namespace

ResolvedName ResolveFileName(const std::wstring& name, FileUse use) {
    const Refusal refuse(name, use);
    ResolvedName resolved;
    if (name.empty()) refuse("an empty text names no file");
    if (name == L"-") {
        resolved.stream = use == FileUse::kRead ? StandardStream::kInput : StandardStream::kOutput;
        return resolved;
    }
    const bool windowsName =
        (name.size() >= 3 && IsDriveLetter(name[0]) && name[1] == L':' && IsSeparator(name[2])) || name[0] == L'\\';
    if (!windowsName && name.size() >= 2 && IsDriveLetter(name[0]) && name[1] == L':')
        refuse("Windows would take " + Shown(name.substr(0, 2)) + " for a drive");
    if (!windowsName && name.find(L'\\') != std::wstring::npos)
        refuse("Windows would take the backslash for a folder separator");
    const std::vector<std::wstring> parts = Parts(name, windowsName ? L"\\/" : L"/");
    for (const std::wstring& part : parts) {
        if (part == L"." || part == L".." || part.empty() || (part.back() != L'.' && part.back() != L' ')) continue;
        std::wstring kept = part;
        while (!kept.empty() && (kept.back() == L'.' || kept.back() == L' ')) kept.pop_back();
        refuse(std::string("Windows would drop the ") + (part.back() == L'.' ? "dot" : "blank") + " at the end of \"" +
               Shown(part) + "\" and take it for \"" + Shown(kept) + "\"");
    }
    if (IsDeviceName(parts.back())) {
        std::wstring device = parts.back().substr(0, parts.back().find_first_of(L".: "));
        for (wchar_t& ch : device) ch = Upper(ch);
        refuse("Windows takes \"" + Shown(parts.back()) + "\" for its device " + Shown(device) +
               " (a device name in any folder, with any extension)");
    }

    if (!Wine().toUnix) {  // not under Wine: the name is a Windows name
        resolved.path = name;
        return resolved;
    }
    std::wstring unixPath;
    if (windowsName) {
        const std::optional<std::wstring> found = WineUnixPath(name);
        if (!found) {  // no such drive, say: opening the name fails with the system's reason
            resolved.path = name;
            return resolved;
        }
        unixPath = *found;
    } else {
        unixPath = name[0] == L'/' ? name : CurrentUnixFolder() + L"/" + name;
    }
    resolved.stream = StreamOf(unixPath, refuse);
    if (resolved.stream != StandardStream::kNone) {
        CheckDirection(resolved.stream, use, refuse);
        return resolved;
    }
    if (windowsName) {
        resolved.path = name;
    } else {
        RefuseDotDotAfterLinks(unixPath, refuse);
        RefuseAnotherFile(unixPath, refuse);
        // Nothing in the Windows name of the Unix path is taken for anything else now: the
        // system finds the very file by it.
        const std::optional<std::wstring> path = WineWindowsName(unixPath);
        resolved.path = path ? *path : name;
    }
    resolved.stream = StreamBehind(resolved.path, unixPath, use, refuse);
    if (resolved.stream != StandardStream::kNone) {
        CheckDirection(resolved.stream, use, refuse);
        resolved.path.clear();
    }
    return resolved;
}

std::wstring UnixPathOf(const std::wstring& name) {
    const std::optional<std::wstring> unixPath = WineUnixPath(name);
    return unixPath ? *unixPath : std::wstring();
}

std::wstring WindowsNameOf(const std::wstring& unixPath) {
    const std::optional<std::wstring> name = WineWindowsName(unixPath);
    return name ? *name : std::wstring();
}

}  // namespace calibhost
