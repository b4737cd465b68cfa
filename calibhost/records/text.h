// UTF-8 (files, console) and UTF-16 (records, Windows) conversions; the program's own output
// streams.
#pragma once
#include <stdexcept>
#include <string>

namespace calibhost {

// Converts UTF-8 to UTF-16; throws std::invalid_argument on ill-formed UTF-8.
std::wstring Utf8ToWide(const std::string& text);
// Converts UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string WideToUtf8(const wchar_t* text, std::size_t length);
inline std::string WideToUtf8(const std::wstring& text) { return WideToUtf8(text.data(), text.size()); }
std::string WideToUtf8(const wchar_t* text);

// The bytes as a message quotes them, readable whatever they hold: well-formed UTF-8 as it is,
// a control character (C0 or C1) as \u001b (U+0000 as \u0000), a byte of ill-formed UTF-8
// as \xFF.
std::string Printable(const std::string& bytes);

// The output could not be written; the message names the file (or standard output) and the
// system's reason. Reported like a bad input file: exit status 2.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's text for an error code from GetLastError, without the closing period.
std::string SystemErrorText(unsigned long code);

// Writes all the bytes through a handle (a file, a pipe, a console), in blocks the system takes
// at once; false with the system's error code when a write fails or writes nothing.
bool WriteToHandle(void* handle, const char* data, std::size_t size, unsigned long& error);

// Writes bytes to standard output unchanged; throws OutputError when they cannot be written.
// The first failure is kept (see StandardOutputFault), since a service the plug-in calls must
// not throw and reports it only through its return value.
void WriteOut(const char* data, std::size_t size);
inline void WriteOut(const std::string& text) { WriteOut(text.data(), text.size()); }
// The message of the first failed write to standard output, or an empty text.
const std::string& StandardOutputFault();
// Writes bytes to standard error unchanged; a failure there has nowhere to be reported.
void WriteErr(const std::string& text);

}  // namespace calibhost
