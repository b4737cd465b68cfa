// The report's counted words: Russian takes the form of a count's last digits (1, 21, 101:
// one form; 2 to 4, 22: another; 0, 5 to 20, 111 to 114: the third), English one or many.
#include <gtest/gtest.h>

#include "report_texts.h"

namespace {

TEST(ReportLanguage, CountedWordsTakeTheFormOfTheirCount) {
    const struct {
        const calibhost::CountTexts& noun;
        const char* russian[3];  // after 1, after 2, after 5
        const char* english[2];  // after 1, after any other count
    } nouns[] = {
        {calibhost::text::kInjectionCount, {"ввод", "ввода", "вводов"}, {"injection", "injections"}},
        {calibhost::text::kLevelCount, {"уровень", "уровня", "уровней"}, {"level", "levels"}},
        {calibhost::text::kEntryCount, {"запись", "записи", "записей"}, {"entry", "entries"}},
        {calibhost::text::kChangeCount, {"изменение", "изменения", "изменений"}, {"change", "changes"}},
    };
    const struct {
        int count;
        int form;  // the Russian form it takes: 0, 1 or 2
    } counts[] = {
        {0, 2},   {1, 0},   {2, 1},   {3, 1},   {4, 1},   {5, 2},   {10, 2},  {11, 2},  {12, 2},  {13, 2},
        {14, 2},  {15, 2},  {20, 2},  {21, 0},  {22, 1},  {24, 1},  {25, 2},  {100, 2}, {101, 0}, {102, 1},
        {111, 2}, {112, 2}, {114, 2}, {121, 0}, {122, 1}, {1001, 0}, {1011, 2},
    };
    for (const auto& noun : nouns)
        for (const auto& c : counts) {
            const std::string n = std::to_string(c.count);
            EXPECT_EQ(calibhost::Count(calibhost::Language::kRussian, noun.noun, c.count), n + " " + noun.russian[c.form]);
            EXPECT_EQ(calibhost::Count(calibhost::Language::kEnglish, noun.noun, c.count),
                      n + " " + noun.english[c.count == 1 ? 0 : 1]);
        }
}

}  // namespace
