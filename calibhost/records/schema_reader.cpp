#include "schema_reader.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <streambuf>
#include <vector>

#include <nlohmann/json.hpp>

#include "out_of_memory.h"
#include "records_json.h"
#include "text.h"

namespace calibhost {
namespace {

using Json = nlohmann::json;

// One value the parser met that is not an object or an array.
struct Scalar {
    enum Type { kNull, kBoolean, kInteger, kUnsigned, kFloat, kString, kTooLarge } type;
    bool boolean = false;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double number = 0.0;
    const std::string* text = nullptr;
    bool integerLiteral = false;  // kFloat, kTooLarge: written without a fraction or an exponent
};

// An integer too large for 64 bits reaches the reader as a floating-point number.
bool IsIntegerLiteral(const std::string& literal) { return literal.find_first_of(".eE") == std::string::npos; }

// The parser's message without its exception prefix, and with a long token it quotes cut short.
std::string ParseErrorText(const std::string& what) {
    const std::size_t start = what.find("] ");
    std::string text = start == std::string::npos ? what : what.substr(start + 2);
    const std::string quote = "last read: '";
    const std::size_t token = text.find(quote);
    constexpr std::size_t kShown = 80;
    if (token != std::string::npos && text.size() - token - quote.size() > kShown + 1)
        text = text.substr(0, token + quote.size() + kShown) + "...'";
    return text;
}

const char* TypeName(Scalar::Type type) {
    switch (type) {
        case Scalar::kNull: return "null";
        case Scalar::kBoolean: return "boolean";
        case Scalar::kString: return "string";
        default: return "number";
    }
}

const char* Expected(ValueKind kind) {
    switch (kind) {
        case ValueKind::kBool: return "expected true or false";
        case ValueKind::kInt32:
        case ValueKind::kInt64: return "expected an integer";
        case ValueKind::kNumber: return "expected a number";
        case ValueKind::kText: return "expected a string";
        case ValueKind::kObjects:
        case ValueKind::kValues: return "expected an array";
        case ValueKind::kScalar: return "expected null, true, false, a number or a string";
        case ValueKind::kObject:
        case ValueKind::kIgnored: break;
    }
    return "expected an object";
}

// An object whose member names are free (settings, a map of names to objects).
bool FreeNames(const ObjectType& type) { return type.storeNamed || type.appendNamed; }

// A path segment for a member name, shown escaped where it holds control characters (a NUL
// above all) or ill-formed UTF-8.
void AppendName(std::string& path, const std::string& name) {
    path += '/';
    path += Printable(name);
}

// Hands the parser a stream's bytes with every run of blanks between tokens cut to
// kLongestBlankRun bytes. The parser keeps the text it read since the last value (for its
// messages), so a long run of blanks would be held whole: with the cut a file needs a
// constant amount of memory beside its records, whatever it holds. Where it cut, it remembers
// the file's own position, so that a message can name the file's line and column.
class BlankRunCutter : public std::streambuf {
public:
    explicit BlankRunCutter(std::streambuf& source) : m_source(source) {}

    // The file's line and column (1-based, as the parser counts them) of a position the
    // parser gave.
    void FilePosition(std::size_t& line, std::size_t& column) const {
        const Position parser{line - 1, column};
        const CutAt* cut = nullptr;
        for (const CutAt& c : m_cuts)
            if (c.parser.line < parser.line || (c.parser.line == parser.line && c.parser.column <= parser.column))
                cut = &c;
        if (!cut) return;  // before the first cut the positions agree
        if (cut->parser.line == parser.line) {
            line = cut->file.line + 1;
            column = cut->file.column + (parser.column - cut->parser.column);
        } else {
            line = cut->file.line + 1 + (parser.line - cut->parser.line);
        }
    }

protected:
    int_type underflow() override {
        // Everything handed out so far has been read; the parser may step back one byte.
        if (m_cuts.size() > 2) m_cuts.erase(m_cuts.begin(), m_cuts.end() - 2);
        std::size_t out = 0;
        while (out == 0) {
            const std::streamsize n = m_source.sgetn(m_raw.data(), static_cast<std::streamsize>(m_raw.size()));
            if (n <= 0) {
                if (m_cutting) AddCut(0, 0);
                return traits_type::eof();
            }
            out = Cut(static_cast<std::size_t>(n));
        }
        setg(m_block.data(), m_block.data(), m_block.data() + out);
        return traits_type::to_int_type(m_block[0]);
    }

private:
    static constexpr std::size_t kLongestBlankRun = 4096;
    struct Position {
        std::size_t line = 0, column = 0;  // lines before, bytes read on the line
        // Counts the bytes from `from` to `to` as read.
        void Advance(const char* from, const char* to) {
            for (const char* newline; (newline = static_cast<const char*>(std::memchr(from, '\n', to - from)));) {
                ++line;
                column = 0;
                from = newline + 1;
            }
            column += static_cast<std::size_t>(to - from);
        }
    };
    struct CutAt {
        Position parser, file;  // where the first byte after the cut lies
    };

    // Copies the n bytes read into the block, cutting the runs of blanks; returns how many it kept.
    std::size_t Cut(std::size_t n) {
        const char* raw = m_raw.data();
        char* block = m_block.data();
        std::size_t out = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const char c = raw[i];
            if (m_inString) {
                if (m_escape) m_escape = false;
                else if (c == '\\') m_escape = true;
                else if (c == '"') m_inString = false;
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                if (++m_blankRun > kLongestBlankRun) {
                    if (!m_cutting) Count(i, out);
                    m_cutting = true;
                    continue;
                }
            } else {
                if (m_cutting) AddCut(i, out);
                m_blankRun = 0;
                m_inString = c == '"';
            }
            block[out++] = c;
        }
        if (m_cutting)
            m_file.Advance(raw + m_rawCounted, raw + n);  // the parser has been counted up to the cut
        else
            Count(n, out);
        m_rawCounted = m_blockCounted = 0;  // where the next block starts
        return out;
    }
    // Counts what came before raw byte i and block byte out.
    void Count(std::size_t i, std::size_t out) {
        m_file.Advance(m_raw.data() + m_rawCounted, m_raw.data() + i);
        m_parser.Advance(m_block.data() + m_blockCounted, m_block.data() + out);
        m_rawCounted = i;
        m_blockCounted = out;
    }
    // The run that was cut ends before raw byte i, block byte out.
    void AddCut(std::size_t i, std::size_t out) {
        m_file.Advance(m_raw.data() + m_rawCounted, m_raw.data() + i);
        m_rawCounted = i;
        m_blockCounted = out;  // the parser was counted up to where the cut began
        m_cuts.push_back({m_parser, m_file});
        m_cutting = false;
    }

    std::streambuf& m_source;
    std::vector<CutAt> m_cuts;
    Position m_parser, m_file;      // counted up to m_blockCounted and m_rawCounted
    std::size_t m_rawCounted = 0, m_blockCounted = 0;
    std::size_t m_blankRun = 0;
    bool m_inString = false, m_escape = false, m_cutting = false;
    std::vector<char> m_raw = std::vector<char>(1 << 16);  // on the heap: the reader runs on the stack
    std::vector<char> m_block = std::vector<char>(1 << 16);
};

class SchemaSax : public nlohmann::json_sax<Json> {
public:
    SchemaSax(const std::string& fileName, const ObjectType& type, void* record)
        : m_fileName(fileName), m_rootType(type), m_rootRecord(record) {
        m_frames.reserve(8);
    }

    bool null() override { return Value(Scalar{Scalar::kNull}); }
    bool boolean(bool value) override {
        Scalar s{Scalar::kBoolean};
        s.boolean = value;
        return Value(s);
    }
    bool number_integer(std::int64_t value) override {
        Scalar s{Scalar::kInteger};
        s.integer = value;
        return Value(s);
    }
    bool number_unsigned(std::uint64_t value) override {
        Scalar s{Scalar::kUnsigned};
        s.unsignedInteger = value;
        return Value(s);
    }
    bool number_float(double value, const std::string& literal) override {
        Scalar s{Scalar::kFloat};
        s.number = value;
        s.integerLiteral = IsIntegerLiteral(literal);
        return Value(s);
    }
    bool string(std::string& value) override {
        Scalar s{Scalar::kString};
        s.text = &value;
        return Value(s);
    }
    bool binary(Json::binary_t&) override { return Value(Scalar{Scalar::kNull}); }

    bool start_object(std::size_t) override;
    bool end_object() override;
    bool start_array(std::size_t) override;
    bool end_array() override;
    bool key(std::string& name) override;
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) override;

    const std::string& Path() const { return m_path; }
    // The stream's bytes come through this cutter, whose positions the messages then give.
    void SetCutter(const BlankRunCutter* cutter) { m_cutter = cutter; }

private:
    // An object being read (an element of an array, a member's value or the document), or the
    // elements of an array member being read.
    struct Frame {
        Frame(const ObjectType* type_, const MemberType* array_, void* record_, std::size_t base_)
            : type(type_), array(array_), record(record_), base(base_) {}
        const ObjectType* type;     // the object's type; null for an array
        const MemberType* array;    // an array: the member whose elements it holds
        void* record;               // the object's record, or the record that owns the array
        std::size_t base;           // length of the path of this object or array
        std::size_t next = 0;       // an array: index of the next element
        std::uint32_t seen = 0;     // an object: the members met so far, one bit each
        const MemberType* member = nullptr;  // an object: the member whose value comes next
        std::string name;           // an object of free names: the name whose value comes next
    };

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw InputError(m_fileName + ": " + (path.empty() ? std::string() : "at " + path + ": ") + what);
    }
    [[noreturn]] void Fail(const std::string& what) const { Fail(m_path.empty() ? "/" : m_path, what); }

    // Where the value that starts now lies: the document itself, an element of an array (the
    // path is set to it), or the value of the member last named.
    enum class Place { kDocument, kElement, kMember };
    Place Locate();
    ValueKind MemberKind() const {
        const Frame& object = m_frames.back();
        return object.member ? object.member->kind : object.type->namedKind;
    }
    [[noreturn]] void FailNotAnObject(const char* found) const {
        if (m_rootType.notAnObject) Fail(m_rootType.notAnObject);
        Fail(std::string("expected an object, found ") + found);
    }
    bool Value(const Scalar& value);
    bool ArrayValue(const Scalar& value);
    MemberValue Convert(ValueKind kind, const Scalar& value) const;
    void BeginObject();
    // The values of a kValues array: what each must be.
    [[noreturn]] void FailElement(const char* found) const {
        Fail(std::string(Expected(m_frames.back().array->elementKind)) + ", found " + found);
    }
    static std::string Count(std::size_t n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

    const std::string& m_fileName;
    const ObjectType& m_rootType;
    void* m_rootRecord;
    std::vector<Frame> m_frames;
    std::string m_path;
    std::size_t m_skipDepth = 0;  // nesting inside an ignored value
    const BlankRunCutter* m_cutter = nullptr;
};

SchemaSax::Place SchemaSax::Locate() {
    if (m_frames.empty()) return Place::kDocument;
    const Frame& top = m_frames.back();
    if (top.type) return Place::kMember;
    m_path.resize(top.base);
    m_path += '/';
    m_path += std::to_string(top.next);
    return Place::kElement;
}

bool SchemaSax::start_object(std::size_t) {
    if (m_skipDepth) {
        ++m_skipDepth;
        return true;
    }
    const Place place = Locate();
    if (place == Place::kMember) {
        const ValueKind kind = MemberKind();
        if (kind == ValueKind::kIgnored) {
            m_skipDepth = 1;
            return true;
        }
        if (kind != ValueKind::kObject) Fail(std::string(Expected(kind)) + ", found object");
    } else if (place == Place::kElement && m_frames.back().array->kind == ValueKind::kValues) {
        FailElement("object");
    }
    BeginObject();
    return true;
}

void SchemaSax::BeginObject() {
    if (m_frames.empty()) {
        m_frames.emplace_back(&m_rootType, nullptr, m_rootRecord, 0);
        return;
    }
    Frame& outer = m_frames.back();
    const ObjectType* type = nullptr;
    void* record = nullptr;
    if (!outer.type) {  // an element of an array of objects
        type = outer.array->elements;
        record = outer.array->append(outer.record);
    } else if (outer.member) {  // a member's object
        type = outer.member->elements;
        record = outer.member->append(outer.record);
        outer.member = nullptr;
    } else {  // the object of a free name
        type = outer.type->namedElements;
        record = outer.type->appendNamed(outer.record, Utf8ToWide(outer.name));
        if (!record) Fail("duplicate member \"" + Printable(outer.name) + "\"");
    }
    m_frames.emplace_back(type, nullptr, record, m_path.size());
}

bool SchemaSax::end_object() {
    if (m_skipDepth) {
        if (--m_skipDepth == 0) m_frames.back().member = nullptr;
        return true;
    }
    const Frame& object = m_frames.back();
    m_path.resize(object.base);
    for (std::size_t i = 0; i < object.type->memberCount; ++i) {
        const MemberType& member = object.type->members[i];
        if (member.required && !(object.seen & (1u << i)))
            Fail(std::string("missing member \"") + member.name + "\"");
    }
    if (object.type->check)
        if (const char* problem = object.type->check(object.record)) Fail(problem);
    m_frames.pop_back();
    if (!m_frames.empty()) {
        Frame& outer = m_frames.back();
        if (!outer.type) ++outer.next;  // the next element of the array
        m_path.resize(outer.base);
    }
    return true;
}

bool SchemaSax::start_array(std::size_t) {
    if (m_skipDepth) {
        ++m_skipDepth;
        return true;
    }
    const Place place = Locate();
    if (place == Place::kDocument) FailNotAnObject("array");
    if (place == Place::kElement) {
        if (m_frames.back().array->kind == ValueKind::kValues) FailElement("array");
        Fail("expected an object, found array");
    }
    const ValueKind kind = MemberKind();
    if (kind == ValueKind::kIgnored) {
        m_skipDepth = 1;
        return true;
    }
    if ((kind != ValueKind::kObjects && kind != ValueKind::kValues) || !m_frames.back().member)
        Fail(std::string(Expected(kind)) + ", found array");
    Frame& object = m_frames.back();
    const MemberType* member = object.member;
    void* record = object.record;
    object.member = nullptr;
    m_frames.emplace_back(nullptr, member, record, m_path.size());
    return true;
}

bool SchemaSax::end_array() {
    if (m_skipDepth) {
        if (--m_skipDepth == 0) m_frames.back().member = nullptr;
        return true;
    }
    const Frame& array = m_frames.back();
    if (array.array->kind == ValueKind::kValues && array.next < array.array->minElements) {
        m_path.resize(array.base);
        const std::size_t min = array.array->minElements, max = array.array->maxElements;
        Fail("expected " + std::string(min == max ? "" : "at least ") + Count(min) + ", found " + std::to_string(array.next));
    }
    m_frames.pop_back();
    m_path.resize(m_frames.back().base);
    return true;
}

bool SchemaSax::key(std::string& name) {
    if (m_skipDepth) return true;
    Frame& object = m_frames.back();
    m_path.resize(object.base);
    AppendName(m_path, name);
    if (FreeNames(*object.type)) {
        if (name.find('\0') != std::string::npos) Fail("a name must not contain U+0000");
        try {
            Utf8ToWide(name);
        } catch (const std::invalid_argument&) {
            Fail("ill-formed UTF-8 in the key");
        }
        object.name = name;
        return true;
    }
    for (std::size_t i = 0; i < object.type->memberCount; ++i) {
        const MemberType& member = object.type->members[i];
        if (name != member.name) continue;
        if (object.seen & (1u << i)) Fail("duplicate member \"" + Printable(name) + "\"");
        object.seen |= 1u << i;
        object.member = &member;
        return true;
    }
    Fail("unknown member \"" + Printable(name) + "\"");
}

bool SchemaSax::Value(const Scalar& value) {
    if (m_skipDepth) return true;
    const Place place = Locate();
    if (place == Place::kDocument) FailNotAnObject(TypeName(value.type));
    if (place == Place::kElement) return ArrayValue(value);
    Frame& object = m_frames.back();
    const ValueKind kind = MemberKind();
    if (kind == ValueKind::kIgnored) {
        if (value.type == Scalar::kTooLarge) Fail("number out of the range of a double");
        object.member = nullptr;
        return true;
    }
    if (value.type == Scalar::kNull && object.member && object.member->nullable && kind != ValueKind::kNumber) {
        MemberValue none;
        none.null = true;
        if (kind != ValueKind::kObject && kind != ValueKind::kValues) object.member->store(object.record, none);
        object.member = nullptr;
        return true;
    }
    const MemberValue converted = Convert(kind, value);
    if (object.type->storeNamed) {
        if (!object.type->storeNamed(object.record, object.name, converted))
            Fail("duplicate member \"" + Printable(object.name) + "\"");
    } else {
        object.member->store(object.record, converted);
        object.member = nullptr;
    }
    return true;
}

// A value of an array: one of a kValues member's, stored in turn.
bool SchemaSax::ArrayValue(const Scalar& value) {
    Frame& array = m_frames.back();
    if (array.array->kind != ValueKind::kValues) Fail(std::string("expected an object, found ") + TypeName(value.type));
    if (array.next == array.array->maxElements) {
        m_path.resize(array.base);
        Fail("expected " + std::string(array.array->minElements == array.array->maxElements ? "" : "at most ") +
             Count(array.array->maxElements) + ", found more");
    }
    array.array->store(array.record, Convert(array.array->elementKind, value));
    ++array.next;
    return true;
}

MemberValue SchemaSax::Convert(ValueKind kind, const Scalar& value) const {
    MemberValue out;
    const auto mismatch = [&] { Fail(std::string(Expected(kind)) + ", found " + TypeName(value.type)); };
    if (kind == ValueKind::kScalar) {
        switch (value.type) {
            case Scalar::kNull: return out;
            case Scalar::kBoolean: kind = ValueKind::kBool; break;
            case Scalar::kString: kind = ValueKind::kText; break;
            case Scalar::kFloat:
            case Scalar::kTooLarge: kind = value.integerLiteral ? ValueKind::kInt64 : ValueKind::kNumber; break;
            default: kind = ValueKind::kInt64;
        }
    }
    switch (kind) {
        case ValueKind::kBool:
            if (value.type != Scalar::kBoolean) mismatch();
            out.type = MemberValue::Type::kBool;
            out.boolean = value.boolean;
            break;
        case ValueKind::kNumber:
            out.type = value.type == Scalar::kNull ? MemberValue::Type::kNull : MemberValue::Type::kNumber;
            if (value.type == Scalar::kNull)
                out.number = std::numeric_limits<double>::quiet_NaN();  // how a non-finite value is written
            else if (value.type == Scalar::kInteger)
                out.number = static_cast<double>(value.integer);
            else if (value.type == Scalar::kUnsigned)
                out.number = static_cast<double>(value.unsignedInteger);
            else if (value.type == Scalar::kFloat)
                out.number = value.number;
            else if (value.type == Scalar::kTooLarge)
                Fail("number out of the range of a double");
            else
                mismatch();
            break;
        case ValueKind::kInt32:
        case ValueKind::kInt64:
            if ((value.type == Scalar::kUnsigned &&
                 value.unsignedInteger > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) ||
                ((value.type == Scalar::kFloat || value.type == Scalar::kTooLarge) && value.integerLiteral))
                Fail("integer out of the 64-bit range");
            if (value.type == Scalar::kInteger)
                out.integer = value.integer;
            else if (value.type == Scalar::kUnsigned)
                out.integer = static_cast<std::int64_t>(value.unsignedInteger);
            else
                mismatch();
            if (kind == ValueKind::kInt32 && (out.integer < std::numeric_limits<std::int32_t>::min() ||
                                              out.integer > std::numeric_limits<std::int32_t>::max()))
                Fail("integer out of the 32-bit range");
            out.type = MemberValue::Type::kInteger;
            break;
        case ValueKind::kText:
            if (value.type != Scalar::kString) mismatch();
            out.type = MemberValue::Type::kText;
            try {
                out.text = Utf8ToWide(*value.text);
            } catch (const std::invalid_argument&) {
                Fail("ill-formed UTF-8");
            }
            if (out.text.find(L'\0') != std::wstring::npos) Fail("a text must not contain U+0000");
            break;
        case ValueKind::kObjects:
        case ValueKind::kObject:
        case ValueKind::kValues:
        case ValueKind::kScalar:
        case ValueKind::kIgnored:
            mismatch();
    }
    return out;
}

bool SchemaSax::parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
    // A number beyond the range of a double: a fault of the value at its place, not of the syntax.
    if (e.id == 406) {
        Scalar s{Scalar::kTooLarge};
        s.integerLiteral = IsIntegerLiteral(token);
        Value(s);  // fails unless the number lies inside an ignored value
        Fail("number out of the range of a double");
    }
    std::string text = ParseErrorText(e.what());
    // "parse error at line L, column C: ...", counted in what the parser was handed
    const std::string at = "at line ", comma = ", column ";
    const std::size_t lineAt = text.find(at), columnAt = text.find(comma), colon = text.find(':');
    if (m_cutter && lineAt < columnAt && columnAt < colon) {
        std::size_t line = std::stoul(text.substr(lineAt + at.size(), columnAt - lineAt - at.size()));
        std::size_t column = std::stoul(text.substr(columnAt + comma.size(), colon - columnAt - comma.size()));
        m_cutter->FilePosition(line, column);
        text = text.substr(0, lineAt) + at + std::to_string(line) + comma + std::to_string(column) + text.substr(colon);
    }
    Fail("", Printable(text));
}

template <class Input>
void Read(Input&& input, const std::string& fileName, const ObjectType& type, void* record,
          const BlankRunCutter* cutter = nullptr) {
    SchemaSax sax(fileName, type, record);
    sax.SetCutter(cutter);
    CatchOutOfMemory([&] { Json::sax_parse(std::forward<Input>(input), &sax); },
                     [&] {
                         return InputError(fileName + ": " + (sax.Path().empty() ? "" : "at " + sax.Path() + ": ") +
                                           "out of memory while reading the file");
                     });
}

}  // namespace

void ReadDocument(std::istream& input, const std::string& fileName, const ObjectType& type, void* record) {
    BlankRunCutter cutter(*input.rdbuf());
    std::istream cut(&cutter);
    Read(cut, fileName, type, record, &cutter);
}

void ReadDocument(const std::string& text, const std::string& fileName, const ObjectType& type, void* record) {
    Read(text, fileName, type, record);
}

}  // namespace calibhost
