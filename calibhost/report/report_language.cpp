#include "report_language.h"

#include <cstdio>

namespace calibhost {
namespace {

// "s_{x0}" as plain text: "sx0".
std::string WithoutSubscriptMarks(const std::string& piece) {
    std::string out;
    out.reserve(piece.size());
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (piece.compare(i, 2, "_{") == 0) {
            const std::size_t end = piece.find('}', i + 2);
            if (end != std::string::npos) {
                out += piece.substr(i + 2, end - i - 2);
                i = end;
                continue;
            }
        }
        out += piece[i];
    }
    return out;
}

}  // namespace

std::string FillPattern(const char* pattern, const std::vector<std::string>& values,
                        std::string (*literal)(const std::string& piece)) {
    const std::string text = pattern;
    std::string out, piece;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}') {
            const std::size_t k = static_cast<std::size_t>(text[i + 1] - '1');
            if (k < values.size()) {
                out += literal(piece);
                piece.clear();
                out += values[k];
                i += 2;
                continue;
            }
        }
        piece += text[i];
    }
    return out + literal(piece);
}

std::string Fill(Language language, const Texts& texts, std::initializer_list<std::string> values) {
    return FillPattern(Say(language, texts), std::vector<std::string>(values), WithoutSubscriptMarks);
}

std::string Count(Language language, const CountTexts& noun, std::int64_t n) {
    const std::string count = std::to_string(n);
    if (language == Language::kEnglish) return count + " " + (n == 1 ? noun.englishOne : noun.englishMany);
    const std::int64_t size = n < 0 ? -n : n;
    const std::int64_t last = size % 10, lastTwo = size % 100;
    const char* form = noun.many;
    if (last == 1 && lastTwo != 11)
        form = noun.one;
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        form = noun.few;
    return count + " " + form;
}

std::string Decimal(Language language, std::string number) {
    if (language == Language::kRussian)
        for (char& c : number)
            if (c == '.') c = ',';
    return number;
}

std::string ShownTime(Language language, const std::string& iso) {
    unsigned year, month, day, hour, minute, second, zoneHours, zoneMinutes;
    char sign = 0;
    int end = 0;
    if (iso.size() != 25 ||
        std::sscanf(iso.c_str(), "%4u-%2u-%2uT%2u:%2u:%2u%c%2u:%2u%n", &year, &month, &day, &hour, &minute, &second,
                    &sign, &zoneHours, &zoneMinutes, &end) != 9 ||
        end != 25 || (sign != '+' && sign != '-'))
        return iso;
    char shown[48];
    if (language == Language::kEnglish)
        std::snprintf(shown, sizeof shown, "%04u-%02u-%02u %02u:%02u:%02u (UTC%c%02u:%02u)", year, month, day, hour,
                      minute, second, sign, zoneHours, zoneMinutes);
    else
        std::snprintf(shown, sizeof shown, "%02u.%02u.%04u %02u:%02u:%02u (UTC%c%02u:%02u)", day, month, year, hour,
                      minute, second, sign, zoneHours, zoneMinutes);
    return shown;
}

std::string ShownDay(Language language, const std::string& isoDay) {
    if (language == Language::kEnglish || isoDay.size() != 10 || isoDay[4] != '-' || isoDay[7] != '-') return isoDay;
    return isoDay.substr(8, 2) + "." + isoDay.substr(5, 2) + "." + isoDay.substr(0, 4);
}

}  // namespace calibhost
