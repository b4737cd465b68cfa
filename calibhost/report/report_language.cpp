#include "report_language.h"

#include <cstdio>

#include "text.h"

namespace calibhost {
namespace {

// The Russian form of a count: 1, 21 (one); 2-4, 22-24 (few); 0, 5-20, 25-30 (many).
const char* Plural(int n, const char* one, const char* few, const char* many) {
    const int last = n % 10, lastTwo = n % 100;
    if (last == 1 && lastTwo != 11) return one;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return few;
    return many;
}

}  // namespace

std::string LevelCount(Language language, int n) {
    const std::string count = std::to_string(n);
    if (language == Language::kEnglish) return count + (n == 1 ? " level" : " levels");
    return count + Plural(n, " уровень", " уровня", " уровней");
}

std::string EntryCount(Language language, std::size_t n) {
    const std::string count = std::to_string(n);
    if (language == Language::kEnglish) return count + (n == 1 ? " entry" : " entries");
    return count + Plural(static_cast<int>(n % 1000), " запись", " записи", " записей");
}

std::string EntryTime(Language language, const std::wstring& time) {
    const std::string text = WideToUtf8(time);
    unsigned year, month, day, hour, minute, second, millisecond;
    char zone = 0, end = 0;
    if (std::sscanf(text.c_str(), "%4u-%2u-%2uT%2u:%2u:%2u.%3u%c%c", &year, &month, &day, &hour, &minute, &second,
                    &millisecond, &zone, &end) != 8 ||
        zone != 'Z' || text.size() != 24)
        return text;
    char shown[40];
    if (language == Language::kEnglish)
        std::snprintf(shown, sizeof shown, "%04u-%02u-%02u %02u:%02u:%02u.%03u UTC", year, month, day, hour, minute,
                      second, millisecond);
    else
        std::snprintf(shown, sizeof shown, "%02u.%02u.%04u %02u:%02u:%02u,%03u UTC", day, month, year, hour, minute,
                      second, millisecond);
    return shown;
}

std::string EntryName(Language language, const AuditTrail& trail, std::size_t index) {
    const TrailEntry& entry = trail.entries[index];
    return Say(language, "запись ", "entry ") + std::to_string(index + 1) + " (seq " + std::to_string(entry.seq) +
           Say(language, " от ", " of ") + EntryTime(language, entry.time) + ", " + WideToUtf8(entry.command) + ")";
}

std::string TrailStatus(Language language, const AuditTrail& trail, const TrailVerdict& verdict) {
    if (trail.entries.empty()) return Say(language, text::kNoTrail);
    const std::string name = EntryName(language, trail, verdict.entry);
    const std::string before =
        verdict.entry > 0 ? EntryName(language, trail, verdict.entry - 1) : std::string(Say(language, "—", "—"));
    switch (verdict.fault) {
    case TrailVerdict::Fault::kNone:
        return Say(language, "журнал подтверждён: ", "the trail holds: ") + EntryCount(language, trail.entries.size()) +
               Say(language, ", цепочка хешей цела, градуировка в файле — та, что оставила последняя запись",
                   ", its chain of hashes is whole, and the records in the file are those its last entry left");
    case TrailVerdict::Fault::kHash:
        return name + Say(language, " не подтверждается: её хеш не совпадает с её содержимым (запись изменена)",
                          " does not hold: its hash is not that of its contents (the entry was altered)");
    case TrailVerdict::Fault::kPrevious:
        if (verdict.entry == 0)
            return name + Say(language, " не подтверждается: она ссылается на предыдущую запись, а её нет (записи "
                                        "перед ней удалены)",
                              " does not hold: it refers to an entry before it, and there is none (entries before "
                              "it were removed)");
        return name + Say(language, " не подтверждается: она не следует за предыдущей, ",
                          " does not hold: it does not follow the entry before it, ") +
               before + Say(language, " (запись удалена, переставлена или изменена)",
                            " (an entry was removed, moved or altered)");
    case TrailVerdict::Fault::kBefore:
        return name + Say(language, " не подтверждается: градуировка перед ней не та, что оставила ",
                          " does not hold: the records before it are not those left by ") +
               before + Say(language, " — её меняли вне журнала", ": they were changed outside the trail");
    case TrailVerdict::Fault::kSeq:
        return name + Say(language, " не подтверждается: её номер не её место в журнале",
                          " does not hold: its number is not its place in the trail");
    case TrailVerdict::Fault::kChangedOutside:
        return Say(language, "градуировка в файле не та, что оставила последняя ",
                   "the records in the file are not those left by the last ") +
               name + Say(language, ": её меняли вне журнала", ": they were changed outside the trail");
    }
    return std::string();
}

std::string MemberName(Language language, const std::string& member) {
    static const struct {
        const char* member;
        Texts name;
    } kNames[] = {
        {"used", {"в работе", "in use"}},
        {"runId", {"runId", "runId"}},
        {"time", {"время, мин", "time, min"}},
        {"height", {"высота, мВ", "height, mV"}},
        {"area", {"площадь", "area"}},
        {"amount", {"количество", "amount"}},
        {"hostValue", {"hostValue", "hostValue"}},
        {"assayPath", {"файл данных", "data file"}},
        {"name", {"название", "name"}},
        {"model", {"модель", "model"}},
        {"k0", {"K0", "K0"}},
        {"k1", {"K1", "K1"}},
        {"k2", {"K2", "K2"}},
        {"k3", {"K3", "K3"}},
        {"extra", {"extra", "extra"}},
    };
    for (const auto& name : kNames)
        if (member == name.member) return Say(language, name.name);
    return member;
}

std::string MoreChanges(Language language, std::size_t n) {
    const std::string count = std::to_string(n);
    if (language == Language::kEnglish)
        return "… and " + count + (n == 1 ? " more change" : " more changes") +
               " (all of them are in the method file and in the JSON report)";
    return "… и ещё " + count + Plural(static_cast<int>(n % 1000), " изменение", " изменения", " изменений") +
           " (все они — в файле метода и в отчёте JSON)";
}

}  // namespace calibhost
