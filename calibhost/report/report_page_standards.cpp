// The reference gas mixtures after the first page (each with its shelf life on the report's date
// and its certified values as the file gives them), the mixture of each injection, and the
// uncertainty of a single measurement at the smallest, the mean and the largest amount of a
// component's calibration.
#include <algorithm>
#include <cmath>

#include "report_page.h"
#include "text.h"

namespace calibhost {

void ReportPage::Mixtures() {
    const ReferenceMixtures* standards = m_report.standards;
    if (!standards || !m_report.limits.standardsDay) return;
    const CalendarDate& day = *m_report.limits.standardsDay;
    m_out << "<section class=\"standards\" id=\"standards\">\n<h2>" << Say(text::kMixtures) << "</h2>\n";
    if (standards->Mixtures().empty()) {
        m_out << "<p class=\"muted\">" << Say(text::kNoMixtures) << "</p>\n</section>\n";
        return;
    }
    m_out << "<table class=\"mixtures\">\n<thead><tr><th>" << Say(text::kMixtureNumber) << "</th><th>"
          << Say(text::kMixture) << "</th><th>" << Say(text::kValidUntil) << "</th><th>" << Say(text::kOnReportDate)
          << "</th><th>" << Say(text::kMixtureRuns) << "</th><th>" << Say(text::kComponent) << "</th><th>"
          << WithUnit(text::kCertifiedValue, m_report.units.amount) << "</th><th>"
          << WithUnit(text::kCertifiedU, m_report.units.amount) << "</th></tr></thead>\n";
    // A mixture's rows are kept together: its facts span the rows of its components.
    for (const GasMixture& mixture : standards->Mixtures()) {
        const bool expired = mixture.ExpiredOn(day);
        std::string runs;
        for (std::int64_t run : mixture.runs) runs += (runs.empty() ? "" : ", ") + std::to_string(run);
        const std::size_t rows = std::max<std::size_t>(1, mixture.components.size());
        const std::string span = rows > 1 ? " rowspan=\"" + std::to_string(rows) + "\"" : std::string();
        m_out << "<tbody><tr><td class=\"num\"" << span << ">" << MixtureNumber(mixture) << "</td><td" << span << ">"
              << Escape(mixture.id) << "</td><td class=\"num\"" << span << ">"
              << Escape(ShownDay(m_lang, mixture.expiresText)) << "</td>"
              << (expired ? "<td class=\"fail\"" + span + "><b>" + Say(text::kExpired) + "</b>"
                          : "<td" + span + ">" + Say(text::kValid))
              << "</td><td class=\"said\"" << span << ">" << runs << "</td>";
        if (mixture.components.empty()) m_out << "<td>" << Missing() << "</td><td></td><td></td></tr>\n";
        for (std::size_t i = 0; i < mixture.components.size(); ++i) {
            const MixtureComponent& component = mixture.components[i];
            m_out << (i > 0 ? "<tr>" : "") << "<td>" << Escape(component.name) << "</td><td class=\"num\">"
                  << Escape(m_numbers.Exact(component.certified.value)) << "</td><td class=\"num\">"
                  << Escape(m_numbers.Exact(component.certified.expanded)) << "</td></tr>\n";
        }
        m_out << "</tbody>\n";
    }
    m_out << "</table>\n<p class=\"note\">"
          << Say(text::kMixturesNote, {Escape(ShownDay(m_lang, DayText(day)))}) << "</p>\n</section>\n";
}

std::size_t ReportPage::MixtureNumber(const GasMixture& mixture) const {
    return static_cast<std::size_t>(&mixture - m_report.standards->Mixtures().data()) + 1;
}

// The injection's mixture by its number in the list, which the legend under the table names.
std::string ReportPage::MixtureCell(const LevelFigures& level) const {
    if (!level.mixture) return "<span class=\"muted\">" + Say(text::kNotListed) + "</span>";
    const std::string number = std::to_string(MixtureNumber(*level.mixture));
    return level.certified ? number : Say(text::kNoCertifiedValue, {number});
}

// The mixtures of the component's injections, in the order of the list, each with its id and
// its shelf life, and what an injection without one means.
void ReportPage::MixtureLegend(const ComponentFigures& c) {
    if (!m_report.standards) return;
    std::vector<const GasMixture*> used;
    bool unlisted = false;
    for (const LevelFigures& level : c.levels) {
        unlisted = unlisted || !level.mixture;
        if (level.mixture && std::find(used.begin(), used.end(), level.mixture) == used.end())
            used.push_back(level.mixture);
    }
    if (used.empty() && !unlisted) return;
    std::sort(used.begin(), used.end());
    std::string items;
    for (const GasMixture* mixture : used)
        items += (items.empty() ? "" : "; ") +
                 Say(text::kMixtureLegendItem, {std::to_string(MixtureNumber(*mixture)), Escape(mixture->id),
                                                Escape(ShownDay(m_lang, mixture->expiresText))});
    if (unlisted) items += (items.empty() ? "" : "; ") + Say(text::kMixtureLegendNone);
    m_out << "<p class=\"note\">" << Say(text::kMixtureLegend, {items}) << "</p>\n";
}

void ReportPage::Uncertainty(const ComponentFigures& c) {
    const ComponentUncertainty& u = c.uncertainty;
    const ReportUnits& units = m_report.units;
    m_out << "<h3>" << Say(text::kUncertainty) << "</h3>\n";
    const std::string reason = u.Reason(m_lang);
    if (u.points.empty()) {
        m_out << "<p class=\"muted\">" << Escape(reason) << "</p>\n";
        return;
    }
    // Uncertainties to three significant digits; a figure that is missing or not finite as a dash.
    const auto figure = [&](const std::optional<double>& value) {
        return value && std::isfinite(*value) ? Escape(m_numbers.Significant(*value, 3)) : Missing();
    };
    m_out << "<table class=\"uncertainty\">\n<thead><tr><th>" << Say(text::kRangePlace) << "</th><th>"
          << WithUnit(text::kAmountHat, units.amount) << "</th><th>" << WithUnit(text::kAreaA, units.area)
          << "</th><th>" << WithUnit(text::kUcal, units.amount) << "</th>";
    if (u.standards) m_out << "<th>" << WithUnit(text::kUstd, units.amount) << "</th>";
    m_out << "<th>" << WithUnit(text::kUCombined, units.amount) << "</th><th>" << WithUnit(text::kUExpanded, units.amount)
          << "</th><th>" << Say(text::kURelative) << "</th></tr></thead>\n<tbody>\n";
    for (const UncertaintyAt& at : u.points) {
        const Texts& place = at.place == RangePlace::kSmallest ? text::kSmallestAmount
                             : at.place == RangePlace::kMean   ? text::kMeanAmount
                                                               : text::kLargestAmount;
        m_out << "<tr><th>" << Say(place) << "</th><td class=\"num\">"
              << (std::isfinite(at.amount) ? Value(at.amount, NUMCLASS_C) : Missing()) << "</td><td class=\"num\">"
              << (std::isfinite(at.area) ? Value(at.area, NUMCLASS_S) : Missing()) << "</td><td class=\"num\">"
              << figure(at.figures.ucal) << "</td>";
        if (u.standards) m_out << "<td class=\"num\">" << figure(at.figures.ustd) << "</td>";
        m_out << "<td class=\"num\">" << figure(at.figures.u) << "</td><td class=\"num\"><b>" << figure(at.figures.U)
              << "</b></td><td class=\"num\">" << figure(at.relative) << "</td></tr>\n";
    }
    m_out << "</table>\n<p class=\"note\">";
    const FitFigures& fit = u.prediction->Fit();
    m_out << Say(text::kUncertaintyK, {std::to_string(fit.n - 1), fit.t ? Escape(m_numbers.Printed(L"%.4f", *fit.t))
                                                                          : Missing()})
          << " " << Say(c.model == 0 ? text::kUcalRatios : text::kUcalLeastSquares) << " ";
    if (u.relativeStandard)
        m_out << Say(text::kUstdPart, {Escape(m_numbers.Significant(*u.relativeStandard, 3)),
                                       Escape(Count(m_lang, text::kMixtureCount, static_cast<std::int64_t>(u.mixtures)))});
    else if (!u.standards)
        m_out << Say(text::kUWithoutStandards);
    if (u.HasBand()) m_out << " " << Say(text::kBandShown);
    m_out << "</p>\n";
    if (!reason.empty()) m_out << "<p class=\"note gap\">" << Escape(reason) << "</p>\n";
}

}  // namespace calibhost
