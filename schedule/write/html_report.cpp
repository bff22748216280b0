#include "schedule/write/html_report.h"

#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "schedule/text/escape.h"
#include "schedule/write/outcome_style.h"
#include "schedule/write/spool.h"
#include "frame/calculation.h"
#include "res/version.h"

namespace batch {

namespace {

constexpr char kStandard[] = "GB 50189-2005《公共建筑节能设计标准》";

// The outcomes' words and colours (outcome_style.h). The words, not the colours, carry the
// verdict: a page printed in black and white still says it. A verdict's text is in the dialogs'
// colour; an invalid row's in the spreadsheet's.
constexpr std::uint32_t kTextColours[] = {kCompliantRgb, kNonCompliantRgb,
                                          kOutcomeStyles[2].font};

// A text from the schedule or the command line, on one line and as typed.
std::string Shown(std::string_view text) {
    return HtmlEscaped(OneLine(text));
}

// A count's share of the total in per mille, rounded: integers only, so that both builds print
// the same figure.
int PerMille(std::int64_t count, std::int64_t total) {
    return total == 0 ? 0 : static_cast<int>((count * 1000 + total / 2) / total);
}

// "12.5%"; a share too small to show as a tenth of a per cent, but not none, "<0.1%".
std::string PercentText(std::int64_t count, std::int64_t total) {
    const int perMille = PerMille(count, total);
    if (perMille == 0 && count > 0) return "<0.1%";
    return std::to_string(perMille / 10) + "." + std::to_string(perMille % 10) + "%";
}

// A4 portrait; a unit's block and a row of the closing table never split across pages; the
// closing table's header on every page; long names and figures wrap, nothing runs off the page. Local fonts only, the file must stand alone: Song for
// the Chinese and Times for the figures, as printed Chinese engineering documents have them.
// Word takes the paper and margins from a named page (Section1), browsers from either.
constexpr char kStyle[] = R"(<style>
@page { size: A4 portrait; margin: 18mm 16mm 18mm 16mm;
        @bottom-center { content: "第 " counter(page) " 页，共 " counter(pages) " 页"; font-size: 9pt; } }
@page Section1 { size: 595.3pt 841.9pt; margin: 18mm 16mm 18mm 16mm; }
div.Section1 { page: Section1; }
html { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: "Times New Roman", "SimSun", "宋体", "Songti SC", "AR PL UMing CN", "Noto Serif CJK SC", serif;
       font-size: 10.5pt; line-height: 1.5; color: #000; margin: 0 auto; max-width: 178mm;
       overflow-wrap: anywhere; word-wrap: break-word; }
h1 { font-size: 20pt; text-align: center; letter-spacing: 0.5em; margin: 0 0 2pt; }
p.subtitle { text-align: center; font-size: 12pt; margin: 0 0 12pt; }
h2 { font-size: 13pt; margin: 14pt 0 6pt; padding-bottom: 2pt; border-bottom: 1pt solid #000;
     break-after: avoid; page-break-after: avoid; }
table { border-collapse: collapse; }
table.facts th, table.counts th { text-align: left; font-weight: bold; padding: 1pt 12pt 1pt 0;
                                 white-space: nowrap; vertical-align: top; }
table.facts td, table.counts td { padding: 1pt 0; }
table.counts td { text-align: right; }
table.bar { width: 100%; table-layout: fixed; border: 0.75pt solid #000; margin: 6pt 0 0; }
table.bar td { height: 13pt; padding: 0 2pt; font-size: 9pt; text-align: center; white-space: nowrap;
               overflow: hidden; border-right: 0.75pt solid #000; }
)";
// Then the bar's fills, and:
constexpr char kStyleUnits[] = R"(div.calculation { break-inside: avoid; page-break-inside: avoid; margin: 0 0 8pt;
                  padding: 4pt 0 0; border-top: 0.5pt solid #888; }
h2 + div.calculation { border-top: none; padding-top: 0; }
table.units { width: 100%; table-layout: fixed; }
table.units thead { display: table-header-group; }
table.units tr { break-inside: avoid; page-break-inside: avoid; }
table.units th, table.units td { border: 0.5pt solid #000; padding: 1pt 4pt; }
table.units th { background: #E8E8E8; }
table.units td.number { text-align: right; font-variant-numeric: tabular-nums; }
)";
// Then the verdicts' colours, and:
constexpr char kStyleEnd[] = R"(p.end { margin-top: 12pt; font-size: 9pt; }
</style>
)";

class HtmlReport : public Sink {
public:
    HtmlReport(const Check& check, ReportFacts facts, table::ByteSink& out)
        : m_check(check), m_facts(std::move(facts)), m_out(out) {}

    bool Title(const table::Record&) override { return true; }
    bool Header(const std::vector<std::string>&, std::size_t) override { return true; }
    Detail CalculationDetail() const override { return Detail::Full; }

    bool Add(const Unit& unit) override {
        // The blocks and rows wait in temporary files; a schedule without units needs none.
        if (!m_spooling) {
            if (!m_blocks.Open(m_failure) || !m_rows.Open(m_failure)) return false;
            m_spooling = true;
        }
        ++m_counts[static_cast<std::size_t>(unit.outcome.status)];
        const Calculation* calculation =
            unit.outcome.calculation ? &*unit.outcome.calculation : nullptr;
        m_text = calculation ? CalculationHtml(*calculation, unit.name) : InvalidBlock(unit);
        if (!m_blocks.Write(m_text, m_failure)) return false;
        ClosingRow(unit, calculation);
        return m_rows.Write(m_text, m_failure);
    }

    bool Finish() override {
        const std::int64_t total = m_counts[0] + m_counts[1] + m_counts[2];
        // The charset as word processors look for it, too.
        std::string head = "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta "
                           "http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n";
        head += "<title>计算书 - " + HtmlEscaped(m_check.title);
        if (!m_facts.project.empty()) head += " - " + Shown(m_facts.project);
        head += "</title>\n";
        head += Style();
        head += "</head>\n<body>\n<div class=\"Section1\">\n";
        head += TitleBlock() + Summary(total);
        if (total == 0) {
            head += "<p>设备表中没有设备行。</p>\n";
            return Put(head) && Put(kEnd);
        }
        head += "<h2>逐台计算</h2>\n";
        if (!Put(head) || !m_blocks.CopyTo(m_out, m_failure)) return false;
        // Fixed widths: a long name or figure wraps in its cell, and the table keeps to the page.
        std::string table = "<h2>汇总表</h2>\n<table class=\"units\">\n<colgroup><col style=\"width:"
                            "31%\"><col style=\"width:16%\"><col style=\"width:16%\"><col style=\"width:"
                            "16%\"><col style=\"width:21%\"></colgroup>\n<thead><tr><th>名称</th><th>";
        table += std::string(m_check.valueHeading) + "</th><th>" + m_check.limitHeading +
                 "</th><th>余量</th><th>结论</th></tr></thead>\n<tbody>\n";
        return Put(table) && m_rows.CopyTo(m_out, m_failure) && Put("</tbody>\n</table>\n") &&
               Put(kEnd);
    }

    std::string Failure() const override { return m_failure; }

private:
    static constexpr char kEnd[] = "<p class=\"end\">本计算书由 Zembrook " ZEMBROOK_VERSION_TEXT
                                   " 的 zembrook-check 生成。</p>\n</div>\n</body>\n</html>\n";

    bool Put(std::string_view text) { return m_out.Write(text); }

    static std::string Style() {
        std::string style = kStyle;
        for (const OutcomeStyle& outcome : kOutcomeStyles)
            style += std::string("td.") + outcome.cssClass + " { background: " +
                     HtmlColour(outcome.fill) + "; }\n";
        style += kStyleUnits;
        for (std::size_t i = 0; i < std::size(kOutcomeStyles); ++i)
            style += std::string("span.") + kOutcomeStyles[i].cssClass + " { color: " +
                     HtmlColour(kTextColours[i]) + "; font-weight: bold; }\n";
        return style + kStyleEnd;
    }

    std::string TitleBlock() const {
        const std::string project =
            m_facts.project.empty() ? std::string("（未填写）") : Shown(m_facts.project);
        const std::pair<const char*, std::string> facts[] = {
            {"项目名称", project},
            {"校核内容", HtmlEscaped(m_check.title)},
            {"依据", std::string(kStandard) + " " + m_check.clause},
            {"设备表", Shown(m_facts.inputName)},
            {"日期", m_facts.date},
            {"程序", "Zembrook " ZEMBROOK_VERSION_TEXT "（zembrook-check）"},
        };
        std::string html = "<h1>计算书</h1>\n<p class=\"subtitle\">" +
                           HtmlEscaped(m_check.title) + "</p>\n<table class=\"facts\">\n";
        for (const auto& [label, text] : facts)
            html += std::string("<tr><th>") + label + "</th><td>" + text + "</td></tr>\n";
        return html + "</table>\n";
    }

    std::string Summary(std::int64_t total) const {
        std::string html = "<h2>结果汇总</h2>\n<table class=\"counts\">\n<tr><th>设备数</th><td>" +
                           std::to_string(total) + "</td><td></td></tr>\n";
        for (std::size_t i = 0; i < 3; ++i) {
            html += std::string("<tr><th>") + kOutcomeStyles[i].word + "</th><td>" +
                    std::to_string(m_counts[i]) + "</td><td>（" +
                    HtmlEscaped(PercentText(m_counts[i], total)) + "）</td></tr>\n";
        }
        html += "</table>\n";
        if (total == 0) return html;
        // The shares as a bar, each part labelled as far as it is wide enough: a page in black
        // and white still tells them apart.
        html += "<table class=\"bar\"><tr>";
        for (std::size_t i = 0; i < 3; ++i) {
            if (m_counts[i] == 0) continue;
            const int share = PerMille(m_counts[i], total);
            const std::string percent = HtmlEscaped(PercentText(m_counts[i], total));
            html += std::string("<td class=\"") + kOutcomeStyles[i].cssClass + "\" style=\"width:" +
                    std::to_string(share / 10) + "." + std::to_string(share % 10) + "%\">";
            if (share >= 150)
                html += std::string(kOutcomeStyles[i].word) + " " + percent;
            else if (share >= 40)
                html += kOutcomeStyles[i].word;
            html += "</td>";
        }
        return html + "</tr></table>\n";
    }

    // An invalid row's block: why no verdict could be given, and where.
    static std::string InvalidBlock(const Unit& unit) {
        const Problem& problem = unit.outcome.problem;
        std::vector<std::string> body = {"原因：" + problem.reason};
        if (!problem.column.empty()) {
            std::string where = "所在列：" + OneLine(problem.column);
            if (!unit.cell.empty()) where += "，内容：“" + ShowText(unit.cell) + "”";
            body.push_back(where);
        }
        const OutcomeStyle& invalid = StyleOf(Outcome::Status::Invalid);
        return BlockHtml(unit.name, true, body,
                         {invalid.word, invalid.cssClass, HtmlColour(invalid.font)});
    }

    void ClosingRow(const Unit& unit, const Calculation* calculation) {
        const OutcomeStyle& kind = StyleOf(unit.outcome.status);
        m_text = "<tr><td>" + HtmlEscaped(unit.name) + "</td>";
        for (std::string Calculation::*figure :
             {&Calculation::value, &Calculation::limit, &Calculation::margin}) {
            m_text += "<td class=\"number\">";
            if (calculation) m_text += calculation->*figure;
            m_text += "</td>";
        }
        m_text += std::string("<td><span class=\"") + kind.cssClass + "\">" + kind.word +
                  "</span></td></tr>\n";
    }

    const Check& m_check;
    ReportFacts m_facts;
    table::ByteSink& m_out;
    Spool m_blocks; // the units' blocks, in input order
    Spool m_rows;   // the closing table's rows
    bool m_spooling = false; // the spools are open
    std::int64_t m_counts[3] = {};
    std::string m_text; // the current unit's block or row; keeps its room
    std::string m_failure;
};

} // namespace

std::unique_ptr<Sink> MakeHtmlReport(const Check& check, ReportFacts facts, table::ByteSink& out) {
    return std::make_unique<HtmlReport>(check, std::move(facts), out);
}

} // namespace batch
