// The report as one web page: no file beside it and nothing fetched, the pictures embedded as
// data: URIs, a print style sheet that starts every component on a page of its own.
#include "report_page.h"

#include "page_html.h"
#include "text.h"

namespace calibhost {
namespace {

// A literal piece of a catalogue text for the page: escaped, "_{x0}" as <sub>x0</sub>.
std::string HtmlPiece(const std::string& piece) {
    std::string out;
    for (std::size_t i = 0; i < piece.size();) {
        const std::size_t mark = piece.find("_{", i);
        const std::size_t end = mark == std::string::npos ? std::string::npos : piece.find('}', mark + 2);
        if (end == std::string::npos) {
            out += HtmlEscape(piece.substr(i));
            break;
        }
        out += HtmlEscape(piece.substr(i, mark - i)) + "<sub>" + HtmlEscape(piece.substr(mark + 2, end - mark - 2)) +
               "</sub>";
        i = end + 1;
    }
    return out;
}

}  // namespace

ReportPage::ReportPage(const Report& report, const CNumberFormat& format)
    : m_report(report), m_lang(report.language), m_numbers(format, report.language) {}

std::string ReportPage::Build(const std::vector<ComponentPictures>& pictures) {
    Head();
    m_out << "<body>\n";
    FirstPage();
    Mixtures();
    for (std::size_t i = 0; i < m_report.components.size(); ++i)
        Component(i, i < pictures.size() ? pictures[i] : ComponentPictures());
    Trail();
    m_out << "</body>\n</html>\n";
    return m_out.str();
}

void ReportPage::Head() {
    const ReportIdentity& id = m_report.identity;
    m_out << "<!DOCTYPE html>\n<html lang=\"" << (m_lang == Language::kEnglish ? "en" : "ru")
          << "\">\n<head>\n<meta charset=\"utf-8\">\n"
          << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
             "style-src 'unsafe-inline'\">\n"
          << "<title>"
          << Escape([&] {
                 const std::string title =
                     Plain(text::kDocumentTitle, {id.number, std::to_string(m_report.channel), m_report.methodFile});
                 return id.title ? Plain(text::kTitledDocument, {*id.title, title}) : title;
             }())
          << "</title>\n<style>" << Style();
    PageRules();
    m_out << "</style>\n</head>\n";
}

std::string ReportPage::Say(const Texts& texts) const {
    return FillPattern(calibhost::Say(m_lang, texts), {}, HtmlPiece);
}

std::string ReportPage::Say(const Texts& texts, const std::vector<std::string>& values) const {
    return FillPattern(calibhost::Say(m_lang, texts), values, HtmlPiece);
}

std::string ReportPage::Plain(const Texts& texts, std::initializer_list<std::string> values) const {
    return Fill(m_lang, texts, values);
}

std::string ReportPage::Escape(const std::string& text) { return HtmlEscape(text); }
std::string ReportPage::Escape(const std::wstring& text) { return HtmlEscape(WideToUtf8(text)); }

std::string ReportPage::Missing() { return "&ndash;"; }

std::string ReportPage::Value(double value, int valueClass) const {
    return Escape(m_numbers.Value(value, valueClass));
}

std::string ReportPage::Value(const std::optional<double>& value, int valueClass) const {
    return value ? Value(*value, valueClass) : Missing();
}

std::string ReportPage::Percent(const std::optional<double>& value) const {
    return value ? Escape(m_numbers.Percent(*value)) : Missing();
}

std::string ReportPage::Coefficient(const std::optional<double>& value) const {
    return value ? Escape(m_numbers.Coefficient(*value)) : Missing();
}

std::string ReportPage::Statistic(const std::optional<double>& value) const {
    return value ? Escape(m_numbers.Statistic(*value)) : Missing();
}

std::string ReportPage::PValue(const std::optional<double>& value) const {
    return value ? Escape(m_numbers.PValue(*value)) : Missing();
}

std::string ReportPage::WithUnit(const Texts& name, const std::optional<std::string>& unit) const {
    return unit ? Say(text::kWithUnit, {Say(name), Escape(*unit)}) : Say(name);
}

std::optional<std::string> ReportPage::K1Unit() const {
    const ReportUnits& units = m_report.units;
    if (!units.amount || !units.area) return std::nullopt;
    return Plain(text::kPerUnit, {*units.amount, *units.area});
}

std::string ReportPage::Source(const PooledSource& source) const {
    return Say(text::kPooledSource, {std::to_string(source.channel), std::to_string(source.component)});
}

std::string ReportPage::StoredElsewhere(const ComponentFigures& c) const {
    if (!c.storedElsewhere) return std::string();
    return " <span class=\"muted\">" + Say(text::kStoredIn, {Source(c.pooledSources.front())}) + "</span>";
}

std::string ReportPage::Mark(const std::optional<bool>& verdict) const {
    if (!verdict) return "<span class=\"mark none\">&#9675; " + Say(text::kNotAssessed) + "</span>";
    if (*verdict) return "<span class=\"mark pass\">&#10003; " + Say(text::kPass) + "</span>";
    return "<span class=\"mark fail\">&#10007; " + Say(text::kFail) + "</span>";
}

void ReportPage::Row(const std::string& name, const std::string& value) {
    m_out << "<tr><th>" << name << "</th><td>" << value << "</td></tr>\n";
}

std::string FormatReportHtml(const Report& report, const CNumberFormat& format,
                             const std::vector<ComponentPictures>& pictures) {
    return ReportPage(report, format).Build(pictures);
}

}  // namespace calibhost
