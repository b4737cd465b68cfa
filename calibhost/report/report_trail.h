// How the report speaks of the method's audit trail: what its check found, the name of an
// entry, the time of an entry and the members its changes name, in the report's language.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "audit_trail.h"
#include "report_figures.h"
#include "report_language.h"

namespace calibhost {

// An entry's time as the page shows it: "25.12.2026 09:15:02,123 UTC" in Russian,
// "2026-12-25 09:15:02.123 UTC" in English; a time of another form as it stands.
std::string EntryTime(Language language, const std::wstring& time);

// How the report names an entry: its place in the trail, its seq, its time and its command.
std::string EntryName(Language language, const AuditTrail& trail, std::size_t index);

// What the check of the trail found: that changes were not recorded (no trail), that the
// trail holds, or which entry does not hold and why.
std::string TrailStatus(Language language, const AuditTrail& trail, const TrailVerdict& verdict);

// For each injection out of use of the channel's components (pooled methane's points aside):
// the newest entry of the trail that switched it out, a change of "used" to false or the
// injection added out of use. An entry names the injection by its component's name, its channel
// and its analysis number, and by its row where that number is not the component's only one;
// where the newest entry that changed its use switched it back in, or none did, it stays unknown.
void FindSwitchedOut(std::vector<ComponentFigures>& components, const AuditTrail& trail, std::int32_t channel);

// How the page says who switched an injection out, when and why: "user, time, entry N: reason".
std::string SwitchedOutText(Language language, const AuditTrail& trail, std::size_t entry);

// A member of a level or a component as a chromatographist names it ("площадь", "K1").
std::string MemberName(Language language, const std::string& member);

}  // namespace calibhost
