#include "output_file.h"

#include <windows.h>

#include <new>
#include <stdexcept>
#include <cwchar>
#include <vector>

#include "text.h"

namespace calibhost {
namespace {

// A write through a handle failed with this system error code.
struct WriteFailed {
    DWORD code;
};

class HandleSink : public ByteSink {
public:
    explicit HandleSink(HANDLE handle) : m_handle(handle) {}
    void Write(const char* data, std::size_t size) override {
        while (size > 0) {
            DWORD written = 0;
            const DWORD chunk = size > 0x100000 ? 0x100000 : static_cast<DWORD>(size);
            if (!::WriteFile(m_handle, data, chunk, &written, nullptr)) throw WriteFailed{::GetLastError()};
            if (written == 0) throw WriteFailed{ERROR_WRITE_FAULT};
            data += written;
            size -= written;
        }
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

// Marks an open file to be deleted once its last handle closes, or takes the mark back.
bool SetDeletePending(HANDLE file, bool remove) {
    FILE_DISPOSITION_INFO disposition = {};
    disposition.DeleteFile = remove ? TRUE : FALSE;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// Makes a file of a name no file in the output's folder has yet: the output's name with a
// suffix made of the process id and a counter (from `attempt` on); `make` creates it and
// fails with ERROR_FILE_EXISTS or ERROR_ALREADY_EXISTS where the name is taken.
template <class Make>
std::wstring FreshNameBeside(const std::wstring& path, DWORD& attempt, Make make) {
    const std::wstring process = L"." + Hex(::GetCurrentProcessId()) + L"-";
    for (; attempt < 1000; ++attempt) {
        const std::wstring suffix = process + Hex(attempt) + L".tmp";
        const std::wstring name = StemFor(path, suffix.size()) + suffix;
        if (make(name)) return name;
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) throw WriteFailed{error};
    }
    throw WriteFailed{ERROR_FILE_EXISTS};
}

// Creates the temporary file beside the output, deleted by the system when its handle
// closes: from the moment it exists, a run that ends before it is complete, also one that is
// killed, leaves nothing behind. CREATE_NEW never opens an existing file.
HANDLE CreateTemporaryBeside(const std::wstring& path, DWORD& attempt, std::wstring& temporary) {
    HANDLE file = INVALID_HANDLE_VALUE;
    temporary = FreshNameBeside(path, attempt, [&](const std::wstring& name) {
        file = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr,
                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        return file != INVALID_HANDLE_VALUE;
    });
    return file;
}

// Copies the bytes of the open file into a new file of the name, marked for deletion until
// the copy is complete. False, with the system's error, when the name cannot be created.
bool CopyBeside(HANDLE from, const std::wstring& name) {
    const HANDLE copy =
        ::CreateFileW(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (copy == INVALID_HANDLE_VALUE) return false;
    try {
        LARGE_INTEGER start = {};
        if (!SetDeletePending(copy, true) || !::SetFilePointerEx(from, start, nullptr, FILE_BEGIN))
            throw WriteFailed{::GetLastError()};
        std::vector<char> block(1 << 16);
        HandleSink sink(copy);
        for (;;) {
            DWORD read = 0;
            if (!::ReadFile(from, block.data(), static_cast<DWORD>(block.size()), &read, nullptr))
                throw WriteFailed{::GetLastError()};
            if (read == 0) break;
            sink.Write(block.data(), read);
        }
        if (!::FlushFileBuffers(copy) || !SetDeletePending(copy, false)) throw WriteFailed{::GetLastError()};
    } catch (...) {
        ::CloseHandle(copy);  // still marked: the system deletes it
        throw;
    }
    ::CloseHandle(copy);
    return true;
}

// Gives the complete temporary file a second fresh name beside the output, which stays when
// the temporary name goes with its handle: a hard link, or a copy where the file system makes
// no hard links.
std::wstring FinishedBeside(const std::wstring& path, DWORD& attempt, HANDLE file, const std::wstring& temporary) {
    return FreshNameBeside(path, attempt, [&](const std::wstring& name) {
        if (::CreateHardLinkW(name.c_str(), temporary.c_str(), nullptr)) return true;
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return false;
        return CopyBeside(file, name);
    });
}

// Moves the finished file over the output. Another run that moves its own file onto the same
// name at the same moment makes the move fail for a moment: it is tried again for a short
// while, so that the last writer wins.
bool MoveOver(const std::wstring& from, const std::wstring& to) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
        const DWORD error = ::GetLastError();
        const bool conflict = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
                              error == ERROR_LOCK_VIOLATION;
        if (!conflict || ::GetTickCount() - start > 2000) {
            ::SetLastError(error);
            return false;
        }
        ::Sleep(5);
    }
}

void WriteThroughTemporary(const std::wstring& path, const std::function<void(ByteSink&)>& write) {
    std::wstring temporary, finished;
    DWORD attempt = 0;
    const HANDLE file = CreateTemporaryBeside(path, attempt, temporary);
    try {
        HandleSink sink(file);
        write(sink);
        if (!::FlushFileBuffers(file)) throw WriteFailed{::GetLastError()};
        ++attempt;
        finished = FinishedBeside(path, attempt, file, temporary);
        if (!MoveOver(finished, path)) throw WriteFailed{::GetLastError()};
    } catch (...) {
        if (!finished.empty()) ::DeleteFileW(finished.c_str());
        ::CloseHandle(file);  // the system deletes the temporary file
        throw;
    }
    ::CloseHandle(file);  // the temporary name goes; the output holds the bytes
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

// What the output's name holds now: nothing yet, a regular file (through any symbolic links:
// `target` becomes the file they lead to, which is then replaced, the links kept) or a device
// or pipe.
bool IsDeviceOrPipe(const std::wstring& path, std::wstring& target) {
    target = path;
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const DWORD type = ::GetFileType(file);
    if (type == FILE_TYPE_DISK) {
        std::wstring final(32768, L'\0');
        const DWORD n = ::GetFinalPathNameByHandleW(file, &final[0], static_cast<DWORD>(final.size()), 0);
        if (n > 0 && n < final.size()) {
            final.resize(n);
            // "\\?\C:\..." names a drive path; other forms (network shares) are left as given.
            if (final.rfind(L"\\\\?\\", 0) == 0 && final.size() > 6 && final[5] == L':') final.erase(0, 4);
            if (final.size() > 1 && final[1] == L':') target = final;
        }
    }
    ::CloseHandle(file);
    return type != FILE_TYPE_DISK && type != FILE_TYPE_UNKNOWN;
}

void WriteToFile(const std::wstring& path, const std::function<void(ByteSink&)>& write) {
    std::wstring target;
    if (IsDeviceOrPipe(path, target))
        WriteStraight(path, write);
    else
        WriteThroughTemporary(target, write);
}

}  // namespace

void WriteOutputFile(const std::wstring& path, const std::function<void(ByteSink&)>& write) {
    if (path.empty()) {
        StandardOutputSink sink;
        try {
            write(sink);
        } catch (const std::bad_alloc&) {
            throw OutputError("standard output: out of memory while writing the output");
        } catch (const std::length_error&) {
            throw OutputError("standard output: out of memory while writing the output");
        }
        return;
    }
    const std::string name = WideToUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw OutputError(name + ": cannot write the output file (it is a directory)");
    try {
        WriteToFile(path, write);
    } catch (const WriteFailed& e) {
        throw OutputError(name + ": cannot write the output file (" + SystemErrorText(e.code) + ")");
    } catch (const std::bad_alloc&) {
        throw OutputError(name + ": out of memory while writing the output");
    } catch (const std::length_error&) {
        throw OutputError(name + ": out of memory while writing the output");
    }
}

bool SameFile(const std::wstring& a, const std::wstring& b) {
    auto identify = [](const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
        const HANDLE file = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        const bool known = ::GetFileInformationByHandle(file, &info) != 0;
        ::CloseHandle(file);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION infoA{}, infoB{};
    if (identify(a, infoA) && identify(b, infoB))
        return infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
               infoA.nFileIndexHigh == infoB.nFileIndexHigh && infoA.nFileIndexLow == infoB.nFileIndexLow;
    auto full = [](const std::wstring& path) {
        wchar_t buffer[MAX_PATH * 4] = L"";
        const DWORD length = ::GetFullPathNameW(path.c_str(), MAX_PATH * 4, buffer, nullptr);
        return length && length < MAX_PATH * 4 ? std::wstring(buffer) : path;
    };
    return _wcsicmp(full(a).c_str(), full(b).c_str()) == 0;
}

}  // namespace calibhost
