// Reads one JSON document straight into records, against tables that say which members each
// object may have and where their values go. The document is never held: values reach the
// records as the parser meets them, so a file needs little more memory than its records.
// Every fault throws InputError naming the file and, for the content, the JSON path.
#pragma once
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

namespace calibhost {

// What a member's value must be.
enum class ValueKind {
    kBool,     // true or false
    kInt32,    // an integer in the 32-bit range
    kInt64,    // an integer in the 64-bit range
    kNumber,   // any number; null stands for NaN
    kText,     // a string without U+0000
    kObjects,  // an array of objects of the member's element type
    kObject,   // one object of the member's element type
    kScalar,   // null, true or false, a number or a string, as the value's own type says
    kValues,   // an array of values of the member's element kind (a kind of the five above)
    kIgnored,  // any value, skipped
};

// A member's value after its checks, handed to the member's store function.
struct MemberValue {
    // What the text held: for kScalar members the value's own type, else the member's.
    enum class Type { kNull, kBool, kInteger, kNumber, kText } type = Type::kNull;
    bool null = false;  // a nullable member's null (a number's null is NaN instead)
    bool boolean = false;
    std::int64_t integer = 0;
    double number = 0.0;
    std::wstring text;
};

struct ObjectType;

// One member an object may have. `record` is the record of the object being read.
struct MemberType {
    const char* name;
    ValueKind kind;
    bool required;
    void (*store)(void* record, const MemberValue& value);  // kBool to kText; kValues: each value in turn
    const ObjectType* elements;                             // kObjects, kObject: the objects' type
    void* (*append)(void* record);  // kObjects: adds an element; kObject: the object's record; returns it
    ValueKind elementKind = ValueKind::kIgnored;  // kValues: the kind of each value
    std::size_t minElements = 0, maxElements = static_cast<std::size_t>(-1);  // kValues: how many
    bool nullable = false;  // null stands for no value: stored with `null` set (kValues, kObject: not stored)
};

struct ObjectType {
    const MemberType* members;
    std::size_t memberCount;
    // An object of free member names (settings): each value is of `namedKind` and goes to
    // storeNamed, which returns false for a name it already holds.
    ValueKind namedKind = ValueKind::kIgnored;
    bool (*storeNamed)(void* record, const std::string& name, const MemberValue& value) = nullptr;
    // The message when the document is not an object, instead of the usual one.
    const char* notAnObject = nullptr;
    // An object of free names whose values are objects (`namedKind` kObject): each of type
    // `namedElements`, its record added by appendNamed (null for a name it already holds).
    const ObjectType* namedElements = nullptr;
    void* (*appendNamed)(void* record, const std::wstring& name) = nullptr;
    // Checks an object once all its members are read: null when it is sound, else what is
    // wrong with it (members that must come together, or exclude each other).
    const char* (*check)(const void* record) = nullptr;
};

// Reads the document into `record`, an object of type `type`. `fileName` names the file in
// messages. Running out of memory is reported as InputError too, with the path reached.
void ReadDocument(std::istream& input, const std::string& fileName, const ObjectType& type, void* record);
void ReadDocument(const std::string& text, const std::string& fileName, const ObjectType& type, void* record);

}  // namespace calibhost
