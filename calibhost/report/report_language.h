// The language of the report's texts: Russian, as the plug-in speaks, or English.
#pragma once
#include <cstddef>
#include <string>

#include "audit_trail.h"

namespace calibhost {

enum class Language { kRussian, kEnglish };

// The text of the report's language.
inline const char* Say(Language language, const char* russian, const char* english) {
    return language == Language::kEnglish ? english : russian;
}

// A text in both languages.
struct Texts {
    const char* russian;
    const char* english;
};
inline const char* Say(Language language, const Texts& texts) { return Say(language, texts.russian, texts.english); }

// "1 level", "3 levels"; in Russian "1 уровень", "3 уровня", "5 уровней".
std::string LevelCount(Language language, int n);

namespace text {

inline constexpr Texts kMethaneAlone{
    "метан не оценивается: это единственный компонент «Метан» в таблице, а журнал изменений не хранит уровней "
    "метана других каналов, с которыми его объединяли; коэффициенты взяты из файла, и по площадям одного канала "
    "0 отклонения не вычисляются",
    "methane is not assessed: it is the only methane component of the table, and the audit trail holds no levels "
    "of the methane of other channels it was pooled with; its coefficients are those stored in the file, and no "
    "deviation is computed from the areas of channel 0 alone"};
inline constexpr Texts kNotAssessed{"НЕ ОЦЕНИВАЛСЯ", "NOT ASSESSED"};
inline constexpr Texts kTrail{"Журнал изменений", "Audit trail"};
inline constexpr Texts kTrailTitle{"Журнал изменений метода", "Audit trail of the method"};
inline constexpr Texts kTrailOrder{"Записи от новой к старой; время — UTC по часам системы.",
                                   "Entries from the newest to the oldest; times are UTC by the system clock."};
inline constexpr Texts kNoTrail{"изменения не записаны: в файле метода нет журнала изменений",
                                "changes were not recorded: the method file has no audit trail"};
inline constexpr Texts kTrailNotVerified{"журнал изменений не подтверждён: ", "the audit trail does not hold: "};
inline constexpr Texts kEntry{"Запись", "Entry"};
inline constexpr Texts kUser{"Пользователь", "User"};
inline constexpr Texts kCommand{"Команда", "Command"};
inline constexpr Texts kChannel{"канал", "channel"};
inline constexpr Texts kResult{"результат", "result"};
inline constexpr Texts kReason{"Причина", "Reason"};
inline constexpr Texts kNoReason{"не указана", "none given"};
inline constexpr Texts kProgram{"Программа", "Program"};
inline constexpr Texts kHost{"хост", "host"};
inline constexpr Texts kRecordsBefore{"SHA-256 градуировки до", "SHA-256 of the records before"};
inline constexpr Texts kRecordsAfter{"после", "after"};
inline constexpr Texts kEntryHash{"хеш записи", "entry hash"};
inline constexpr Texts kComponent{"Компонент", "Component"};
inline constexpr Texts kLevel{"Уровень (runId)", "Level (runId)"};
inline constexpr Texts kWhat{"Что изменено", "What changed"};
inline constexpr Texts kOld{"Было", "Before"};
inline constexpr Texts kNew{"Стало", "After"};
inline constexpr Texts kLevelAdded{"уровень добавлен", "level added"};
inline constexpr Texts kLevelRemoved{"уровень удалён", "level removed"};
inline constexpr Texts kComponentAdded{"компонент добавлен", "component added"};
inline constexpr Texts kComponentRemoved{"компонент удалён", "component removed"};
inline constexpr Texts kNoChanges{"изменений нет", "no changes"};
inline constexpr Texts kNotANumber{"не число", "not a number"};
inline constexpr Texts kYes{"да", "yes"};
inline constexpr Texts kNo{"нет", "no"};
inline constexpr Texts kMethaneFromTrail{
    "Уровни метана других каналов, удалённые объединением, взяты из журнала изменений, ",
    "The methane levels of the other channels, which the pooling removed, were taken from the audit trail, "};
inline constexpr Texts kMethaneFromTrailEnd{
    ": точки объединены заново, как в методе до объединения.",
    ": the points were pooled again as in the method before the pooling."};
inline constexpr Texts kTrailCheck{"Проверка журнала: ", "Check of the trail: "};

}  // namespace text

// "1 entry", "3 entries"; in Russian "1 запись", "3 записи", "5 записей".
std::string EntryCount(Language language, std::size_t n);

// An entry's time as the page shows it: "25.12.2026 09:15:02,123 UTC" in Russian,
// "2026-12-25 09:15:02.123 UTC" in English; a time of another form as it stands.
std::string EntryTime(Language language, const std::wstring& time);

// How the page names an entry: its place in the trail, its seq and its time.
std::string EntryName(Language language, const AuditTrail& trail, std::size_t index);

// What the check of the trail found: that changes were not recorded (no trail), that the
// trail holds, or which entry does not hold and why.
std::string TrailStatus(Language language, const AuditTrail& trail, const TrailVerdict& verdict);

// A member of a level or component as a chromatographist names it ("площадь", "K1").
std::string MemberName(Language language, const std::string& member);

// "N more changes" after a list cut short.
std::string MoreChanges(Language language, std::size_t n);

}  // namespace calibhost
