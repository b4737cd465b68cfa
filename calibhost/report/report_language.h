// The language of the report: Russian, as the plug-in speaks, or English. The texts themselves
// are the catalogue's (report_texts.h); this says how a text of it is picked and filled in,
// and how the language writes counts, numbers and times.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace calibhost {

enum class Language { kRussian, kEnglish };

// One text of the catalogue in both languages. A text may hold places {1} … {9}, which Fill
// replaces with the values given, and "_{…}" marks a subscript on the page (s_{x0}).
struct Texts {
    const char* russian;
    const char* english;
};

// A counted noun: the Russian forms for 1 (21, 31 …), for 2 to 4 (22 …) and for the others,
// and the English singular and plural.
struct CountTexts {
    const char* one;
    const char* few;
    const char* many;
    const char* englishOne;
    const char* englishMany;
};

// The text of the language, as the catalogue holds it.
inline const char* Say(Language language, const Texts& texts) {
    return language == Language::kEnglish ? texts.english : texts.russian;
}

// The text of the language with {1} … {9} replaced by the values, in order, and the marks of
// subscripts dropped ("s_{x0}" becomes "sx0"): a plain text, for the JSON and the charts.
std::string Fill(Language language, const Texts& texts, std::initializer_list<std::string> values = {});

// The pattern's literal pieces, each as `literal` makes it, with each place {k} replaced by
// values[k - 1] as it stands (a place without a value is left as it stands).
std::string FillPattern(const char* pattern, const std::vector<std::string>& values,
                        std::string (*literal)(const std::string& piece));

// "1 ввод", "3 ввода", "5 вводов"; "1 injection", "3 injections".
std::string Count(Language language, const CountTexts& noun, std::int64_t n);

// A number's text as the language writes it: the decimal point a comma in Russian.
std::string Decimal(Language language, std::string number);

// An ISO 8601 time with its offset ("2026-12-25T08:46:31+00:00") as the page shows it:
// "25.12.2026 08:46:31 (UTC+00:00)" in Russian, "2026-12-25 08:46:31 (UTC+00:00)" in English;
// a text of another form as it stands.
std::string ShownTime(Language language, const std::string& iso);

// A day written YYYY-MM-DD as the page shows it: "30.11.2026" in Russian, as it stands in
// English (and a text of another form as it stands).
std::string ShownDay(Language language, const std::string& isoDay);

}  // namespace calibhost
