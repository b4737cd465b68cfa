// The report's web page, written by one object whose parts live in a file each:
//   report_page.cpp            the document, its head, the page's margin texts, and the helpers
//                              every part writes with (texts of the catalogue, numbers, units)
//   report_page_style.cpp      the style sheet: screen, print, and the printed pages' margins
//   report_page_summary.cpp    the first page: identity, criteria, verdict, summary, signatures
//   report_page_component.cpp  one section per component: charts, notes, calibration function
//                              and the line with intercept, adequacy tests, calibration levels,
//                              injections, judgement
//   report_page_trail.cpp      the audit trail: its check, and its entries newest first with
//                              their changes
//   report_page_standards.cpp  the reference mixtures (a part after the first page), each
//                              injection's mixture, and a component's uncertainty of a single
//                              measurement
// A new part of the page is a method here, written in the file of its place, with its texts in
// the catalogue (report_texts.h). Every printed page carries the report's title and number,
// the part it shows and "page X of Y" in its margins: a part that starts pages of its own names
// them in PageRules.
#pragma once
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "report.h"
#include "report_numbers.h"
#include "report_texts.h"

namespace calibhost {

class ReportPage {
public:
    ReportPage(const Report& report, const CNumberFormat& format);

    std::string Build(const std::vector<ComponentPictures>& pictures);

private:
    // report_page.cpp: the helpers. Texts of the catalogue come escaped, with their
    // subscripts; values given to them are HTML already.
    std::string Say(const Texts& texts) const;
    std::string Say(const Texts& texts, const std::vector<std::string>& values) const;
    std::string Plain(const Texts& texts, std::initializer_list<std::string> values = {}) const;
    static std::string Escape(const std::string& text);
    static std::string Escape(const std::wstring& text);
    // Numbers, escaped; "–" for a figure that is missing.
    std::string Value(double value, int valueClass) const;
    std::string Value(const std::optional<double>& value, int valueClass) const;
    std::string Percent(const std::optional<double>& value) const;
    std::string Coefficient(const std::optional<double>& value) const;
    std::string Statistic(const std::optional<double>& value) const;
    std::string PValue(const std::optional<double>& value) const;
    static std::string Missing();
    // A heading of a value with its unit when one was given: "Количество, мг/м³".
    std::string WithUnit(const Texts& name, const std::optional<std::string>& unit) const;
    // The unit of K1, amount per area, when both were given.
    std::optional<std::string> K1Unit() const;
    // Where a pooled methane component came from: "канал 1, компонент 2".
    std::string Source(const PooledSource& source) const;
    // A component whose record lies in another channel says which, after its name.
    std::string StoredElsewhere(const ComponentFigures& c) const;
    // The verdict's mark, in words as well as colour, so that it survives a grey print.
    std::string Mark(const std::optional<bool>& verdict) const;
    void Row(const std::string& name, const std::string& value);
    void Head();

    // report_page_style.cpp: the style sheet, and the printed pages' margin texts.
    static const char* Style();
    void PageRules();

    // report_page_summary.cpp: the first page.
    void FirstPage();
    void Identity();
    std::string UnitsText() const;
    std::string CriteriaText() const;
    void VerdictLine();
    void Summary();
    void Signatures();

    // report_page_component.cpp: the section of one component.
    void Component(std::size_t i, const ComponentPictures& pictures);
    void Charts(const ComponentFigures& c, const ComponentPictures& pictures);
    void Notes(const ComponentFigures& c);
    void CalibrationFunction(const ComponentFigures& c);
    void InterceptLine(const ComponentFigures& c);
    void Adequacy(const ComponentFigures& c);
    void CalibrationLevels(const ComponentFigures& c);
    void Cochran(const ComponentFigures& c);
    void Injections(const ComponentFigures& c);
    void Judgement(const ComponentFigures& c);

    // report_page_trail.cpp: the audit trail, on pages of its own.
    void Trail();
    void Entry(std::size_t index);
    std::size_t Change(const TrailChange& change);
    void ChangeRow(std::int32_t channel, const std::wstring& component, const std::string& injection,
                   const std::string& what, const std::string& old, const std::string& now);
    std::string Quoted(const std::wstring& text) const;
    std::string TrailValueText(const std::string& member, const TrailValue& value) const;
    std::string NumberText(double value) const;
    std::string InjectionText(const host::CalibLevel& level) const;
    std::string ComponentText(const host::CalibComponent& component) const;

    // report_page_standards.cpp: the reference mixtures and the uncertainty.
    void Mixtures();
    std::size_t MixtureNumber(const GasMixture& mixture) const;  // its place in the file, from 1
    std::string MixtureCell(const LevelFigures& level) const;
    void MixtureLegend(const ComponentFigures& c);
    void Uncertainty(const ComponentFigures& c);

    const Report& m_report;
    const Language m_lang;
    const ReportNumbers m_numbers;
    std::ostringstream m_out;
};

}  // namespace calibhost
