// What the tests of whole edit sessions share: the bundled example method, and the JSON lines
// a script printed.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sessiontest {

inline std::string ExampleMethod() {
    std::ifstream file(std::string(PROJECT_SOURCE_DIR) + "/examples/method.json", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The JSON lines the script printed, in order.
inline std::vector<nlohmann::json> PrintedLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream stream(out);
    std::string line;
    while (std::getline(stream, line))
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace sessiontest
