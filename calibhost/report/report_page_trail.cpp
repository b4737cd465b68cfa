// The audit trail's pages: what its check found, and its entries newest first, each with who,
// when, why and by which program, its changes (old and new, exact) and its hashes.
#include <cmath>
#include <cwchar>

#include "report_page.h"
#include "report_trail.h"
#include "text.h"

namespace calibhost {

std::string ReportPage::Quoted(const std::wstring& text) const { return Say(text::kQuoted, {Escape(text)}); }

std::string ReportPage::NumberText(double value) const {
    return std::isfinite(value) ? m_numbers.Exact(value) : Say(text::kNotANumber);
}

std::string ReportPage::TrailValueText(const std::string& member, const TrailValue& value) const {
    switch (value.type) {
    case TrailValue::Type::kNull: return Say(text::kNotANumber);
    case TrailValue::Type::kBool: return Say(value.boolean ? text::kYes : text::kNo);
    case TrailValue::Type::kInteger:
        if (member == "model")
            return std::to_string(value.integer) + " (" +
                   Say(value.integer == 0 ? text::kModelRatios : text::kModelLeastSquares) + ")";
        return std::to_string(value.integer);
    case TrailValue::Type::kNumber: return m_numbers.Exact(value.number);
    case TrailValue::Type::kText: return Quoted(value.text);
    }
    return std::string();
}

std::string ReportPage::InjectionText(const host::CalibLevel& level) const {
    const wchar_t* path = level.assayPath.GetString();
    return Say(text::kInjectionRecord,
               {Say(level.used ? text::kYes : text::kNo), NumberText(level.time), NumberText(level.height),
                NumberText(level.area), NumberText(level.amount), NumberText(level.hostValue),
                Quoted(std::wstring(path, std::wcslen(path)))});
}

std::string ReportPage::ComponentText(const host::CalibComponent& component) const {
    return Say(text::kComponentRecord,
               {Say(component.model == 0 ? text::kModelRatios : text::kModelLeastSquares), NumberText(component.k0),
                NumberText(component.k1), NumberText(component.k2), NumberText(component.k3),
                NumberText(component.extra),
                Escape(Count(m_lang, text::kInjectionCount, static_cast<std::int64_t>(component.levels.size())))});
}

void ReportPage::ChangeRow(std::int32_t channel, const std::wstring& component, const std::string& injection,
                           const std::string& what, const std::string& old, const std::string& now) {
    m_out << "<tr><td class=\"num\">" << channel << "</td><td>" << Escape(component) << "</td><td class=\"num\">"
          << injection << "</td><td>" << what << "</td><td class=\"value\">" << old << "</td><td class=\"value\">"
          << now << "</td></tr>\n";
}

// The rows of one change; returns how many.
std::size_t ReportPage::Change(const TrailChange& change) {
    const std::string injection = change.level ? std::to_string(*change.level) + " (" +
                                                     std::to_string(change.runId.value_or(0)) + ")"
                                               : Missing();
    if (change.member) {
        ChangeRow(change.channel, change.component, injection, Escape(MemberName(m_lang, *change.member)),
                  change.oldValue ? TrailValueText(*change.member, *change.oldValue) : Missing(),
                  change.newValue ? TrailValueText(*change.member, *change.newValue) : Missing());
        return 1;
    }
    if (change.addedLevel || change.removedLevel) {
        const bool added = change.addedLevel.has_value();
        const std::string record = InjectionText(added ? *change.addedLevel : *change.removedLevel);
        ChangeRow(change.channel, change.component, injection,
                  Say(added ? text::kInjectionAdded : text::kInjectionRemoved), added ? Missing() : record,
                  added ? record : Missing());
        return 1;
    }
    const bool added = change.addedComponent.has_value();
    const host::CalibComponent& component = added ? *change.addedComponent : *change.removedComponent;
    const std::string whole = ComponentText(component);
    ChangeRow(change.channel, change.component, Missing(), Say(added ? text::kComponentAdded : text::kComponentRemoved),
              added ? Missing() : whole, added ? whole : Missing());
    // Every injection of it, so that the measurements stay readable.
    for (std::size_t i = 0; i < component.levels.size(); ++i) {
        const host::CalibLevel& level = component.levels[i];
        const std::string record = InjectionText(level);
        ChangeRow(change.channel, change.component, std::to_string(i + 1) + " (" + std::to_string(level.runId) + ")",
                  Say(added ? text::kInjectionAdded : text::kInjectionRemoved), added ? Missing() : record,
                  added ? record : Missing());
    }
    return 1 + component.levels.size();
}

// The most rows of changes the page shows for an entry; the file and the JSON report hold all.
constexpr std::size_t kShownRows = 200;

void ReportPage::Entry(std::size_t index) {
    const TrailEntry& e = m_report.trail.entries[index];
    const bool named = !m_report.trailVerdict.Verified() && m_report.trailVerdict.entry == index;
    m_out << "<div class=\"entry" << (named ? " fail" : "") << "\" id=\"entry-" << index + 1 << "\">\n<h3>"
          << Say(text::kEntryHeading, {std::to_string(index + 1), Escape(EntryTime(m_lang, e.time))}) << "</h3>\n";
    m_out << "<table class=\"identity\">\n";
    Row(Say(text::kUser), Escape(e.user));
    Row(Say(text::kCommand),
        Say(text::kCommandFacts, {"<code>" + Escape(e.command) + "</code>", std::to_string(e.channel),
                                  std::to_string(e.result)}));
    Row(Say(text::kReason),
        e.reason.empty() ? "<span class=\"muted\">" + Say(text::kNoReason) + "</span>" : Escape(e.reason));
    Row(Say(text::kProgram), Say(text::kProgramFacts, {"<code>" + Escape(e.program.plugin) + "</code>",
                                                       Escape(e.program.pluginVersion), Escape(e.program.hostVersion)}));
    m_out << "</table>\n";
    if (e.changes.empty()) {
        m_out << "<p class=\"muted\">" << Say(text::kNoChanges) << "</p>\n";
    } else {
        m_out << "<table class=\"changes\">\n<colgroup><col style=\"width: 6%\"><col style=\"width: 14%\">"
                 "<col style=\"width: 10%\"><col style=\"width: 11%\"><col style=\"width: 29.5%\">"
                 "<col style=\"width: 29.5%\"></colgroup>\n<thead><tr><th>"
              << Say(text::kChannel) << "</th><th>" << Say(text::kComponent) << "</th><th>"
              << Say(text::kChangeInjection) << "</th><th>" << Say(text::kChangeWhat) << "</th><th>"
              << Say(text::kChangeOld) << "</th><th>" << Say(text::kChangeNew) << "</th></tr></thead>\n<tbody>\n";
        std::size_t rows = 0, shown = 0;
        for (; shown < e.changes.size() && rows < kShownRows; ++shown) rows += Change(e.changes[shown]);
        m_out << "</tbody>\n</table>\n";
        if (shown < e.changes.size())
            m_out << "<p class=\"muted\">"
                  << Say(text::kMoreChanges,
                         {Escape(Count(m_lang, text::kChangeCount, static_cast<std::int64_t>(e.changes.size() - shown)))})
                  << "</p>\n";
    }
    m_out << "<p class=\"hashes\">"
          << Say(text::kEntryHashes, {"<code>" + Escape(e.before) + "</code>", "<code>" + Escape(e.after) + "</code>",
                                      "<code>" + Escape(e.hash) + "</code>"})
          << "</p>\n</div>\n";
}

// The trail's own pages; a method without one says so in its identity only.
void ReportPage::Trail() {
    const Report& r = m_report;
    if (r.trail.entries.empty()) return;
    m_out << "<section class=\"trail\" id=\"trail\">\n<h2>" << Say(text::kTrailTitle) << "</h2>\n<p class=\"status "
          << (r.trailVerdict.Verified() ? "pass" : "fail") << "\">"
          << Say(text::kTrailCheck, {Escape(TrailStatus(m_lang, r.trail, r.trailVerdict))}) << "</p>\n<p class=\"note\">"
          << Say(text::kTrailOrder) << "</p>\n";
    for (std::size_t i = r.trail.entries.size(); i-- > 0;) Entry(i);
    m_out << "</section>\n";
}

}  // namespace calibhost
