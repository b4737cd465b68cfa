// The language of the report's texts: Russian, as the plug-in speaks, or English.
#pragma once
#include <string>

namespace calibhost {

enum class Language { kRussian, kEnglish };

// The text of the report's language.
inline const char* Say(Language language, const char* russian, const char* english) {
    return language == Language::kEnglish ? english : russian;
}

// "1 level", "3 levels"; in Russian "1 уровень", "3 уровня", "5 уровней".
std::string LevelCount(Language language, int n);

}  // namespace calibhost
