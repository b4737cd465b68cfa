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
    kIgnored,  // any value, skipped
};

// A member's value after its checks, handed to the member's store function.
struct MemberValue {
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
    void (*store)(void* record, const MemberValue& value);  // kBool to kText
    const ObjectType* elements;                             // kObjects: the elements' type
    void* (*append)(void* record);                          // kObjects: adds an element, returns its record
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
};

// Reads the document into `record`, an object of type `type`. `fileName` names the file in
// messages. Running out of memory is reported as InputError too, with the path reached.
void ReadDocument(std::istream& input, const std::string& fileName, const ObjectType& type, void* record);
void ReadDocument(const std::string& text, const std::string& fileName, const ObjectType& type, void* record);

}  // namespace calibhost
