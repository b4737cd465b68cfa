// Writes JSON text piece by piece to a sink, in the layout of a two-space indented dump
// (members one a line, "key": value, [] and {} when empty), or compact (no blank at all,
// "key":value, as a dump without indent writes it), without building a document.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace calibhost {

// Receives the bytes of a text as it is written.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(const char* data, std::size_t size) = 0;
};

// Collects the bytes in a string.
class StringSink : public ByteSink {
public:
    explicit StringSink(std::string& text) : m_text(text) {}
    void Write(const char* data, std::size_t size) override { m_text.append(data, size); }

private:
    std::string& m_text;
};

class JsonWriter {
public:
    enum class Layout { kIndented, kCompact };
    explicit JsonWriter(ByteSink& sink, Layout layout = Layout::kIndented);

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The name of the object member whose value is written next.
    void Key(const char* name);

    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    // The shortest text that reads back to the same double; null for a non-finite value.
    void Number(double value);
    // UTF-16 text, written as UTF-8 with the escapes JSON needs.
    void Text(const wchar_t* text, std::size_t length);

    // Ends the document with a newline (an indented one) and hands every byte to the sink.
    void Finish();
    // Hands every byte written so far to the sink, without ending anything.
    void Flush();

    // From now on, until StopMirror, the compact form of what is written also goes to
    // `mirror` (an indented writer's text without its layout blanks), as it is written.
    void StartMirror(ByteSink& mirror);
    void StopMirror();

private:
    void Open(char bracket);
    void Close(char bracket);
    void BeginValue();
    void NextLine();
    void NewLine(std::size_t depth);
    void Put(const char* data, std::size_t size);
    void Put(char c);
    void PutEscaped(const char* utf8, std::size_t size);

    struct Level {
        bool object;
        std::size_t count;  // members or elements written so far
    };
    ByteSink& m_sink;
    const bool m_compact;
    std::string m_buffer;
    ByteSink* m_mirror = nullptr;
    std::string m_mirrorBuffer;  // the compact form of what the buffer holds since the mirror began
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

}  // namespace calibhost
