// The page's style sheet, and the texts of the printed pages' margins: the report's title and
// number at the top left, the part of the report a page shows at the top right, "page X of Y"
// at the bottom right, printed by the page itself so that a print without the browser's own
// header and footer loses nothing.
#include "page_html.h"
#include "report_page.h"
#include "text.h"

namespace calibhost {

const char* ReportPage::Style() {
    return R"CSS(
:root { --pass: #1a7f37; --fail: #c62828; --rule: #c8ccd0; --muted: #5b6470; }
* { box-sizing: border-box; }
body { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; font-size: 14px; color: #1d232a;
       margin: 24px auto; max-width: 1120px; padding: 0 16px; line-height: 1.4; }
h1 { font-size: 24px; margin: 0 0 6px; }
h2 { font-size: 20px; margin: 0 0 12px; display: flex; gap: 12px; align-items: baseline; }
h3 { font-size: 15px; margin: 18px 0 6px; break-after: avoid; }
p { margin: 4px 0; }
code { font-family: "Liberation Mono", monospace; font-size: 13px; }
table { border-collapse: collapse; margin: 4px 0; }
th, td { border: 1px solid var(--rule); padding: 3px 8px; }
th { background: #eef1f4; font-weight: 600; text-align: left; }
/* A subscript does not make its line taller: a heading with one stays on the line of the others. */
sub, sup { line-height: 0; }
td.num { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
tr.unused td { color: var(--muted); font-style: italic; }
tr.fail td, td.fail { background: #fdecea; }
.mark { font-weight: 700; white-space: nowrap; }
.mark.pass { color: var(--pass); }
.mark.fail { color: var(--fail); }
.mark.none { color: var(--muted); }
.verdict { font-size: 18px; font-weight: 700; padding: 8px 12px; border: 2px solid; border-radius: 4px;
           display: inline-block; margin: 8px 0; }
.verdict.pass { color: var(--pass); border-color: var(--pass); background: #e9f6ec; }
.verdict.fail { color: var(--fail); border-color: var(--fail); background: #fdecea; }
.verdict.none { color: var(--muted); border-color: var(--muted); background: #f3f4f6; }
.number { font-size: 16px; font-weight: 600; }
.muted { color: var(--muted); }
header { border-bottom: 2px solid #1d232a; padding-bottom: 12px; margin-bottom: 16px; }
section.component { border-top: 1px solid var(--rule); padding-top: 16px; margin-top: 24px; }
header + section.component { border-top: none; padding-top: 0; }
section.standards { margin-top: 24px; }
.charts { display: flex; flex-wrap: wrap; gap: 16px; }
figure { margin: 0; }
figure img { display: block; width: 524px; max-width: 100%; height: auto; border: 1px solid var(--rule); }
figure.missing { width: 524px; max-width: 100%; border: 1px dashed var(--fail); color: var(--fail); padding: 8px; }
figcaption { color: var(--muted); font-size: 12px; margin-top: 2px; max-width: 524px; }
.columns { display: flex; flex-wrap: wrap; gap: 32px; align-items: flex-start; }
.note { color: var(--muted); font-size: 12px; max-width: 760px; }
.note.pooled { color: #8a5a00; max-width: 760px; }
.note.gap { color: #8a5a00; }
table.mixtures { width: 100%; }
table.mixtures tbody { break-inside: avoid; }
table.mixtures td { vertical-align: top; }
table.uncertainty tbody th { font-weight: normal; }
ul.failures { margin: 4px 0; padding-left: 20px; color: var(--fail); overflow-wrap: anywhere; }
ul.criteria { margin: 0; padding-left: 16px; }
table.identity th { background: none; border: none; padding: 1px 12px 1px 0; font-weight: 600; vertical-align: top;
                    white-space: nowrap; }
table.identity td { border: none; padding: 1px 0; overflow-wrap: anywhere; }
td.path, th .path { font-size: 12px; font-weight: normal; overflow-wrap: break-word; }
p.cochran { font-size: 12px; }
.columns > div { flex: 1 1 0; min-width: 300px; }
.columns table { width: 100%; }
table.fit th, table.line th { font-weight: 600; width: 55%; }
table.adequacy { width: 100%; }
td.said { font-size: 12px; min-width: 12em; }
.signatures { margin-top: 28px; display: grid; grid-template-columns: max-content 1fr max-content 10em;
              gap: 26px 10px; align-items: end; max-width: 760px; }
.signatures { break-inside: avoid; }
.signatures .line { border-bottom: 1px solid #1d232a; height: 1.2em; position: relative; }
.signatures .hint { position: absolute; top: calc(100% + 1px); left: 0; font-size: 9px; line-height: 1.2;
                   color: var(--muted); white-space: nowrap; }
.trail-fault { color: var(--fail); font-weight: 600; max-width: 900px; }
section.trail { border-top: 2px solid #1d232a; padding-top: 16px; margin-top: 32px; }
section.trail .status.pass { color: var(--pass); font-weight: 600; }
section.trail .status.fail { color: var(--fail); font-weight: 600; }
div.entry { border-left: 3px solid var(--rule); padding: 2px 0 2px 10px; margin: 14px 0; break-inside: avoid-page; }
div.entry.fail { border-left-color: var(--fail); }
div.entry h3 { margin: 0 0 4px; }
table.changes { width: 100%; table-layout: fixed; }
table.changes td { vertical-align: top; overflow-wrap: anywhere; }
table.changes td.value { font-family: "Liberation Mono", monospace; font-size: 12px; }
p.hashes { color: var(--muted); font-size: 11px; overflow-wrap: anywhere; }
p.hashes code { font-size: 11px; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
@page { size: A4; margin: 16mm 12mm 14mm 12mm;
  @top-left { font: 8pt "Liberation Sans", Arial, sans-serif; color: #1d232a; vertical-align: bottom; }
  @top-right { font: 8pt "Liberation Sans", Arial, sans-serif; color: #1d232a; vertical-align: bottom; }
  @bottom-right { font: 8pt "Liberation Sans", Arial, sans-serif; color: #1d232a; vertical-align: top; }
}
@media print {
  /* A pixel of room at each side: a table as wide as the page keeps its outer borders, which
     the page's edge would otherwise cut. */
  body { margin: 0; max-width: none; padding: 0 1px; font-size: 10pt; }
  code { font-size: 8pt; }
  h1 { font-size: 18pt; }
  .verdict { font-size: 12pt; padding: 2mm 3mm; }
  header { break-after: page; border-bottom: none; }
  section.component { break-before: page; border-top: none; margin-top: 0; padding-top: 0; }
  section.standards { break-before: page; }
  section.trail { break-before: page; border-top: none; margin-top: 0; padding-top: 0; }
  table.changes td.value { font-size: 7pt; }
  p.hashes, p.hashes code { font-size: 6.5pt; }
  h2 { font-size: 14pt; margin-bottom: 2mm; }
  h3 { font-size: 10pt; margin: 2mm 0 1mm; }
  table { font-size: 8pt; }
  td.path, th .path, td.said { font-size: 7pt; }
  p.cochran { font-size: 8pt; }
  .note { font-size: 8pt; max-width: none; }
  figcaption { font-size: 7pt; }
  figure { break-inside: avoid; }
  .columns { gap: 6mm; flex-wrap: nowrap; }
  .columns > div { flex: 1 1 0; min-width: 0; }
  ul.failures { font-size: 8pt; margin: 1mm 0; }
  section.component > p { margin: 1mm 0; }
  .charts { gap: 4mm; flex-wrap: nowrap; }
  figure { flex: 1 1 0; min-width: 0; }
  figure img { width: 100%; max-width: none; }
  figcaption { max-width: none; }
  th, td { padding: 1px 3px; }
  a { color: inherit; text-decoration: none; }
  .verdict, tr.fail td, td.fail, th { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)CSS";
}

void ReportPage::PageRules() {
    const ReportIdentity& id = m_report.identity;
    const std::string title =
        id.title ? Plain(text::kTitledReport, {*id.title, id.number}) : Plain(text::kReportNumbered, {id.number});
    // "стр. " counter(page) " из " counter(pages): the catalogue's text around the counters.
    const std::string pageOf =
        FillPattern(calibhost::Say(m_lang, text::kPageOf), {"\" counter(page) \"", "\" counter(pages) \""},
                    [](const std::string& piece) { return CssString(piece).substr(1, CssString(piece).size() - 2); });
    m_out << "@page { @top-left { content: " << CssString(title) << "; } @bottom-right { content: \"" << pageOf
          << "\"; } }\n";
    // Each part of the report on pages named after it, which carry its name at the top right.
    m_out << "@page summary { @top-right { content: " << CssString(Plain(text::kSummaryPage)) << "; } }\n"
          << "header { page: summary; }\n";
    if (m_report.standards)
        m_out << "@page standards { @top-right { content: " << CssString(Plain(text::kMixturesPage)) << "; } }\n"
              << "#standards { page: standards; }\n";
    for (std::size_t i = 0; i < m_report.components.size(); ++i) {
        const std::string name =
            Plain(text::kComponentHeading, {std::to_string(i + 1), WideToUtf8(m_report.components[i].name)});
        m_out << "@page component-" << i + 1 << " { @top-right { content: " << CssString(name) << "; } }\n"
              << "#component-" << i + 1 << " { page: component-" << i + 1 << "; }\n";
    }
    if (!m_report.trail.entries.empty())
        m_out << "@page trail { @top-right { content: " << CssString(Plain(text::kTrailTitle)) << "; } }\n"
              << "section.trail { page: trail; }\n";
}

}  // namespace calibhost
