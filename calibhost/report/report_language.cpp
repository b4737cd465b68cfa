#include "report_language.h"

namespace calibhost {

std::string LevelCount(Language language, int n) {
    const std::string count = std::to_string(n);
    if (language == Language::kEnglish) return count + (n == 1 ? " level" : " levels");
    const int last = n % 10, lastTwo = n % 100;
    if (last == 1 && lastTwo != 11) return count + " уровень";
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return count + " уровня";
    return count + " уровней";
}

}  // namespace calibhost
