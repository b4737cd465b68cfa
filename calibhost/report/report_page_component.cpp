// The section of one component: its charts, notes on methane, its calibration function and
// the adequacy of a line, its calibration levels with the replicate and outlier tests, its
// injections, and its judgement.
#include <cmath>

#include "page_html.h"
#include "report_charts.h"
#include "report_judgement.h"
#include "report_page.h"
#include "report_trail.h"
#include "text.h"

namespace calibhost {
namespace {

// The folder of a file path, with its last separator; empty for a bare file name.
std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// The folder that every level's data file lies in, or empty when they differ (or none has one).
std::wstring CommonFolder(const std::vector<LevelFigures>& levels) {
    if (levels.empty()) return std::wstring();
    const std::wstring folder = FolderOf(levels.front().assayPath);
    for (const LevelFigures& level : levels)
        if (FolderOf(level.assayPath) != folder) return std::wstring();
    return folder;
}

}  // namespace

void ReportPage::Component(std::size_t i, const ComponentPictures& pictures) {
    const ComponentFigures& c = m_report.components[i];
    m_out << "<section class=\"component\" id=\"component-" << i + 1 << "\">\n<h2><span>"
          << Say(text::kComponentHeading, {std::to_string(i + 1), Escape(c.name)}) << StoredElsewhere(c) << "</span>"
          << Mark(c.Verdict()) << "</h2>\n";
    // Methane that is not judged has no model line, deviation or line of its own to show.
    if (c.Judged()) Charts(c, pictures);
    Notes(c);
    m_out << "<div class=\"columns\">\n";
    CalibrationFunction(c);
    if (c.Judged()) InterceptLine(c);
    m_out << "</div>\n";
    Uncertainty(c);
    if (c.Judged()) Adequacy(c);
    CalibrationLevels(c);
    Injections(c);
    Judgement(c);
    m_out << "</section>\n";
}

void ReportPage::Charts(const ComponentFigures& c, const ComponentPictures& pictures) {
    const bool logarithmic = LogarithmicAxes(c);
    const std::string logNote = logarithmic ? Say(text::kLogAxes) : std::string();
    const std::string logAmountNote = logarithmic ? Say(text::kLogAmountAxis) : std::string();
    // A picture that could not be made (no memory canvas, no PNG) is said to be missing, so
    // that a record without it is not taken for one that never had it.
    const auto picture = [&](const std::vector<std::uint8_t>& png, const std::string& alt, const std::string& caption) {
        if (png.empty()) {
            m_out << "<figure class=\"missing\"><p>" << Say(text::kPictureMissing, {alt}) << "</p></figure>\n";
            return;
        }
        m_out << "<figure><img alt=\"" << alt << "\" src=\"data:image/png;base64," << Base64(png)
              << "\"><figcaption>" << caption << "</figcaption></figure>\n";
    };
    m_out << "<div class=\"charts\">\n";
    const std::string band = !c.uncertainty.HasBand()         ? std::string()
                             : c.uncertainty.relativeStandard ? Say(text::kBandCaptionStandards)
                                                              : Say(text::kBandCaption);
    picture(pictures.calibration, Say(text::kCalibrationChartAlt, {Escape(c.name)}),
            Say(text::kCalibrationCaption) + band + logNote);
    picture(pictures.residuals, Say(text::kResidualChartAlt, {Escape(c.name)}),
            Say(logarithmic ? text::kResidualCaptionAmount : text::kResidualCaptionArea) +
                (!m_report.limits.maxDeviation         ? std::string()
                 : ResidualLimitShown(m_report.limits) ? Say(text::kLimitLines)
                                                       : Say(text::kLimitBeyond)) +
                logAmountNote);
    m_out << "</div>\n";
}

void ReportPage::Notes(const ComponentFigures& c) {
    if (!c.Recalculated())
        m_out << "<p class=\"note pooled\">" << Escape(NotRecalculatedReason(c, m_lang)) << ".</p>\n";
    if (!c.pooledSources.empty())
        m_out << "<p class=\"note pooled\">"
              << Say(c.storedElsewhere ? text::kMethaneStoredElsewhere : text::kMethanePooled,
                     {Source(c.pooledSources.front())})
              << " " << Say(text::kMethanePoints) << "</p>\n";
    if (c.pooledFromTrail) {
        std::size_t entry = 0;
        while (entry + 1 < m_report.trail.entries.size() && m_report.trail.entries[entry].seq != *c.pooledFromTrail)
            ++entry;
        m_out << "<p class=\"note pooled\">"
              << Say(text::kMethaneFromTrail, {Escape(EntryName(m_lang, m_report.trail, entry))}) << "</p>\n";
    }
}

void ReportPage::CalibrationFunction(const ComponentFigures& c) {
    const FitFigures& f = c.fit;
    const ReportUnits& units = m_report.units;
    m_out << "<div>\n<h3>" << Say(text::kFit) << "</h3>\n<table class=\"fit\">\n";
    Row(Say(text::kModel), Say(c.model == 0 ? text::kModelRatios : text::kModelLeastSquares) + ": " +
                               Say(text::kEquation, {Coefficient(c.k1)}));
    m_out << "<tr><th>" << WithUnit(text::kK1, K1Unit()) << "</th><td class=\"num\">" << Coefficient(c.k1)
          << "</td></tr>\n";
    m_out << "<tr><th>" << Say(text::kR2Uncentred) << "</th><td class=\"num\">"
          << (c.r2 ? Escape(m_numbers.Printed(L"%.6f", *c.r2)) : Missing()) << "</td></tr>\n";
    const auto row = [&](const std::string& name, const std::string& value) {
        m_out << "<tr><th>" << name << "</th><td class=\"num\">" << value << "</td></tr>\n";
    };
    row(Say(text::kPointsFitted), std::to_string(f.n));
    row(WithUnit(text::kResidualS, units.amount), Value(f.s, NUMCLASS_C));
    row(Say(text::kRelativeResidualS), Value(f.relativeS, NUMCLASS_C));
    row(Say(text::kStandardErrorK1), f.standardError ? Escape(m_numbers.Printed(L"%.4g", *f.standardError)) : Missing());
    row(Say(text::kStudent), f.t ? Escape(m_numbers.Printed(L"%.4f", *f.t)) : Missing());
    row(Say(text::kConfidenceK1), f.ciLow ? Say(text::kInterval, {Coefficient(f.ciLow), Coefficient(f.ciHigh)}) : Missing());
    m_out << "</table>\n<p class=\"note\">" << Say(text::kAlgorithm) << ": "
          << Say(c.model == 0 ? text::kAlgorithmRatios : text::kAlgorithmLeastSquares) << ". " << Say(text::kR2Note)
          << "</p>\n</div>\n";
}

void ReportPage::InterceptLine(const ComponentFigures& c) {
    const AdequacyFigures& a = c.adequacy;
    const ReportUnits& units = m_report.units;
    m_out << "<div>\n<h3>" << Say(text::kLine) << "</h3>\n";
    if (!a.line) {
        m_out << "<p class=\"muted\">" << Say(a.n > 0 && !a.finite ? text::kNotFinite : text::kLineNeeds)
              << "</p>\n</div>\n";
        return;
    }
    const ::InterceptLine& line = *a.line;
    const std::optional<std::string> slopeUnit =
        units.amount && units.area ? std::optional<std::string>(Plain(text::kPerUnit, {*units.area, *units.amount}))
                                   : std::nullopt;
    const auto row = [&](const std::string& name, const std::string& value) {
        m_out << "<tr><th>" << name << "</th><td class=\"num\">" << value << "</td></tr>\n";
    };
    m_out << "<table class=\"line\">\n";
    row(Say(text::kPointsAndAmounts), std::to_string(a.n) + ", " + std::to_string(a.amounts));
    row(WithUnit(text::kInterceptA, units.area), Value(line.intercept, NUMCLASS_S));
    row(WithUnit(text::kSlopeB, slopeUnit), Escape(m_numbers.Printed(L"%.6g", line.slope)));
    const std::string sy = Say(text::kSy, {std::to_string(line.degrees)});
    row(units.area ? Say(text::kWithUnit, {sy, Escape(*units.area)}) : sy, Value(line.sy, NUMCLASS_S));
    row(WithUnit(text::kSx0, units.amount), Value(line.sx0, NUMCLASS_C));
    row(Say(text::kVx0), Value(line.vx0, NUMCLASS_C));
    m_out << "</table>\n<p class=\"note\">" << Say(text::kAdequacyAxes) << "</p>\n</div>\n";
}

void ReportPage::Adequacy(const ComponentFigures& c) {
    const AdequacyFigures& a = c.adequacy;
    if (!a.line) return;
    const bool judged = m_report.limits.adequacy;
    m_out << "<h3>" << Say(text::kAdequacy) << "</h3>\n<table class=\"adequacy\">\n<thead><tr><th>"
          << Say(text::kTest) << "</th><th>" << Say(text::kStatistic) << "</th><th>" << Say(text::kDegrees)
          << "</th><th>" << Say(text::kP) << "</th><th>" << Say(text::kReading) << "</th></tr></thead>\n<tbody>\n";
    // One test: its statistic, degrees of freedom and p, and what they say against `alpha`.
    const auto test = [&](const Texts& name, const std::optional<SignificanceTest>& t, const Texts& statistic,
                          double alpha, const Texts& ok, const Texts& notOk, const Texts& noSpread, const Texts& needs) {
        m_out << "<tr><th>" << Say(name) << "</th>";
        if (!t || !t->p) {
            const Texts& why = !t ? needs : t->state == StatisticState::kNoSpread ? noSpread : text::kNotFinite;
            const bool failed = t && judged && t->state == StatisticState::kValueNotFinite;
            m_out << "<td colspan=\"3\">" << Missing() << "</td><td" << (failed ? " class=\"fail\"" : "") << ">"
                  << Say(why) << "</td></tr>\n";
            return;
        }
        const bool below = *t->p < alpha;
        m_out << "<td class=\"num\">" << Say(text::kStatisticValue, {Say(statistic), Statistic(t->statistic)})
              << "</td><td class=\"num\">"
              << t->degrees << (t->degrees2 ? ", " + std::to_string(t->degrees2) : std::string())
              << "</td><td class=\"num\">" << PValue(t->p) << "</td><td" << (judged && below ? " class=\"fail\"" : "")
              << ">" << (below ? "<b>" + Say(notOk) + "</b>" : Say(ok)) << "</td></tr>\n";
    };
    test(text::kInterceptTest, a.intercept, text::kTName, 0.05, text::kOriginSupported, text::kOriginNotSupported,
         text::kOnTheLine, text::kLineNeeds);
    test(text::kMandelTest, a.mandel, text::kPwName, 0.01, text::kLinear, text::kNotLinear, text::kOnTheLine,
         text::kMandelNeeds);
    test(text::kLackOfFitTest, a.lackOfFit, text::kFName, 0.01, text::kFits, text::kDoesNotFit, text::kNoPureError,
         text::kLackOfFitNeeds);
    m_out << "</tbody>\n</table>\n<p class=\"note\">" << Say(judged ? text::kAdequacyJudged : text::kAdequacyShown)
          << "</p>\n";
}

void ReportPage::CalibrationLevels(const ComponentFigures& c) {
    const ReportUnits& units = m_report.units;
    m_out << "<h3>" << Say(text::kLevels) << "</h3>\n";
    if (c.groups.empty()) {
        m_out << "<p class=\"muted\">" << Say(text::kNoLevelsInUse) << "</p>\n";
        return;
    }
    m_out << "<table class=\"groups\">\n<thead><tr><th>" << WithUnit(text::kAmount, units.amount) << "</th><th>"
          << Say(text::kN) << "</th><th>" << WithUnit(text::kMeanArea, units.area) << "</th><th>"
          << Say(text::kRsdOfMean) << "</th><th>" << Say(text::kInjectionRsd) << "</th><th>" << Say(text::kRelativeRange)
          << "</th><th>" << Say(text::kGrubbsG) << "</th><th>" << Say(text::kGrubbsCritical5) << "</th><th>"
          << Say(text::kGrubbsCritical1) << "</th><th>" << Say(text::kGrubbsVerdict) << "</th><th>" << Say(text::kSuspect)
          << "</th></tr></thead>\n<tbody>\n";
    const GrubbsFigures* ofThree = nullptr;
    for (const GroupFigures& g : c.groups) {
        const ReplicateFigures& r = g.replicates;
        m_out << "<tr" << (g.failed ? " class=\"fail\"" : "") << "><td class=\"num\">" << Value(g.amount, NUMCLASS_C)
              << "</td><td class=\"num\">" << g.n << "</td><td class=\"num\">" << Value(g.meanArea, NUMCLASS_S)
              << "</td><td class=\"num\">" << Value(g.rsd, NUMCLASS_C) << "</td><td class=\"num\">"
              << Value(r.injectionRsd, NUMCLASS_C) << "</td><td class=\"num\">" << Value(r.relativeRange, NUMCLASS_C)
              << "</td>";
        if (r.grubbs) {
            const GrubbsFigures& grubbs = *r.grubbs;
            if (grubbs.n == 3) ofThree = &grubbs;
            const std::vector<std::string> compared =
                m_numbers.Compared({grubbs.statistic.value_or(grubbs.critical5), grubbs.critical5, grubbs.critical1});
            const std::optional<std::size_t> suspect = g.SuspectLevel();
            const std::optional<OutlierVerdict> verdict = g.GrubbsVerdict();
            m_out << "<td class=\"num\">" << (grubbs.statistic ? Escape(compared[0]) : Missing())
                  << "</td><td class=\"num\">" << Escape(compared[1]) << "</td><td class=\"num\">" << Escape(compared[2])
                  << "</td><td>"
                  << (!verdict                                  ? Missing()
                      : *verdict == OutlierVerdict::kOutlier    ? "<b>" + Say(text::kOutlier) + "</b>"
                      : *verdict == OutlierVerdict::kStraggler ? Say(text::kStraggler)
                                                                : Say(text::kCorrect))
                  << "</td><td class=\"num\">"
                  << (suspect && verdict && *verdict != OutlierVerdict::kCorrect
                          ? std::to_string(c.levels[*suspect].runId)
                          : Missing())
                  << "</td>";
        } else {
            // Aligned as the cells of a group that has the test: numbers right, the verdict left.
            m_out << "<td class=\"num\">" << Missing() << "</td><td class=\"num\">" << Missing()
                  << "</td><td class=\"num\">" << Missing() << "</td><td>" << Missing() << "</td><td class=\"num\">"
                  << Missing() << "</td>";
        }
        m_out << "</tr>\n";
    }
    m_out << "</tbody>\n</table>\n";
    Cochran(c);
    m_out << "<p class=\"note\">" << Say(text::kLevelsNote);
    if (ofThree) {
        const std::vector<std::string> limits =
            m_numbers.Compared({2.0 / std::sqrt(3.0), ofThree->critical5, ofThree->critical1});
        m_out << " " << Say(text::kGrubbsOfThree, {Escape(limits[0]), Escape(limits[1]), Escape(limits[2])});
    }
    m_out << "</p>\n";
}

void ReportPage::Cochran(const ComponentFigures& c) {
    m_out << "<p class=\"cochran\">";
    if (!c.cochran) {
        m_out << Say(text::kCochranNotApplicable) << "</p>\n";
        return;
    }
    const CochranFigures& k = *c.cochran;
    const std::string levels = Escape(Count(m_lang, text::kLevelCount, k.groups));
    const std::string each = Escape(Count(m_lang, text::kInjectionCount, k.n));
    if (k.state == StatisticState::kNoSpread) {
        m_out << Say(text::kCochranNoSpread, {levels, each});
    } else if (!k.statistic || !k.largest || !k.verdict) {
        m_out << Say(text::kCochranNotFinite, {levels, each});
    } else {
        const std::vector<std::string> compared = m_numbers.Compared({*k.statistic, k.critical5, k.critical1});
        const OutlierVerdict verdict = *k.verdict;
        m_out << Say(text::kCochran,
                     {levels, each, Escape(compared[0]), Escape(compared[1]), Escape(compared[2]),
                      Value(c.groups[c.cochranGroups[*k.largest]].amount, NUMCLASS_C),
                      verdict == OutlierVerdict::kOutlier     ? "<b>" + Say(text::kOutlier) + "</b>"
                      : verdict == OutlierVerdict::kStraggler ? Say(text::kStraggler)
                                                              : Say(text::kCorrect)});
    }
    m_out << " " << Say(text::kCochranOutlierShown) << "</p>\n";
}

void ReportPage::Injections(const ComponentFigures& c) {
    const ReportUnits& units = m_report.units;
    m_out << "<h3>" << Say(text::kInjections) << "</h3>\n";
    if (c.levels.empty()) {
        m_out << "<p class=\"muted\">" << Say(text::kNoInjections) << "</p>\n";
        return;
    }
    m_out << "<table class=\"levels\">\n<thead><tr><th>" << Say(text::kRow) << "</th><th>" << Say(text::kInUse)
          << "</th><th>" << Say(text::kAnalysisNumber) << "</th><th>" << Say(text::kTime) << "</th><th>"
          << Say(text::kHeight) << "</th>";
    for (const PooledSource& source : c.pooledSources) m_out << "<th>" << Say(text::kSourceArea, {Source(source)}) << "</th>";
    m_out << "<th>" << WithUnit(c.pooledSources.empty() ? text::kArea : text::kAreaSum, units.area) << "</th><th>"
          << WithUnit(text::kAmount, units.amount) << "</th><th>" << WithUnit(text::kPredicted, units.amount)
          << "</th><th>" << Say(text::kDeviation) << "</th>";
    if (m_report.standards) m_out << "<th>" << Say(text::kMixture) << "</th>";
    m_out << "<th>" << Say(text::kDataFile);
    // A folder shared by every data file is named once, in the header.
    const std::wstring folder = CommonFolder(c.levels);
    if (!folder.empty()) m_out << "<br><span class=\"path\">" << Escape(folder) << "</span>";
    // Who switched each injection out of use, and why, where any is out of use.
    bool anyOut = false;
    for (const LevelFigures& l : c.levels) anyOut = anyOut || !l.used;
    anyOut = anyOut && c.pooledSources.empty();
    if (anyOut) m_out << "</th><th>" << Say(text::kSwitchedOut);
    m_out << "</th></tr></thead>\n<tbody>\n";
    for (const LevelFigures& l : c.levels) {
        const char* rowClass = l.failed || l.mixtureFailed ? " class=\"fail\"" : !l.used ? " class=\"unused\"" : "";
        m_out << "<tr" << rowClass << "><td class=\"num\">" << l.index << "</td><td>"
              << Say(l.used ? text::kYes : text::kNo) << "</td><td class=\"num\">" << l.runId << "</td><td class=\"num\">"
              << Escape(m_numbers.Time(l.time)) << "</td><td class=\"num\">" << Value(l.height, NUMCLASS_H) << "</td>";
        for (double area : l.channelAreas) m_out << "<td class=\"num\">" << Value(area, NUMCLASS_S) << "</td>";
        m_out << "<td class=\"num\">" << Value(l.area, NUMCLASS_S) << "</td><td class=\"num\">"
              << Value(l.amount, NUMCLASS_C) << "</td><td class=\"num\">" << Value(l.predicted, NUMCLASS_C)
              << "</td><td class=\"num\">" << Value(l.deviation, NUMCLASS_C) << "</td>";
        if (m_report.standards) m_out << "<td class=\"num\">" << MixtureCell(l) << "</td>";
        m_out << "<td class=\"path\">" << Escape(l.assayPath.substr(folder.size())) << "</td>";
        if (anyOut)
            m_out << "<td class=\"said\">"
                  << (l.used             ? std::string()
                      : l.switchedOutBy ? Escape(SwitchedOutText(m_lang, m_report.trail, *l.switchedOutBy))
                                         : Say(text::kSwitchedOutUnknown))
                  << "</td>";
        m_out << "</tr>\n";
    }
    m_out << "</tbody>\n</table>\n";
    MixtureLegend(c);
}

void ReportPage::Judgement(const ComponentFigures& c) {
    const std::optional<bool> verdict = c.Verdict();
    m_out << "<p>" << Mark(verdict);
    if (!verdict) {
        m_out << " " << Say(text::kNoCriterionApplied) << "</p>\n";
    } else if (*verdict) {
        m_out << " " << Say(text::kMet) << "</p>\n";
    } else {
        m_out << "</p>\n<ul class=\"failures\">\n";
        for (const std::string& failure : c.failures) m_out << "<li>" << Escape(failure) << "</li>\n";
        m_out << "</ul>\n";
    }
}

}  // namespace calibhost
