#include "json_writer.h"

#include <windows.h>

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>


namespace calibhost {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

JsonWriter::JsonWriter(ByteSink& sink, Layout layout) : m_sink(sink), m_compact(layout == Layout::kCompact) {
    m_buffer.reserve(kBufferSize + 256);
}

void JsonWriter::Key(const char* name) {
    NextLine();
    Put('"');
    Put(name, std::char_traits<char>::length(name));
    Put("\":", 2);
    if (!m_compact) m_buffer.push_back(' ');  // layout, not mirrored
    m_afterKey = true;
}

// Separates the value from the one before it inside an array, on a line of its own.
void JsonWriter::BeginValue() {
    if (m_afterKey || m_levels.empty()) {
        m_afterKey = false;
        return;
    }
    NextLine();
}

// Ends the member or element before (if any) and indents the next one.
void JsonWriter::NextLine() {
    if (m_levels.back().count++ > 0) Put(',');
    NewLine(m_levels.size());
}

void JsonWriter::Open(char bracket) {
    BeginValue();
    Put(bracket);
    m_levels.push_back({bracket == '{', 0});
}

void JsonWriter::Close(char bracket) {
    const bool empty = m_levels.back().count == 0;
    m_levels.pop_back();
    if (!empty) NewLine(m_levels.size());
    Put(bracket);
    if (m_buffer.size() >= kBufferSize) Flush();
}

// Layout only: never mirrored.
void JsonWriter::NewLine(std::size_t depth) {
    if (m_compact) return;
    m_buffer.push_back('\n');
    m_buffer.append(2 * depth, ' ');
}

void JsonWriter::Null() {
    BeginValue();
    Put("null", 4);
}

void JsonWriter::Bool(bool value) {
    BeginValue();
    if (value)
        Put("true", 4);
    else
        Put("false", 5);
}

void JsonWriter::Integer(std::int64_t value) {
    BeginValue();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    Put(digits, static_cast<std::size_t>(end - digits));
}

void JsonWriter::Number(double value) {
    BeginValue();
    if (!std::isfinite(value)) {
        Put("null", 4);
        return;
    }
    // The library's own shortest round-trip conversion, so the text is the one its dump writes.
    char digits[64];
    const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
    Put(digits, static_cast<std::size_t>(end - digits));
}

void JsonWriter::Text(const wchar_t* text, std::size_t length) {
    BeginValue();
    Put('"');
    // Converted a piece at a time, so that a long text needs no copy of its own.
    constexpr std::size_t kPiece = 4096;
    char utf8[kPiece * 3 + 8];
    while (length > 0) {
        std::size_t piece = length < kPiece ? length : kPiece;
        if (piece < length && text[piece - 1] >= 0xD800 && text[piece - 1] <= 0xDBFF) ++piece;  // keep a pair whole
        const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(piece), utf8, sizeof utf8, nullptr,
                                            nullptr);
        PutEscaped(utf8, n > 0 ? static_cast<std::size_t>(n) : 0);
        text += piece;
        length -= piece;
    }
    Put('"');
}

// Copies UTF-8 bytes with the escapes JSON needs: quote, backslash and control characters.
void JsonWriter::PutEscaped(const char* utf8, std::size_t size) {
    static const char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        switch (byte) {
            case '"': Put("\\\"", 2); break;
            case '\\': Put("\\\\", 2); break;
            case '\b': Put("\\b", 2); break;
            case '\f': Put("\\f", 2); break;
            case '\n': Put("\\n", 2); break;
            case '\r': Put("\\r", 2); break;
            case '\t': Put("\\t", 2); break;
            default:
                if (byte < 0x20) {
                    const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
                    Put(escape, sizeof escape);
                } else {
                    Put(utf8[i]);
                }
        }
    }
    if (m_buffer.size() >= kBufferSize) Flush();
}

void JsonWriter::Finish() {
    if (!m_compact) m_buffer.push_back('\n');
    Flush();
}

void JsonWriter::Put(const char* data, std::size_t size) {
    m_buffer.append(data, size);
    if (m_mirror) m_mirrorBuffer.append(data, size);
}
void JsonWriter::Put(char c) {
    m_buffer.push_back(c);
    if (m_mirror) m_mirrorBuffer.push_back(c);
}

void JsonWriter::Flush() {
    if (!m_buffer.empty()) m_sink.Write(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
    if (m_mirror && !m_mirrorBuffer.empty()) m_mirror->Write(m_mirrorBuffer.data(), m_mirrorBuffer.size());
    m_mirrorBuffer.clear();
}

void JsonWriter::StartMirror(ByteSink& mirror) {
    m_mirror = &mirror;
    m_mirrorBuffer.reserve(kBufferSize + 256);
}

void JsonWriter::StopMirror() {
    if (m_mirror && !m_mirrorBuffer.empty()) m_mirror->Write(m_mirrorBuffer.data(), m_mirrorBuffer.size());
    m_mirrorBuffer.clear();
    m_mirror = nullptr;
}

}  // namespace calibhost
