// Reading and writing the method (CalibTable) and assay (AssayResult) files.
#pragma once
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "records.h"

namespace calibhost {

// A fault of an input file: the message names the file and, where known, the JSON path.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a whole file; InputError if it cannot be read.
std::string ReadFileBytes(const std::wstring& path);

// Fill records from JSON text; `fileName` only names the file in messages. The table or
// result must be empty. A top-level "result" member is accepted and ignored.
void ParseMethod(const std::string& text, const std::string& fileName, host::CalibTable& table);
void ParseAssay(const std::string& text, const std::string& fileName, host::AssayResult& result);
// The settings answered by "Cfg/GetInteger": a JSON object of integers.
std::map<std::string, std::int32_t> ParseConfig(const std::string& text, const std::string& fileName);

// JSON text of the records with "result" as the first member, ending in a newline.
std::string FormatMethod(const host::CalibTable& table, std::int32_t result);
std::string FormatAssay(const host::AssayResult& assay, std::int32_t result);

// A number as every written file carries it: its shortest round-trip form, null when it is
// not finite.
nlohmann::ordered_json JsonNumber(double value);

}  // namespace calibhost
