// The report as one web page: no file beside it and nothing fetched, the pictures embedded as
// data: URIs, a print stylesheet that starts every component on a page of its own.
#include <cmath>
#include <sstream>

#include "ValueTexts.h"
#include "report.h"
#include "report_charts.h"
#include "text.h"

namespace calibhost {
namespace {

// Text for HTML content and attribute values: control characters, which a page must not
// hold, shown escaped as the messages show them (\u0001), then the characters HTML gives a
// meaning to as references.
std::string Escape(const std::string& raw) {
    const std::string text = Printable(raw);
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

const char* ModelName(std::int32_t model) { return model == 0 ? "Y=k1*X" : "Y=k1*X + k0"; }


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
figure img { display: block; width: 524px; max-width: 100%; height: auto; border: 1px solid var(--rule); }
figure.missing { width: 524px; max-width: 100%; border: 1px dashed var(--fail); color: var(--fail); padding: 8px; }
figcaption { color: var(--muted); font-size: 12px; margin-top: 2px; max-width: 524px; }
.columns { display: flex; flex-wrap: wrap; gap: 32px; align-items: flex-start; }
.note { color: var(--muted); font-size: 12px; max-width: 420px; }
.note.pooled { color: #8a5a00; max-width: 520px; }
ul.failures { margin: 4px 0; padding-left: 20px; color: var(--fail); overflow-wrap: anywhere; }
table.identity th { background: none; border: none; padding: 1px 12px 1px 0; font-weight: 600; vertical-align: top; }
table.identity td { border: none; padding: 1px 0; overflow-wrap: anywhere; }
td.path, th .path { font-size: 12px; font-weight: normal; }
.signatures { margin-top: 28px; display: grid; grid-template-columns: max-content 1fr max-content 12em;
              gap: 22px 10px; align-items: end; max-width: 760px; }
.signatures .line { border-bottom: 1px solid #1d232a; height: 1.2em; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
@media print {
  @page { size: A4; margin: 12mm; }
  body { margin: 0; max-width: none; padding: 0; font-size: 10pt; }
  header { break-after: page; border-bottom: none; }
  section.component { break-before: page; border-top: none; margin-top: 0; padding-top: 0; }
  h2 { font-size: 14pt; margin-bottom: 2mm; }
  h3 { font-size: 10pt; margin: 2mm 0 1mm; }
  table { font-size: 8pt; }
  td.path, th .path { font-size: 7pt; }
  .note { font-size: 8pt; max-width: none; }
  figcaption { font-size: 7pt; }
  figure { break-inside: avoid; }
  .columns { gap: 6mm; flex-wrap: nowrap; }
  .columns > div { flex: 0 1 auto; min-width: 0; }
  ul.failures { font-size: 8pt; margin: 1mm 0; columns: 2; column-gap: 8mm; }
  section.component > p { margin: 1mm 0; }
  header + section.component { break-before: auto; }
  .charts { gap: 4mm; flex-wrap: nowrap; }
  figure { flex: 1 1 0; min-width: 0; }
  figure img { width: 100%; max-width: none; }
  figcaption { max-width: none; }
  th, td { padding: 1px 3px; }
  a { color: inherit; text-decoration: none; }
  .verdict, tr.fail td, th { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)CSS";

class Page {
public:
    Page(const Report& report, const CNumberFormat& format)
        : m_report(report), m_format(format), m_lang(report.language) {}

    std::string Build(const std::vector<ComponentPictures>& pictures) {
        const ReportIdentity& id = m_report.identity;
        m_out << "<!DOCTYPE html>\n<html lang=\"" << Say("ru", "en") << "\">\n<head>\n<meta charset=\"utf-8\">\n"
              << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
                 "style-src 'unsafe-inline'\">\n"
              << "<title>" << (id.title ? Escape(*id.title) + " &mdash; " : std::string())
              << Say("Протокол градуировки: канал ", "Calibration report: channel ") << m_report.channel
              << Say(" метода ", " of ") << Escape(m_report.methodFile) << "</title>\n<style>" << kStyle
              << "</style>\n</head>\n<body>\n";
        Summary();
        for (std::size_t i = 0; i < m_report.components.size(); ++i)
            Component(i, i < pictures.size() ? pictures[i] : ComponentPictures());
        m_out << "</body>\n</html>\n";
        return m_out.str();
    }

private:
    const char* Say(const char* russian, const char* english) const { return calibhost::Say(m_lang, russian, english); }
    std::string Value(double value, int valueClass) const { return Escape(m_format.FormatValue(value, valueClass)); }
    std::string Optional(const std::optional<double>& value, int valueClass) const {
        return value ? Value(*value, valueClass) : std::string("&ndash;");
    }
    std::string Percent(const std::optional<double>& value) const {
        return value ? Value(*value, NUMCLASS_C) + " %" : std::string("&ndash;");
    }
    // The mark of a verdict, in words as well as colour, so that it survives a grey print.
    std::string Mark(bool pass) const {
        return pass ? std::string("<span class=\"mark pass\">&#10003; ") + Say("СООТВЕТСТВУЕТ", "PASS") + "</span>"
                    : std::string("<span class=\"mark fail\">&#10007; ") + Say("НЕ СООТВЕТСТВУЕТ", "FAIL") + "</span>";
    }

    // Where a pooled methane component came from: "канал 1, компонент 2".
    std::string Source(const PooledSource& source) const {
        return Say("канал ", "channel ") + std::to_string(source.channel) + Say(", компонент ", ", component ") +
               std::to_string(source.component);
    }
    // A component whose record lies in another channel says which, after its name.
    std::string StoredElsewhere(const ComponentFigures& c) const {
        if (!c.storedElsewhere) return std::string();
        return " <span class=\"muted\">(" + Source(c.pooledSources.front()) + ")</span>";
    }

    void Row(const char* name, const std::string& value) {
        m_out << "<tr><th>" << name << "</th><td>" << value << "</td></tr>\n";
    }

    std::string LimitsText() const {
        const ReportLimits& limits = m_report.limits;
        std::string text;
        if (limits.maxDeviation)
            text += std::string("|") + Say("отклонение", "deviation") + "| &le; " + Percent(limits.maxDeviation) +
                    Say(" для каждого используемого уровня", " for every level in use");
        if (limits.maxRsd)
            text += std::string(text.empty() ? "" : "; ") + Say("ОСКО", "rsd") + " &le; " + Percent(limits.maxRsd) +
                    Say(" для каждой группы уровней одного количества",
                        " for every group of levels of one amount");
        if (limits.grubbs)
            text += std::string(text.empty() ? "" : "; ") +
                    Say("без выбросов по критерию Граббса (95 %) в группах от 3 уровней",
                        "no outlier by Grubbs' test (95 %) in groups of 3 levels or more");
        return text.empty() ? Say("не заданы", "none given") : text;
    }

    void Identity() {
        const ReportIdentity& id = m_report.identity;
        m_out << "<table class=\"identity\">\n";
        Row(Say("Дата и время отчёта", "Report made"), Escape(id.created));
        if (id.analyst) Row(Say("Аналитик", "Analyst"), Escape(*id.analyst));
        if (id.instrument) Row(Say("Прибор", "Instrument"), Escape(*id.instrument));
        Row(Say("Файл метода", "Method file"),
            "<code>" + Escape(id.method.name) + "</code>, " + std::to_string(id.method.size) + Say(" байт", " bytes") +
                (id.method.modified ? Say(", изменён ", ", modified ") + Escape(*id.method.modified) : std::string()));
        Row("SHA-256", "<code>" + Escape(id.method.sha256) + "</code>");
        Row(Say("Метод градуировки", "Calibration method"),
            Escape(id.methodName) + " <code>" + Escape(id.methodId) + "</code>");
        Row(Say("Модуль", "Plug-in"), Escape(id.pluginName) + Say(", версия ", ", version ") +
                                          Escape(id.pluginVersion) + ", <code>" + Escape(id.pluginFile) + "</code>");
        Row(Say("Версия хоста", "Host version"), Escape(id.hostVersion));
        Row(Say("Канал", "Channel"), std::to_string(m_report.channel));
        Row(Say("Допуски", "Limits"), LimitsText());
        m_out << "</table>\n";
    }

    void Summary() {
        const Report& r = m_report;
        std::size_t failed = 0;
        for (const ComponentFigures& c : r.components) failed += c.Pass() ? 0 : 1;
        m_out << "<header>\n<h1>" << (r.identity.title ? Escape(*r.identity.title) : Say("Протокол градуировки", "Calibration report"))
              << "</h1>\n";
        if (r.identity.title) m_out << "<p>" << Say("Протокол градуировки", "Calibration report") << "</p>\n";
        Identity();
        m_out << "<p>" << Say("Канал пересчитан градуировкой модуля", "The channel was recalculated by the plug-in&rsquo;s calibration");
        if (r.result == 0)
            m_out << ".</p>\n";
        else
            m_out << Say(", она вернула ", ", which returned ") << r.result
                  << (r.result == -2 ? Say(" (канала с таким номером нет)", " (no channel with this id)") : "") << ".</p>\n";
        m_out << "<p id=\"verdict\" class=\"verdict " << (r.Pass() ? "pass" : "fail") << "\">"
              << (r.Pass() ? "&#10003; " : "&#10007; ") << (r.Pass() ? Say("СООТВЕТСТВУЕТ", "PASS") : Say("НЕ СООТВЕТСТВУЕТ", "FAIL"))
              << " &mdash; ";
        const std::size_t n = r.components.size();
        if (r.result != 0)
            m_out << Say("градуировка не выполнена", "the calibration failed");
        else if (n == 0)
            m_out << Say("в канале нет компонентов", "the channel has no components");
        else if (failed == 0)
            m_out << Say("все компоненты в допусках: ", "all components within the limits: ") << n;
        else
            m_out << Say("компонентов вне допусков: ", "components outside the limits: ") << failed
                  << Say(" из ", " of ") << n;
        m_out << "</p>\n";
        if (n) {
            m_out << "<table class=\"summary\">\n<thead><tr><th>" << Say("Компонент", "Component") << "</th><th>"
                  << Say("Модель", "Model") << "</th><th>K1</th><th>r&sup2;</th><th>n</th><th>s<sub>r</sub>, %</th><th>"
                  << Say("Уровни в работе", "Levels in use") << "</th><th>" << Say("Итог", "Result")
                  << "</th></tr></thead>\n<tbody>\n";
            for (std::size_t i = 0; i < n; ++i) {
                const ComponentFigures& c = r.components[i];
                std::size_t used = 0;
                for (const LevelFigures& level : c.levels) used += level.used ? 1 : 0;
                m_out << "<tr><td><a href=\"#component-" << i + 1 << "\">" << Escape(c.name) << "</a>"
                      << StoredElsewhere(c) << "</td><td>"
                      << ModelName(c.model) << "</td><td class=\"num\">" << Escape(CoefficientText(c.k1))
                      << "</td><td class=\"num\">" << R2Text(c.r2) << "</td><td class=\"num\">" << c.fit.n
                      << "</td><td class=\"num\">" << Percent(c.fit.relativeS) << "</td><td class=\"num\">" << used
                      << Say(" из ", " of ") << c.levels.size() << "</td><td>" << Mark(c.Pass()) << "</td></tr>\n";
            }
            m_out << "</tbody>\n</table>\n";
        }
        Signatures();
        m_out << "</header>\n";
    }

    void Signatures() {
        m_out << "<div class=\"signatures\">\n";
        for (const char* who : {Say("Составил", "Prepared by"), Say("Проверил", "Checked by")})
            m_out << "<div>" << who << "</div><div class=\"line\"></div><div>" << Say("Дата", "Date")
                  << "</div><div class=\"line\"></div>\n";
        m_out << "</div>\n";
    }

    static std::string R2Text(const std::optional<double>& r2) {
        return r2 ? Escape(PrintedValue(L"%.6f", *r2)) : std::string("&ndash;");
    }

    // A picture that could not be made (no memory canvas, no PNG) is said to be missing, so
    // that a record without it is not taken for one that never had it.
    void Picture(const std::vector<std::uint8_t>& png, const std::string& alt, const std::string& caption) {
        if (png.empty()) {
            m_out << "<figure class=\"missing\"><p>" << alt
                  << Say(" &mdash; изображение не удалось построить.", " &mdash; the picture could not be made.")
                  << "</p></figure>\n";
            return;
        }
        m_out << "<figure><img alt=\"" << alt << "\" src=\"data:image/png;base64," << Base64(png)
              << "\"><figcaption>" << caption << "</figcaption></figure>\n";
    }

    std::string Equation(const ComponentFigures& c) const {
        std::string text = "Y = " + Escape(CoefficientText(c.k1)) + "&middot;X";
        if (c.model != 0) text += " + " + Escape(CoefficientText(c.k0));
        return text;
    }

    void Component(std::size_t i, const ComponentPictures& pictures) {
        const ComponentFigures& c = m_report.components[i];
        const std::string name = Escape(c.name);
        m_out << "<section class=\"component\" id=\"component-" << i + 1 << "\">\n<h2><span>" << i + 1 << ". "
              << name << StoredElsewhere(c) << "</span>" << Mark(c.Pass()) << "</h2>\n";
        m_out << "<div class=\"charts\">\n";
        Picture(pictures.calibration, Say("Градуировочный график: ", "Calibration chart of ") + name,
                Say("Градуировка: количество от отклика детектора; синие кресты и зелёные кружки &mdash; "
                    "используемые уровни, красная линия &mdash; модель.",
                    "Calibration: amount against detector response; blue crosses and green circles are the "
                    "levels in use, the red line is the model."));
        Picture(pictures.residuals, Say("Остатки: ", "Residual chart of ") + name,
                std::string(Say("Остатки: отклонение каждого используемого уровня, (количество &minus; расчёт) / "
                                "количество в процентах; красная линия &mdash; ноль",
                                "Residuals: deviation of each level in use, (amount &minus; predicted) / amount "
                                "in percent; the red line marks zero")) +
                    (!m_report.limits.maxDeviation ? "."
                     : ResidualLimitShown(m_report.limits)
                         ? Say(", оранжевые линии &mdash; допуск.", ", the orange lines the limit.")
                         : Say(", допуск лежит за пределами графика.", ", the limit lies beyond the chart.")));
        m_out << "</div>\n";
        if (!c.Recalculated())
            m_out << "<p class=\"note pooled\">" << Escape(NotRecalculatedReason(c, m_lang)) << ".</p>\n";
        if (!c.pooledSources.empty())
            m_out << "<p class=\"note pooled\">"
                  << Say("Метан всех каналов объединён: K1 найден по точкам, в каждой из которых сложены площади "
                         "метана всех каналов одного градуировочного прогона (runId), с количеством первого уровня "
                         "прогона; остальные компоненты «Метан» удалены из таблицы. Объединённые коэффициенты хранит "
                         "первый компонент «Метан» таблицы: ",
                         "Methane of all channels was pooled: K1 was fitted to points that sum the methane areas of "
                         "every channel per calibration run (runId), with the amount of the run&rsquo;s first level; "
                         "the other methane components were removed from the table. The pooled coefficients are held "
                         "by the first methane component of the table: ")
                  << Source(c.pooledSources.front())
                  << (c.storedElsewhere ? Say(" &mdash; не в этом канале, но пересчитала их градуировка этого канала",
                                              ", not in this channel, though this channel&rsquo;s calibration "
                                              "recalculated them")
                                        : "")
                  << Say(". Таблица уровней показывает эти точки и площадь каждого объединённого компонента.",
                         ". The level table shows these points and the area of each pooled component.")
                  << "</p>\n";
        m_out << "<div class=\"columns\">\n";
        Fit(c);
        Groups(c);
        m_out << "</div>\n";
        Levels(c);
        if (c.failures.empty()) {
            m_out << "<p>" << Mark(true) << " "
                  << (m_report.limits.maxDeviation || m_report.limits.maxRsd || m_report.limits.grubbs
                          ? Say("допуски соблюдены.", "no limit exceeded.")
                          : Say("допуски не заданы.", "no limits given."))
                  << "</p>\n";
        } else {
            m_out << "<p>" << Mark(false) << "</p>\n<ul class=\"failures\">\n";
            for (const std::string& failure : c.failures) m_out << "<li>" << Escape(failure) << "</li>\n";
            m_out << "</ul>\n";
        }
        m_out << "</section>\n";
    }

    void Fit(const ComponentFigures& c) {
        const FitFigures& f = c.fit;
        const auto coefficient = [](const std::optional<double>& v) {
            return v ? Escape(CoefficientText(*v)) : std::string("&ndash;");
        };
        m_out << "<div>\n<h3>" << Say("Градуировка", "Fit") << "</h3>\n<table class=\"fit\">\n";
        Row(Say("Модель", "Model"), std::string(ModelName(c.model)) + ": " + Equation(c));
        m_out << "<tr><th>r&sup2;</th><td class=\"num\">" << R2Text(c.r2) << "</td></tr>\n";
        Row(Say("n (точек в расчёте)", "n (points fitted)"), std::to_string(f.n));
        Row(Say("s, остаточное СКО", "s, residual standard deviation"), Optional(f.s, NUMCLASS_C));
        Row(Say("s<sub>r</sub>, относительное", "s<sub>r</sub>, relative"), Percent(f.relativeS));
        Row(Say("Стандартная ошибка K1", "Standard error of K1"),
            f.standardError ? Escape(PrintedValue(L"%.4g", *f.standardError)) : std::string("&ndash;"));
        Row(Say("t (95 %, n &minus; 1)", "t (95 %, n &minus; 1)"), f.t ? Escape(PrintedValue(L"%.4f", *f.t)) : std::string("&ndash;"));
        Row(Say("95 % интервал K1", "95 % interval of K1"),
            f.ciLow ? coefficient(f.ciLow) + " &hellip; " + coefficient(f.ciHigh) : std::string("&ndash;"));
        m_out << "</table>\n<p class=\"note\">"
              << Say("r&sup2; &mdash; без центрирования, 1 &minus; &Sigma;(количество &minus; расчёт)&sup2; / "
                     "&Sigma;количество&sup2;: обе модели проходят через начало координат.",
                     "r&sup2; is the uncentred form, 1 &minus; &Sigma;(amount &minus; predicted)&sup2; / "
                     "&Sigma;amount&sup2;: both models pass through the origin.")
              << "</p>\n</div>\n";
    }

    void Groups(const ComponentFigures& c) {
        m_out << "<div>\n<h3>" << Say("Уровни одного количества", "Levels of one amount") << "</h3>\n";
        if (c.groups.empty()) {
            m_out << "<p class=\"muted\">" << Say("Нет уровней в работе.", "No level is in use.") << "</p>\n</div>\n";
            return;
        }
        m_out << "<table class=\"groups\">\n<thead><tr><th>" << Say("Количество", "Amount") << "</th><th>n</th><th>"
              << Say("Средняя площадь", "Mean area") << "</th><th>" << Say("ОСКО, %", "RSD, %") << "</th><th>G</th><th>G"
              << "<sub>" << Say("крит", "crit") << "</sub></th><th>" << Say("Выброс", "Outlier") << "</th></tr></thead>\n<tbody>\n";
        for (const GroupFigures& g : c.groups) {
            m_out << "<tr" << (g.failed ? " class=\"fail\"" : "") << "><td class=\"num\">"
                  << Value(g.amount, NUMCLASS_C) << "</td><td class=\"num\">" << g.n << "</td><td class=\"num\">"
                  << Value(g.meanArea, NUMCLASS_S) << "</td><td class=\"num\">" << Optional(g.rsd, NUMCLASS_C)
                  << "</td>";
            if (g.grubbs)
                m_out << "<td class=\"num\">" << Optional(g.grubbs->statistic, NUMCLASS_C) << "</td><td class=\"num\">"
                      << Value(g.grubbs->critical5, NUMCLASS_C) << "</td><td>"
                      << (g.GrubbsOutlier() ? Say("<b>да</b>", "<b>yes</b>") : Say("нет", "no")) << "</td>";
            else
                m_out << "<td>&ndash;</td><td>&ndash;</td><td>&ndash;</td>";
            m_out << "</tr>\n";
        }
        m_out << "</tbody>\n</table>\n<p class=\"note\">"
              << Say("ОСКО &mdash; относительное стандартное отклонение средней площади, %. G &mdash; критерий Граббса "
                     "(двусторонний, 95 %) для групп от 3 уровней.",
                     "RSD: relative standard deviation of the mean area, percent. G: Grubbs' statistic (two-sided, "
                     "95 %) for groups of 3 levels or more.")
              << "</p>\n</div>\n";
    }

    void Levels(const ComponentFigures& c) {
        m_out << "<h3>" << Say("Уровни", "Levels") << "</h3>\n";
        if (c.levels.empty()) {
            m_out << "<p class=\"muted\">" << Say("У компонента нет уровней.", "The component has no levels.") << "</p>\n";
            return;
        }
        m_out << "<table class=\"levels\">\n<thead><tr><th>#</th><th>" << Say("Исп.", "In use") << "</th><th>runId</th><th>"
              << Say("Время, мин", "Time, min") << "</th><th>" << Say("Высота, мВ", "Height, mV") << "</th>";
        for (const PooledSource& source : c.pooledSources)
            m_out << "<th>" << Say("Площадь: ", "Area: ") << Source(source) << "</th>";
        m_out << "<th>" << (c.pooledSources.empty() ? Say("Площадь", "Area") : Say("Сумма площадей", "Area sum"))
              << "</th><th>" << Say("Количество", "Amount") << "</th><th>" << Say("Расчёт", "Predicted") << "</th><th>"
              << Say("Отклонение, %", "Deviation, %") << "</th><th>" << Say("Файл данных", "Data file");
        // A folder shared by every data file is named once, in the header.
        const std::wstring folder = CommonFolder(c.levels);
        if (!folder.empty()) m_out << "<br><span class=\"path\">" << Escape(folder) << "</span>";
        m_out << "</th></tr></thead>\n<tbody>\n";
        for (const LevelFigures& l : c.levels) {
            const char* rowClass = l.failed ? " class=\"fail\"" : !l.used ? " class=\"unused\"" : "";
            m_out << "<tr" << rowClass << "><td class=\"num\">" << l.index << "</td><td>"
                  << (l.used ? Say("да", "yes") : Say("нет", "no")) << "</td><td class=\"num\">" << l.runId
                  << "</td><td class=\"num\">" << Escape(TimeText(l.time)) << "</td><td class=\"num\">"
                  << Value(l.height, NUMCLASS_H) << "</td>";
            for (double area : l.channelAreas) m_out << "<td class=\"num\">" << Value(area, NUMCLASS_S) << "</td>";
            m_out << "<td class=\"num\">" << Value(l.area, NUMCLASS_S) << "</td><td class=\"num\">"
                  << Value(l.amount, NUMCLASS_C) << "</td><td class=\"num\">" << Value(l.predicted, NUMCLASS_C)
                  << "</td><td class=\"num\">" << Optional(l.deviation, NUMCLASS_C) << "</td><td class=\"path\">"
                  << Escape(l.assayPath.substr(folder.size())) << "</td></tr>\n";
        }
        m_out << "</tbody>\n</table>\n";
    }

    const Report& m_report;
    const CNumberFormat& m_format;
    const Language m_lang;
    std::ostringstream m_out;
};

}  // namespace

std::string FormatReportHtml(const Report& report, const CNumberFormat& format,
                             const std::vector<ComponentPictures>& pictures) {
    return Page(report, format).Build(pictures);
}

}  // namespace calibhost
