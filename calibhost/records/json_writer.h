// Writes JSON text piece by piece to a sink, in the layout of a two-space indented dump
// (members one a line, "key": value, [] and {} when empty), without building a document.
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
    explicit JsonWriter(ByteSink& sink);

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

    // Ends the document with a newline and hands every byte to the sink.
    void Finish();

private:
    void Open(char bracket);
    void Close(char bracket);
    void BeginValue();
    void NextLine();
    void NewLine(std::size_t depth);
    void Put(const char* data, std::size_t size);
    void Put(char c);
    void PutEscaped(const char* utf8, std::size_t size);
    void Flush();

    struct Level {
        bool object;
        std::size_t count;  // members or elements written so far
    };
    ByteSink& m_sink;
    std::string m_buffer;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

}  // namespace calibhost
