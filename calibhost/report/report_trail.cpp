#include "report_trail.h"

#include <cstdio>

#include "report_texts.h"
#include "text.h"

namespace calibhost {

std::string EntryTime(Language language, const std::wstring& time) {
    const std::string text = WideToUtf8(time);
    unsigned year, month, day, hour, minute, second, millisecond;
    int end = 0;
    if (text.size() != 24 ||
        std::sscanf(text.c_str(), "%4u-%2u-%2uT%2u:%2u:%2u.%3uZ%n", &year, &month, &day, &hour, &minute, &second,
                    &millisecond, &end) != 7 ||
        end != 24)
        return text;
    char shown[40];
    if (language == Language::kEnglish)
        std::snprintf(shown, sizeof shown, "%04u-%02u-%02u %02u:%02u:%02u.%03u", year, month, day, hour, minute, second,
                      millisecond);
    else
        std::snprintf(shown, sizeof shown, "%02u.%02u.%04u %02u:%02u:%02u,%03u", day, month, year, hour, minute, second,
                      millisecond);
    return Fill(language, text::kEntryTimeUtc, {shown});
}

std::string EntryName(Language language, const AuditTrail& trail, std::size_t index) {
    const TrailEntry& entry = trail.entries[index];
    return Fill(language, text::kEntryName,
                {std::to_string(index + 1), std::to_string(entry.seq), EntryTime(language, entry.time),
                 WideToUtf8(entry.command)});
}

std::string TrailStatus(Language language, const AuditTrail& trail, const TrailVerdict& verdict) {
    if (trail.entries.empty()) return Fill(language, text::kNoTrail);
    const std::string name = EntryName(language, trail, verdict.entry);
    const std::string before = verdict.entry > 0 ? EntryName(language, trail, verdict.entry - 1) : std::string();
    switch (verdict.fault) {
    case TrailVerdict::Fault::kNone:
        return Fill(language, text::kTrailHolds, {Count(language, text::kEntryCount, trail.entries.size())});
    case TrailVerdict::Fault::kHash: return Fill(language, text::kFaultHash, {name});
    case TrailVerdict::Fault::kPrevious:
        if (verdict.entry == 0) return Fill(language, text::kFaultFirstPrevious, {name});
        return Fill(language, text::kFaultPrevious, {name, before});
    case TrailVerdict::Fault::kBefore: return Fill(language, text::kFaultBefore, {name, before});
    case TrailVerdict::Fault::kSeq: return Fill(language, text::kFaultSeq, {name});
    case TrailVerdict::Fault::kChangedOutside: return Fill(language, text::kFaultOutside, {name});
    }
    return std::string();
}

namespace {

// What a change says of the use of the injection: switched out (true), switched in (false), or
// nothing of it (none).
std::optional<bool> SwitchesOut(const TrailChange& change, std::int32_t channel, const ComponentFigures& component,
                                const LevelFigures& level, bool runIdShared) {
    if (change.channel != channel || change.component != component.name) return std::nullopt;
    const bool sameRow = change.level && *change.level == level.index;
    if (change.addedLevel) {
        if (change.addedLevel->runId != level.runId || (runIdShared && !sameRow)) return std::nullopt;
        return change.addedLevel->used == 0;
    }
    if (!change.member || *change.member != "used" || !change.runId || *change.runId != level.runId ||
        (runIdShared && !sameRow) || !change.newValue || change.newValue->type != TrailValue::Type::kBool)
        return std::nullopt;
    return !change.newValue->boolean;
}

}  // namespace

void FindSwitchedOut(std::vector<ComponentFigures>& components, const AuditTrail& trail, std::int32_t channel) {
    for (ComponentFigures& component : components) {
        if (!component.pooledSources.empty()) continue;
        for (LevelFigures& level : component.levels) {
            if (level.used) continue;
            int sharing = 0;
            for (const LevelFigures& other : component.levels) sharing += other.runId == level.runId ? 1 : 0;
            for (std::size_t e = trail.entries.size(); e-- > 0 && !level.switchedOutBy;) {
                std::optional<bool> out;
                for (const TrailChange& change : trail.entries[e].changes)
                    if (const std::optional<bool> said = SwitchesOut(change, channel, component, level, sharing > 1))
                        out = said;
                if (out == true) level.switchedOutBy = e;
                if (out) break;  // the newest change of its use decides
            }
        }
    }
}

std::string SwitchedOutText(Language language, const AuditTrail& trail, std::size_t entry) {
    const TrailEntry& e = trail.entries[entry];
    return Fill(language, text::kSwitchedOutBy,
                {WideToUtf8(e.user), EntryTime(language, e.time), std::to_string(entry + 1),
                 e.reason.empty() ? Fill(language, text::kNoReason) : WideToUtf8(e.reason)});
}

std::string MemberName(Language language, const std::string& member) {
    static const struct {
        const char* member;
        const Texts* name;
    } kNames[] = {
        {"used", &text::kMemberUsed},     {"runId", &text::kMemberRunId},   {"time", &text::kMemberTime},
        {"height", &text::kMemberHeight}, {"area", &text::kMemberArea},     {"amount", &text::kMemberAmount},
        {"assayPath", &text::kMemberAssayPath}, {"name", &text::kMemberName}, {"model", &text::kMemberModel},
        {"hostValue", &text::kMemberHostValue}, {"extra", &text::kMemberExtra},
    };
    for (const auto& name : kNames)
        if (member == name.member) return Fill(language, *name.name);
    // K0 … K3 as the dialog names them.
    if (member.size() == 2 && member[0] == 'k') return "K" + member.substr(1);
    return member;
}

}  // namespace calibhost
