#include "output_file.h"

#include <windows.h>

#include <cwchar>

#include "file_name.h"
#include "out_of_memory.h"
#include "permission_bits.h"
#include "text.h"

namespace calibhost {
namespace {

// A write through a handle failed with this system error code.
struct WriteFailed {
    DWORD code;
};

// The output could not be placed for a reason of its own (a read-only file, say).
struct Unwritable {
    std::string reason;
};

class HandleSink : public ByteSink {
public:
    explicit HandleSink(HANDLE handle) : m_handle(handle) {}
    void Write(const char* data, std::size_t size) override {
        unsigned long error = 0;
        if (!WriteToHandle(m_handle, data, size, error)) throw WriteFailed{error};
    }

private:
    HANDLE m_handle;
};

class StandardOutputSink : public ByteSink {
public:
    void Write(const char* data, std::size_t size) override { WriteOut(data, size); }
};

std::wstring Hex(unsigned long value) {
    wchar_t text[12];
    swprintf(text, 12, L"%lx", value);
    return text;
}

// Where the name begins in a path.
std::size_t NameStart(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? 0 : slash + 1;
}

// The path with its name cut so that the name and the suffix fit into the 255 bytes of UTF-8
// a file name may have (the file system counts bytes), cut between whole characters.
std::wstring StemFor(const std::wstring& path, std::size_t suffixBytes) {
    constexpr std::size_t kLongestName = 255;
    const std::size_t start = NameStart(path);
    std::size_t end = start, bytes = 0;
    while (end < path.size()) {
        const wchar_t ch = path[end];
        const bool pair = ch >= 0xD800 && ch < 0xDC00 && end + 1 < path.size();
        const std::size_t size = pair ? 4 : ch < 0x80 ? 1 : ch < 0x800 ? 2 : 3;
        if (bytes + size + suffixBytes > kLongestName) break;
        bytes += size;
        end += pair ? 2 : 1;
    }
    return path.substr(0, end);
}

// Marks an open file to be deleted once its last handle closes, or takes the mark back; the
// system closes the handles of a process that is killed, so a killed run leaves no temporary
// file behind.
bool SetDeletePending(HANDLE file, bool remove) {
    FILE_DISPOSITION_INFO disposition = {};
    disposition.DeleteFile = remove ? TRUE : FALSE;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// Creates a file of a name no file in the output's folder has yet: the output's name with a
// suffix made of the process id and a counter; CREATE_NEW never opens an existing file.
HANDLE CreateTemporaryBeside(const std::wstring& path, std::wstring& temporary) {
    const std::wstring process = L"." + Hex(::GetCurrentProcessId()) + L"-";
    for (DWORD attempt = 0; attempt < 1000; ++attempt) {
        const std::wstring suffix = process + Hex(attempt) + L".tmp";
        temporary = StemFor(path, suffix.size()) + suffix;
        const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            if (SetDeletePending(file, true)) return file;
            const DWORD error = ::GetLastError();
            ::CloseHandle(file);
            ::DeleteFileW(temporary.c_str());
            throw WriteFailed{error};
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) throw WriteFailed{error};
    }
    throw WriteFailed{ERROR_FILE_EXISTS};
}

bool RenameOver(HANDLE file, const std::wstring& to) {
    std::string record(sizeof(FILE_RENAME_INFO) + to.size() * sizeof(wchar_t), '\0');
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(&record[0]);
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(to.size() * sizeof(wchar_t));
    std::wmemcpy(rename->FileName, to.c_str(), to.size() + 1);
    return ::SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(record.size())) != 0;
}

// Whether a program holds the output open (the error of a probe that may share it with
// nobody, ERROR_SUCCESS when none does): the system renames nothing over an open file.
DWORD HeldOpen(const std::wstring& path) {
    const HANDLE probe =
        ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        ::CloseHandle(probe);
        return ERROR_SUCCESS;
    }
    const DWORD error = ::GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? error : ERROR_SUCCESS;
}

// Moves the finished file, still open, over the output. Another run that moves its own file
// onto the same name at the same moment, or a program that holds the output, makes the move
// fail for a moment: it is tried again for a short while, so that the last writer wins. The
// file keeps its mark for deletion while it waits; the mark is taken back only for the move
// itself, and not while the output is held open, so that a run killed while it waits for a
// program to let go leaves nothing behind.
bool MoveOver(HANDLE file, const std::wstring& to) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        DWORD error = HeldOpen(to);
        if (error == ERROR_SUCCESS) {
            if (!SetDeletePending(file, false)) return false;
            if (RenameOver(file, to)) return true;
            error = ::GetLastError();
            SetDeletePending(file, true);
        }
        const bool conflict = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
                              error == ERROR_LOCK_VIOLATION;
        if (!conflict || ::GetTickCount() - start > 2000) {
            ::SetLastError(error);
            return false;
        }
        ::Sleep(5);
    }
}

// What the output's name holds now.
struct Target {
    enum Kind { kNothing, kFile, kDeviceOrPipe } kind = kNothing;
    std::wstring path;  // the file to replace: through symbolic links, the file they lead to
    DWORD attributes = 0;
    DWORD links = 0;
};

Target Examine(const std::wstring& path) {
    Target target;
    target.path = path;
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return target;
    const DWORD type = ::GetFileType(file);
    if (type == FILE_TYPE_DISK) {
        target.kind = Target::kFile;
        BY_HANDLE_FILE_INFORMATION info{};
        if (::GetFileInformationByHandle(file, &info)) {
            target.attributes = info.dwFileAttributes;
            target.links = info.nNumberOfLinks;
        }
        std::wstring final(32768, L'\0');
        const DWORD n = ::GetFinalPathNameByHandleW(file, &final[0], static_cast<DWORD>(final.size()), 0);
        if (n > 0 && n < final.size()) {
            final.resize(n);
            // "\\?\C:\..." names a drive path; other forms (network shares) are left as given.
            if (final.rfind(L"\\\\?\\", 0) == 0 && final.size() > 6 && final[5] == L':') final.erase(0, 4);
            if (final.size() > 1 && final[1] == L':') target.path = final;
        }
    } else if (type != FILE_TYPE_UNKNOWN) {
        target.kind = Target::kDeviceOrPipe;
    }
    ::CloseHandle(file);
    return target;
}

// A file the output may replace: not a directory, writable (as a direct write would find it)
// and without other names that would keep the old bytes.
void CheckReplaceable(const Target& target) {
    if (target.kind != Target::kFile) return;
    if (target.attributes & FILE_ATTRIBUTE_DIRECTORY) throw Unwritable{"it is a directory"};
    if (target.attributes & FILE_ATTRIBUTE_READONLY) throw Unwritable{"it is read-only"};
    const HANDLE probe = ::CreateFileW(target.path.c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_ACCESS_DENIED) throw WriteFailed{error};
    } else {
        ::CloseHandle(probe);
    }
    if (target.links > 1)
        throw Unwritable{"it has " + std::to_string(target.links - 1) + " other hard link" +
                         (target.links > 2 ? "s" : "") +
                         ", which a new file in its place would leave holding the old bytes; remove them, or write "
                         "to another name"};
}

void WriteThroughTemporary(const Target& target, const std::function<void(ByteSink&)>& write) {
    std::wstring temporary;
    const HANDLE file = CreateTemporaryBeside(target.path, temporary);
    try {
        HandleSink sink(file);
        write(sink);
        if (!::FlushFileBuffers(file)) throw WriteFailed{::GetLastError()};
        if (target.kind == Target::kFile) {
            const std::string problem = CopyPermissionBits(UnixPathOf(target.path), UnixPathOf(temporary));
            if (!problem.empty()) throw Unwritable{"cannot give the new file its permission bits: " + problem};
        }
        if (!MoveOver(file, target.path)) throw WriteFailed{::GetLastError()};
    } catch (...) {
        ::CloseHandle(file);  // still marked: the system deletes it
        throw;
    }
    if (!::CloseHandle(file)) throw WriteFailed{::GetLastError()};
}

// A device or a pipe (/dev/null, a FIFO) takes the output as it is made.
void WriteStraight(const std::wstring& path, const std::function<void(ByteSink&)>& write) {
    const HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw WriteFailed{::GetLastError()};
    try {
        HandleSink sink(file);
        write(sink);
    } catch (...) {
        ::CloseHandle(file);
        throw;
    }
    if (!::CloseHandle(file)) throw WriteFailed{::GetLastError()};
}

// Runs `work` on the output named `name`, turning its failures into OutputError.
template <class Work>
void AsOutput(const std::string& name, const char* what, Work&& work) {
    try {
        CatchOutOfMemory(work, [&] { return OutputError(name + ": out of memory while writing the output"); });
    } catch (const WriteFailed& e) {
        throw OutputError(name + ": cannot write " + what + " (" + SystemErrorText(e.code) + ")");
    } catch (const Unwritable& e) {
        throw OutputError(name + ": cannot write " + what + " (" + e.reason + ")");
    }
}

}  // namespace

void WriteOutputFile(const std::wstring& name, const std::function<void(ByteSink&)>& write) {
    const ResolvedName resolved =
        name.empty() ? ResolvedName{L"", StandardStream::kOutput} : ResolveFileName(name, FileUse::kWrite);
    switch (resolved.stream) {
        case StandardStream::kOutput: {
            StandardOutputSink sink;
            AsOutput("standard output", "the output", [&] { write(sink); });
            return;
        }
        case StandardStream::kError: {
            HandleSink sink(::GetStdHandle(STD_ERROR_HANDLE));
            AsOutput("standard error", "the output", [&] { write(sink); });
            return;
        }
        default:
            break;
    }
    AsOutput(Printable(WideToUtf8(name)), "the output file", [&] {
        const Target target = Examine(resolved.path);
        CheckReplaceable(target);
        if (target.kind == Target::kDeviceOrPipe)
            WriteStraight(resolved.path, write);
        else
            WriteThroughTemporary(target, write);
    });
}

void CheckOutputFile(const std::wstring& name) {
    const ResolvedName resolved = ResolveFileName(name, FileUse::kWrite);
    if (resolved.stream != StandardStream::kNone) return;
    AsOutput(Printable(WideToUtf8(name)), "the output file", [&] { CheckReplaceable(Examine(resolved.path)); });
}

bool SameFile(const std::wstring& written, const std::wstring& other, FileUse otherUse) {
    const ResolvedName first = ResolveFileName(written, FileUse::kWrite);
    const ResolvedName second = ResolveFileName(other, otherUse);
    if (first.stream != StandardStream::kNone || second.stream != StandardStream::kNone)
        return first.stream == second.stream;
    auto identify = [](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
        const HANDLE file = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        const bool known = ::GetFileInformationByHandle(file, &info) != 0;
        ::CloseHandle(file);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION infoA{}, infoB{};
    if (identify(first.path, infoA) && identify(second.path, infoB))
        return infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
               infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
    auto full = [](const std::wstring& path) {
        std::wstring buffer(32768, L'\0');
        const DWORD length = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), &buffer[0], nullptr);
        if (!length || length >= buffer.size()) return path;
        buffer.resize(length);
        return buffer;
    };
    return full(first.path) == full(second.path);
}

}  // namespace calibhost
