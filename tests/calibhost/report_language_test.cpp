// The report's counted words: Russian takes the form of a count's last digits (1, 21, 101:
// one form; 2 to 4, 22: another; 0, 5 to 20, 111 to 114: the third), English one or many.
#include <gtest/gtest.h>

#include "report_language.h"

namespace {

TEST(ReportLanguage, CountedWordsTakeTheFormOfTheirCount) {
    // The forms of "level" after 1, after 2 and after 5.
    const char* const russian[] = {"уровень", "уровня", "уровней"};
    const struct {
        int count;
        int form;  // 0, 1 or 2: the form it takes
    } cases[] = {
        {0, 2},   {1, 0},   {2, 1},   {3, 1},   {4, 1},   {5, 2},   {10, 2},  {11, 2},  {12, 2},  {13, 2},
        {14, 2},  {15, 2},  {20, 2},  {21, 0},  {22, 1},  {24, 1},  {25, 2},  {100, 2}, {101, 0}, {102, 1},
        {111, 2}, {112, 2}, {114, 2}, {121, 0}, {122, 1}, {1001, 0}, {1011, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(calibhost::LevelCount(calibhost::Language::kRussian, c.count),
                  std::to_string(c.count) + " " + russian[c.form])
            << c.count;
        EXPECT_EQ(calibhost::LevelCount(calibhost::Language::kEnglish, c.count),
                  std::to_string(c.count) + (c.count == 1 ? " level" : " levels"))
            << c.count;
    }
}

}  // namespace
