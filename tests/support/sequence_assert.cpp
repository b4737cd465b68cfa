#include "sequence_assert.h"

#include <algorithm>

namespace testsupport {

std::string SideBySide(const Sequence& expected, const Sequence& actual) {
    size_t width = std::string("expected").size();
    for (const std::string& entry : expected) width = std::max(width, entry.size());
    const size_t rows = std::max(expected.size(), actual.size());
    auto pad = [width](const std::string& text) { return text + std::string(width - text.size(), ' '); };
    std::string table = "     " + pad("expected") + " | actual\n";
    for (size_t i = 0; i < rows; ++i) {
        const std::string left = i < expected.size() ? expected[i] : "";
        const std::string right = i < actual.size() ? actual[i] : "";
        const bool same = i < expected.size() && i < actual.size() && left == right;
        char number[8];
        std::snprintf(number, sizeof number, "%3zu", i);
        table += std::string(same ? " " : "!") + number + " " + pad(left) + " | " + right + "\n";
    }
    return table;
}

::testing::AssertionResult SequenceEquals(const Sequence& expected, const Sequence& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "message sequences differ:\n" << SideBySide(expected, actual);
}

::testing::AssertionResult ContainsInOrder(const Sequence& expected, const Sequence& actual) {
    size_t found = 0;
    for (const std::string& entry : actual)
        if (found < expected.size() && entry == expected[found]) ++found;
    if (found == expected.size()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "entry " << found << " (\"" << expected[found]
                                         << "\") not found in order:\n" << SideBySide(expected, actual);
}

}  // namespace testsupport
