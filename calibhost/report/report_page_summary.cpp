// The first page: what the record is (its number, identity, units and criteria), its verdict,
// a line per component, and the signatures.
#include "report_page.h"
#include "report_trail.h"

namespace calibhost {

void ReportPage::FirstPage() {
    const ReportIdentity& id = m_report.identity;
    m_out << "<header>\n";
    if (id.title)
        m_out << "<h1>" << Escape(*id.title) << "</h1>\n<p class=\"number\">"
              << Say(text::kReportNumbered, {Escape(id.number)}) << "</p>\n";
    else
        m_out << "<h1>" << Say(text::kReportNumbered, {Escape(id.number)}) << "</h1>\n";
    Identity();
    VerdictLine();
    Summary();
    Signatures();
    m_out << "</header>\n";
}

void ReportPage::Identity() {
    const ReportIdentity& id = m_report.identity;
    m_out << "<table class=\"identity\">\n";
    Row(Say(text::kNumber), Escape(id.number));
    Row(Say(text::kMade), Escape(ShownTime(m_lang, id.created)));
    if (id.analyst) Row(Say(text::kAnalyst), Escape(*id.analyst));
    if (id.instrument) Row(Say(text::kInstrument), Escape(*id.instrument));
    const std::string file = "<code>" + Escape(id.method.name) + "</code>";
    Row(Say(text::kMethodFile),
        id.method.modified ? Say(text::kFileFacts, {file, std::to_string(id.method.size),
                                                    Escape(ShownTime(m_lang, *id.method.modified))})
                           : Say(text::kFileSize, {file, std::to_string(id.method.size)}));
    Row(Say(text::kMethodSha256), "<code>" + Escape(id.method.sha256) + "</code>");
    if (id.standards) {
        const FileIdentity& standards = *id.standards;
        const std::string name = "<code>" + Escape(standards.name) + "</code>";
        Row(Say(text::kStandardsFile),
            standards.modified ? Say(text::kFileFacts, {name, std::to_string(standards.size),
                                                        Escape(ShownTime(m_lang, *standards.modified))})
                               : Say(text::kFileSize, {name, std::to_string(standards.size)}));
        Row(Say(text::kStandardsSha256), "<code>" + Escape(standards.sha256) + "</code>");
    }
    Row(Say(text::kCalibrationMethod), Escape(id.methodName) + " <code>" + Escape(id.methodId) + "</code>");
    Row(Say(text::kPlugin), Say(text::kPluginFacts, {Escape(id.pluginName), Escape(id.pluginVersion),
                                                     "<code>" + Escape(id.pluginFile) + "</code>"}));
    Row(Say(text::kHostVersion), Escape(id.hostVersion));
    Row(Say(text::kChannel), std::to_string(m_report.channel));
    Row(Say(text::kUnits), UnitsText());
    Row(Say(text::kCriteria), CriteriaText());
    const std::string trail = Escape(TrailStatus(m_lang, m_report.trail, m_report.trailVerdict));
    Row(Say(text::kTrail), m_report.trail.entries.empty() ? trail : "<a href=\"#trail\">" + trail + "</a>");
    m_out << "</table>\n";
}

std::string ReportPage::UnitsText() const {
    const ReportUnits& units = m_report.units;
    if (!units.amount && !units.area) return Say(text::kUnitsNotGiven);
    const auto unit = [&](const std::optional<std::string>& u) { return u ? Escape(*u) : Say(text::kUnitNotGiven); };
    return Say(text::kUnitsGiven, {unit(units.amount), unit(units.area)});
}

// Each criterion with the figure it is applied to and what it is applied to.
std::string ReportPage::CriteriaText() const {
    const ReportLimits& limits = m_report.limits;
    if (!limits.Any()) return Say(text::kNoCriteria);
    std::string items;
    const auto item = [&](const std::string& text) { items += "<li>" + text + "</li>"; };
    if (limits.maxDeviation) item(Say(text::kCriterionDeviation, {Percent(limits.maxDeviation)}));
    if (limits.maxRsd) item(Say(text::kCriterionRsd, {Percent(limits.maxRsd)}));
    if (limits.maxInjectionRsd) item(Say(text::kCriterionInjectionRsd, {Percent(limits.maxInjectionRsd)}));
    if (limits.grubbs) item(Say(text::kCriterionGrubbs));
    if (limits.adequacy) item(Say(text::kCriterionAdequacy));
    if (limits.standardsDay)
        item(Say(text::kCriterionStandards, {Escape(ShownDay(m_lang, DayText(*limits.standardsDay)))}));
    return "<ul class=\"criteria\">" + items + "</ul>";
}

void ReportPage::VerdictLine() {
    const Report& r = m_report;
    const std::string result = std::to_string(r.result);
    m_out << "<p>"
          << (r.result == 0    ? Say(text::kRecalculated)
              : r.result == -2 ? Say(text::kNoSuchChannel, {result})
                               : Say(text::kRecalculationReturned, {result}))
          << "</p>\n";
    const std::optional<bool> verdict = r.Verdict();
    std::size_t failed = 0, unassessed = 0;
    for (const ComponentFigures& c : r.components) {
        failed += c.Verdict() == false ? 1 : 0;
        unassessed += c.Verdict() ? 0 : 1;
    }
    const std::size_t n = r.components.size();
    m_out << "<p id=\"verdict\" class=\"verdict " << (!verdict ? "none" : *verdict ? "pass" : "fail") << "\">"
          << (!verdict ? "&#9675; " + Say(text::kNotAssessed)
              : *verdict ? "&#10003; " + Say(text::kPass)
                         : "&#10007; " + Say(text::kFail))
          << " &mdash; ";
    if (!r.TrailHolds()) m_out << Say(text::kTrailDoesNotHold);
    if (r.result != 0)
        m_out << Say(text::kCalibrationFailed);
    else if (n == 0)
        m_out << Say(text::kNoComponents);
    else if (!verdict)
        m_out << Say(text::kNothingAssessed);
    else if (failed == 0)
        m_out << Say(text::kAllAssessedPass, {std::to_string(n - unassessed), std::to_string(n)});
    else
        m_out << Say(text::kSomeFail, {std::to_string(failed), std::to_string(n)});
    if (verdict && unassessed) m_out << Say(text::kSomeNotAssessed, {std::to_string(unassessed)});
    m_out << "</p>\n";
    if (!r.TrailHolds())
        m_out << "<p class=\"trail-fault\">"
              << Say(text::kTrailFault, {Escape(TrailStatus(m_lang, r.trail, r.trailVerdict))}) << "</p>\n";
}

void ReportPage::Summary() {
    const Report& r = m_report;
    if (r.components.empty()) return;
    const std::optional<std::string> k1Unit = K1Unit();
    m_out << "<table class=\"summary\">\n<thead><tr><th>" << Say(text::kComponent) << "</th><th>" << Say(text::kModel)
          << "</th><th>" << WithUnit(text::kK1, k1Unit) << "</th><th>" << Say(text::kR2) << "</th><th>"
          << Say(text::kN) << "</th><th>" << Say(text::kRelativeSPercent) << "</th><th>" << Say(text::kInjectionsInUse)
          << "</th><th>" << Say(text::kResult) << "</th></tr></thead>\n<tbody>\n";
    for (std::size_t i = 0; i < r.components.size(); ++i) {
        const ComponentFigures& c = r.components[i];
        std::size_t used = 0;
        for (const LevelFigures& level : c.levels) used += level.used ? 1 : 0;
        m_out << "<tr><td><a href=\"#component-" << i + 1 << "\">" << Escape(c.name) << "</a>" << StoredElsewhere(c)
              << "</td><td>"
              << Say(c.model == 0 ? text::kModelRatios : text::kModelLeastSquares) << "</td><td class=\"num\">" << Coefficient(c.k1)
              << "</td><td class=\"num\">" << (c.r2 ? Escape(m_numbers.Printed(L"%.6f", *c.r2)) : Missing())
              << "</td><td class=\"num\">" << c.fit.n << "</td><td class=\"num\">"
              << Value(c.fit.relativeS, NUMCLASS_C) << "</td><td class=\"num\">"
              << Say(text::kOf, {std::to_string(used), std::to_string(c.levels.size())}) << "</td><td>"
              << Mark(c.Verdict()) << "</td></tr>\n";
    }
    m_out << "</tbody>\n</table>\n";
}

void ReportPage::Signatures() {
    m_out << "<div class=\"signatures\">\n";
    for (const Texts* who : {&text::kPreparedBy, &text::kCheckedBy, &text::kApprovedBy})
        m_out << "<div>" << Say(*who) << "</div><div class=\"line\"><span class=\"hint\">" << Say(text::kSignatureHint)
              << "</span></div><div>" << Say(text::kDate) << "</div><div class=\"line\"></div>\n";
    m_out << "</div>\n";
}

}  // namespace calibhost
