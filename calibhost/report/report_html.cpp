// The report as one web page: no file beside it and nothing fetched, the pictures embedded as
// data: URIs, a print stylesheet that starts every component on a page of its own.
#include <cmath>
#include <sstream>

#include "ValueTexts.h"
#include "report.h"
#include "text.h"

namespace calibhost {
namespace {

// Text for HTML content and attribute values.
std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}
std::string Escape(const std::wstring& text) { return Escape(WideToUtf8(text)); }
std::string Escape(const CString& text) {
    return Escape(WideToUtf8(text.GetString(), static_cast<std::size_t>(text.GetLength())));
}

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t chunk = std::uint32_t(bytes[i]) << 16 |
                                    (i + 1 < bytes.size() ? std::uint32_t(bytes[i + 1]) << 8 : 0) |
                                    (i + 2 < bytes.size() ? std::uint32_t(bytes[i + 2]) : 0);
        out += digits[chunk >> 18 & 63];
        out += digits[chunk >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[chunk >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
    }
    return out;
}

const char* ModelName(std::int32_t model) { return model == 0 ? "Y=k1*X" : "Y=k1*X + k0"; }

// The mark of a verdict, in words as well as colour, so that it survives a grey print.
std::string Mark(bool pass) {
    return pass ? "<span class=\"mark pass\">&#10003; PASS</span>" : "<span class=\"mark fail\">&#10007; FAIL</span>";
}

std::string Percent(double value) { return Escape(PrintedValue(L"%.6g", value)) + " %"; }

const char* const kStyle = R"CSS(
:root { --pass: #1a7f37; --fail: #c62828; --rule: #c8ccd0; --muted: #5b6470; }
* { box-sizing: border-box; }
body { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; font-size: 14px; color: #1d232a;
       margin: 24px auto; max-width: 1120px; padding: 0 16px; line-height: 1.4; }
h1 { font-size: 24px; margin: 0 0 6px; }
h2 { font-size: 20px; margin: 0 0 12px; display: flex; gap: 12px; align-items: baseline; }
h3 { font-size: 15px; margin: 18px 0 6px; }
p { margin: 4px 0; }
code { font-family: "Liberation Mono", monospace; font-size: 13px; }
table { border-collapse: collapse; margin: 4px 0; }
th, td { border: 1px solid var(--rule); padding: 3px 8px; }
th { background: #eef1f4; font-weight: 600; text-align: left; }
td.num { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
tr.unused td { color: var(--muted); font-style: italic; }
tr.fail td { background: #fdecea; }
.mark { font-weight: 700; white-space: nowrap; }
.mark.pass { color: var(--pass); }
.mark.fail { color: var(--fail); }
.verdict { font-size: 18px; font-weight: 700; padding: 8px 12px; border: 2px solid; border-radius: 4px;
           display: inline-block; margin: 8px 0; }
.verdict.pass { color: var(--pass); border-color: var(--pass); background: #e9f6ec; }
.verdict.fail { color: var(--fail); border-color: var(--fail); background: #fdecea; }
.muted { color: var(--muted); }
header { border-bottom: 2px solid #1d232a; padding-bottom: 12px; margin-bottom: 16px; }
section.component { border-top: 1px solid var(--rule); padding-top: 16px; margin-top: 24px; }
header + section.component { border-top: none; padding-top: 0; }
.charts { display: flex; flex-wrap: wrap; gap: 16px; }
figure { margin: 0; }
figure img { display: block; max-width: 100%; height: auto; border: 1px solid var(--rule); }
figcaption { color: var(--muted); font-size: 12px; margin-top: 2px; max-width: 524px; }
.columns { display: flex; flex-wrap: wrap; gap: 32px; align-items: flex-start; }
.note { color: var(--muted); font-size: 12px; max-width: 420px; }
.note.pooled { color: #8a5a00; max-width: 520px; }
ul.failures { margin: 4px 0; padding-left: 20px; color: var(--fail); }
@media print {
  @page { size: A4; margin: 12mm; }
  body { margin: 0; max-width: none; padding: 0; font-size: 10pt; }
  header { break-after: page; border-bottom: none; }
  section.component { break-before: page; break-inside: avoid; border-top: none; margin-top: 0; padding-top: 0; }
  header + section.component { break-before: auto; }
  .charts { gap: 4mm; flex-wrap: nowrap; }
  figure { flex: 1 1 0; min-width: 0; }
  figure img { width: 100%; }
  figcaption { max-width: none; }
  th, td { padding: 1px 5px; }
  a { color: inherit; text-decoration: none; }
  .verdict, tr.fail td, th { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)CSS";

class Page {
public:
    Page(const Report& report, const CNumberFormat& format) : m_report(report), m_format(format) {}

    std::string Build(const std::vector<ComponentPictures>& pictures) {
        m_out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
              << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
                 "style-src 'unsafe-inline'\">\n"
              << "<title>Calibration report: channel " << m_report.channel << " of "
              << Escape(m_report.methodFile) << "</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n";
        Summary();
        for (std::size_t i = 0; i < m_report.components.size(); ++i)
            Component(i, i < pictures.size() ? pictures[i] : ComponentPictures());
        m_out << "</body>\n</html>\n";
        return m_out.str();
    }

private:
    std::string Value(double value, int valueClass) const { return Escape(m_format.FormatValue(value, valueClass)); }

    void Limits() {
        const ReportLimits& limits = m_report.limits;
        m_out << "<p>Limits: ";
        if (!limits.maxDeviation && !limits.maxRsd) m_out << "none given; every calibration passes.";
        if (limits.maxDeviation)
            m_out << "|deviation| &le; " << Escape(Percent(*limits.maxDeviation)) << " for every level in use";
        if (limits.maxDeviation && limits.maxRsd) m_out << "; ";
        if (limits.maxRsd)
            m_out << "rsd &le; " << Escape(Percent(*limits.maxRsd)) << " for every group of levels of one amount";
        if (limits.maxDeviation || limits.maxRsd) m_out << ".";
        m_out << "</p>\n";
    }

    void Summary() {
        const Report& r = m_report;
        std::size_t failed = 0;
        for (const ComponentFigures& c : r.components) failed += c.Pass() ? 0 : 1;
        m_out << "<header>\n<h1>Calibration report</h1>\n<p>Method <code>" << Escape(r.methodFile)
              << "</code>, channel " << r.channel << ", recalculated by the plug-in&rsquo;s calibration";
        if (r.result == 0)
            m_out << ".</p>\n";
        else
            m_out << ", which returned " << r.result << (r.result == -2 ? " (no channel with this id)" : "")
                  << ".</p>\n";
        Limits();
        m_out << "<p id=\"verdict\" class=\"verdict " << (r.Pass() ? "pass" : "fail") << "\">"
              << (r.Pass() ? "&#10003; PASS" : "&#10007; FAIL") << " &mdash; ";
        if (r.result != 0)
            m_out << "the calibration failed";
        else if (r.components.empty())
            m_out << "the channel has no components";
        else if (failed == 0)
            m_out << "all " << r.components.size() << " component" << (r.components.size() == 1 ? "" : "s")
                  << " within the limits";
        else
            m_out << failed << " of " << r.components.size() << " component" << (r.components.size() == 1 ? "" : "s")
                  << " outside the limits";
        m_out << "</p>\n";
        if (!r.components.empty()) {
            m_out << "<table class=\"summary\">\n<thead><tr><th>Component</th><th>Model</th><th>K1</th><th>r&sup2;</th>"
                     "<th>Levels in use</th><th>Result</th></tr></thead>\n<tbody>\n";
            for (std::size_t i = 0; i < r.components.size(); ++i) {
                const ComponentFigures& c = r.components[i];
                std::size_t used = 0;
                for (const LevelFigures& level : c.levels) used += level.used ? 1 : 0;
                m_out << "<tr><td><a href=\"#component-" << i + 1 << "\">" << Escape(c.name) << "</a></td><td>"
                      << ModelName(c.model) << "</td><td class=\"num\">" << Escape(CoefficientText(c.k1))
                      << "</td><td class=\"num\">" << R2Text(c.r2) << "</td><td class=\"num\">" << used << " of "
                      << c.levels.size() << "</td><td>" << Mark(c.Pass()) << "</td></tr>\n";
            }
            m_out << "</tbody>\n</table>\n";
        }
        m_out << "</header>\n";
    }

    static std::string R2Text(const std::optional<double>& r2) {
        return r2 ? Escape(PrintedValue(L"%.6f", *r2)) : std::string("&ndash;");
    }

    void Picture(const std::vector<std::uint8_t>& png, const std::string& alt, const char* caption) {
        if (png.empty()) return;
        m_out << "<figure><img alt=\"" << alt << "\" src=\"data:image/png;base64," << Base64(png)
              << "\"><figcaption>" << caption << "</figcaption></figure>\n";
    }

    void Component(std::size_t i, const ComponentPictures& pictures) {
        const ComponentFigures& c = m_report.components[i];
        const std::string name = Escape(c.name);
        m_out << "<section class=\"component\" id=\"component-" << i + 1 << "\">\n<h2><span>" << i + 1 << ". "
              << name << "</span>" << Mark(c.Pass()) << "</h2>\n";
        if (!pictures.calibration.empty() || !pictures.residuals.empty()) {
            m_out << "<div class=\"charts\">\n";
            Picture(pictures.calibration, "Calibration chart of " + name,
                    "Calibration: amount (&laquo;Количество&raquo;) against detector response (&laquo;Отклик "
                    "детектора&raquo;); blue crosses and green circles are the levels in use, the red line is the "
                    "model.");
            Picture(pictures.residuals, "Residual chart of " + name,
                    "Residuals: deviation of each level in use, (amount &minus; predicted) / amount in percent, "
                    "against detector response; the line marks zero.");
            m_out << "</div>\n";
        }
        m_out << "<div class=\"columns\">\n<div>\n<h3>Coefficients</h3>\n<table class=\"coefficients\">\n"
              << "<tr><th>Model</th><td>" << ModelName(c.model) << "</td></tr>\n"
              << "<tr><th>K0</th><td class=\"num\">" << Escape(CoefficientText(c.k0)) << "</td></tr>\n"
              << "<tr><th>K1</th><td class=\"num\">" << Escape(CoefficientText(c.k1)) << "</td></tr>\n"
              << "<tr><th>r&sup2;</th><td class=\"num\">" << R2Text(c.r2) << "</td></tr>\n</table>\n"
              << "<p class=\"note\">r&sup2; is the uncentred form, 1 &minus; &Sigma;(amount &minus; predicted)&sup2; "
                 "/ &Sigma;amount&sup2;, over the levels in use with non-zero area and amount: both models pass "
                 "through the origin, so the fit is measured against zero, not against the mean amount.</p>\n"
              << "</div>\n";
        Groups(c);
        m_out << "</div>\n";
        if (c.pooledMethane)
            m_out << "<p class=\"note pooled\">Methane of all channels was pooled into this component: its K1 was "
                     "fitted to the areas of every methane component of the method, summed per calibration run, and "
                     "the other methane components were removed from the table. The predicted amounts and "
                     "deviations below use this channel&rsquo;s areas alone, so they are not the residuals of the "
                     "pooled fit.</p>\n";
        Levels(c);
        m_out << "<h3>Limits</h3>\n";
        if (c.failures.empty()) {
            m_out << "<p>" << Mark(true) << " "
                  << (m_report.limits.maxDeviation || m_report.limits.maxRsd ? "no limit exceeded."
                                                                             : "no limits given.")
                  << "</p>\n";
        } else {
            m_out << "<p>" << Mark(false) << " " << c.failures.size() << " limit"
                  << (c.failures.size() == 1 ? "" : "s") << " exceeded:</p>\n<ul class=\"failures\">\n";
            for (const std::string& failure : c.failures) m_out << "<li>" << Escape(failure) << "</li>\n";
            m_out << "</ul>\n";
        }
        m_out << "</section>\n";
    }

    void Groups(const ComponentFigures& c) {
        m_out << "<div>\n<h3>Levels of one amount</h3>\n";
        if (c.groups.empty()) {
            m_out << "<p class=\"muted\">No level is in use.</p>\n</div>\n";
            return;
        }
        m_out << "<table class=\"groups\">\n<thead><tr><th>Amount</th><th>Levels</th><th>Mean area</th>"
                 "<th>RSD, %</th></tr></thead>\n<tbody>\n";
        for (const GroupFigures& g : c.groups) {
            m_out << "<tr" << (g.failed ? " class=\"fail\"" : "") << "><td class=\"num\">"
                  << Value(g.amount, NUMCLASS_C) << "</td><td class=\"num\">" << g.n << "</td><td class=\"num\">"
                  << Value(g.meanArea, NUMCLASS_S) << "</td><td class=\"num\">"
                  << (g.rsd ? Value(*g.rsd, NUMCLASS_C) : std::string("&ndash;")) << "</td></tr>\n";
        }
        m_out << "</tbody>\n</table>\n<p class=\"note\">RSD: relative standard deviation of the mean area of the "
                 "levels in use with the same amount, in percent; a single level has none.</p>\n</div>\n";
    }

    void Levels(const ComponentFigures& c) {
        m_out << "<h3>Levels</h3>\n";
        if (c.levels.empty()) {
            m_out << "<p class=\"muted\">The component has no levels.</p>\n";
            return;
        }
        m_out << "<table class=\"levels\">\n<thead><tr><th>#</th><th>In use</th><th>Time, min</th>"
                 "<th>Height, mV</th><th>Area</th><th>Amount</th><th>Predicted</th><th>Deviation, %</th>"
                 "</tr></thead>\n<tbody>\n";
        for (const LevelFigures& l : c.levels) {
            const char* rowClass = l.failed ? " class=\"fail\"" : !l.used ? " class=\"unused\"" : "";
            m_out << "<tr" << rowClass << "><td class=\"num\">" << l.index << "</td><td>" << (l.used ? "yes" : "no")
                  << "</td><td class=\"num\">" << Escape(TimeText(l.time)) << "</td><td class=\"num\">"
                  << Value(l.height, NUMCLASS_H) << "</td><td class=\"num\">" << Value(l.area, NUMCLASS_S)
                  << "</td><td class=\"num\">" << Value(l.amount, NUMCLASS_C) << "</td><td class=\"num\">"
                  << Value(l.predicted, NUMCLASS_C) << "</td><td class=\"num\">"
                  << (l.deviation ? Value(*l.deviation, NUMCLASS_C) : std::string("&ndash;")) << "</td></tr>\n";
        }
        m_out << "</tbody>\n</table>\n";
    }

    const Report& m_report;
    const CNumberFormat& m_format;
    std::ostringstream m_out;
};

}  // namespace

std::string FormatReportHtml(const Report& report, const CNumberFormat& format,
                             const std::vector<ComponentPictures>& pictures) {
    return Page(report, format).Build(pictures);
}

}  // namespace calibhost
