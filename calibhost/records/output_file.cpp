#include "output_file.h"

#include <windows.h>

#include <new>
#include <stdexcept>
#include <cwchar>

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

// Creates a file of a name no file in the output's folder has yet: the output's name with a
// suffix made of the process id and a counter; CREATE_NEW never opens an existing file.
HANDLE CreateTemporaryBeside(const std::wstring& path, std::wstring& temporary) {
    const std::wstring stem = path + L"." + Hex(::GetCurrentProcessId()) + L"-";
    const DWORD start = ::GetTickCount();
    for (DWORD attempt = 0; attempt < 1000; ++attempt) {
        temporary = stem + Hex(start + attempt) + L".tmp";
        const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) throw WriteFailed{error};
    }
    throw WriteFailed{ERROR_FILE_EXISTS};
}

void WriteToFile(const std::wstring& path, const std::function<void(ByteSink&)>& write) {
    std::wstring temporary;
    HANDLE file = CreateTemporaryBeside(path, temporary);
    try {
        HandleSink sink(file);
        write(sink);
        const bool flushed = ::FlushFileBuffers(file) != 0;
        const DWORD flushError = ::GetLastError();
        const HANDLE closing = file;
        file = INVALID_HANDLE_VALUE;
        if (!::CloseHandle(closing)) throw WriteFailed{::GetLastError()};
        if (!flushed) throw WriteFailed{flushError};
        if (!::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
            throw WriteFailed{::GetLastError()};
    } catch (...) {
        if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
        ::DeleteFileW(temporary.c_str());
        throw;
    }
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
