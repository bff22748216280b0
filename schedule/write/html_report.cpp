#include "schedule/write/html_report.h"
#include "schedule/write/writers.h"

#include <algorithm>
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

constexpr char kStandardTitle[] = "《公共建筑节能设计标准》";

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

std::string Style(bool chapters) {
    std::string style = kStyle;
    for (const OutcomeStyle& outcome : kOutcomeStyles)
        style += std::string("td.") + outcome.cssClass + " { background: " +
                 HtmlColour(outcome.fill) + "; }\n";
    style += kStyleUnits;
    for (std::size_t i = 0; i < std::size(kOutcomeStyles); ++i)
        style += std::string("span.") + kOutcomeStyles[i].cssClass + " { color: " +
                 HtmlColour(kTextColours[i]) + "; font-weight: bold; }\n";
    // A chapter a sheet, each from a new page.
    if (chapters)
        style += "h2.chapter { font-size: 15pt; break-before: page; page-break-before: always; }\n"
                 "h3 { font-size: 12pt; margin: 12pt 0 6pt; break-after: avoid; page-break-after: avoid; }\n"
                 "table.sheets { width: 100%; }\n"
                 "table.sheets th, table.sheets td { border: 0.5pt solid #000; padding: 1pt 4pt; }\n"
                 "table.sheets th { background: #E8E8E8; }\n"
                 "table.sheets td.number { text-align: right; }\n";
    return style + kStyleEnd;
}

// The document's head, up to its body's first line.
std::string Head(const std::string& title, const std::string& project, bool chapters) {
    // The charset as word processors look for it, too.
    std::string head = "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta "
                       "http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n";
    head += "<title>计算书 - " + HtmlEscaped(title);
    if (!project.empty()) head += " - " + Shown(project);
    head += "</title>\n";
    head += Style(chapters);
    return head + "</head>\n<body>\n<div class=\"Section1\">\n";
}

constexpr char kEnd[] = "<p class=\"end\">本计算书由 Zembrook " ZEMBROOK_VERSION_TEXT
                        " 的 zembrook-check 生成。</p>\n</div>\n</body>\n</html>\n";

// The title block: the report's facts.
std::string TitleBlock(const std::string& subtitle,
                       const std::vector<std::pair<const char*, std::string>>& facts) {
    std::string html = "<h1>计算书</h1>\n<p class=\"subtitle\">" + HtmlEscaped(subtitle) +
                       "</p>\n<table class=\"facts\">\n";
    for (const auto& [label, text] : facts)
        html += std::string("<tr><th>") + label + "</th><td>" + text + "</td></tr>\n";
    return html + "</table>\n";
}

std::string Bar(const std::int64_t (&counts)[3]);

// The counts and their shares, as figures and as a bar.
std::string Counts(const std::int64_t (&counts)[3]) {
    const std::int64_t total = counts[0] + counts[1] + counts[2];
    std::string html = "<table class=\"counts\">\n<tr><th>设备数</th><td>" +
                       std::to_string(total) + "</td><td></td></tr>\n";
    for (std::size_t i = 0; i < 3; ++i) {
        html += std::string("<tr><th>") + kOutcomeStyles[i].word + "</th><td>" +
                std::to_string(counts[i]) + "</td><td>（" +
                HtmlEscaped(PercentText(counts[i], total)) + "）</td></tr>\n";
    }
    return html + "</table>\n" + Bar(counts);
}

// The shares as a bar, each part labelled as far as it is wide enough: a page in black and
// white still tells them apart.
std::string Bar(const std::int64_t (&counts)[3]) {
    const std::int64_t total = counts[0] + counts[1] + counts[2];
    if (total == 0) return {};
    std::string html = "<table class=\"bar\"><tr>";
    for (std::size_t i = 0; i < 3; ++i) {
        if (counts[i] == 0) continue;
        const int share = PerMille(counts[i], total);
        const std::string percent = HtmlEscaped(PercentText(counts[i], total));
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

// A spool as a byte sink: a chapter written into it is copied on later.
class SpoolSink : public table::ByteSink {
public:
    SpoolSink(Spool& spool, std::string& failure) : m_spool(spool), m_failure(failure) {}
    bool Write(std::string_view bytes) override { return m_spool.Write(bytes, m_failure); }

private:
    Spool& m_spool;
    std::string& m_failure;
};

// One table's units: each one's block of calculation, and its row of the closing table, kept
// aside in temporary files until what goes before them is written.
class Units {
public:
    bool Add(const Unit& unit, std::string& failure) {
        // A schedule without units needs no temporary file.
        if (!m_spooling) {
            if (!m_blocks.Open(failure) || !m_rows.Open(failure)) return false;
            m_spooling = true;
        }
        ++counts[static_cast<std::size_t>(unit.outcome.status)];
        const Calculation* calculation =
            unit.outcome.calculation;
        m_text = calculation ? CalculationHtml(*calculation, unit.name) : InvalidBlock(unit);
        if (!m_blocks.Write(m_text, failure)) return false;
        ClosingRow(unit, calculation);
        return m_rows.Write(m_text, failure);
    }

    std::int64_t Total() const { return counts[0] + counts[1] + counts[2]; }

    // The blocks under `heading`, then the closing table under its own.
    bool WriteTo(table::ByteSink& out, const Check& check, const std::string& blocksHeading,
                 const std::string& tableHeading, std::string& failure) {
        if (!out.Write(blocksHeading) || !m_blocks.CopyTo(out, failure)) return false;
        // Fixed widths: a long name or figure wraps in its cell, and the table keeps to the page.
        std::string table = tableHeading + "<table class=\"units\">\n<colgroup><col style=\"width:"
                            "31%\"><col style=\"width:16%\"><col style=\"width:16%\"><col style=\"width:"
                            "16%\"><col style=\"width:21%\"></colgroup>\n<thead><tr><th>名称</th><th>";
        table += std::string(check.valueHeading) + "</th><th>" + check.limitHeading +
                 "</th><th>余量</th><th>结论</th></tr></thead>\n<tbody>\n";
        return out.Write(table) && m_rows.CopyTo(out, failure) && out.Write("</tbody>\n</table>\n");
    }

    std::int64_t counts[3] = {};

private:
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

    Spool m_blocks; // the units' blocks, in input order
    Spool m_rows;   // the closing table's rows
    bool m_spooling = false;
    std::string m_text; // the current unit's block or row; keeps its room
};

class HtmlReport : public Sink {
public:
    HtmlReport(const Check& check, ReportFacts facts, table::ByteSink& out)
        : m_check(check), m_facts(std::move(facts)), m_out(out) {}

    bool Title(const table::Record&) override { return true; }
    bool Header(const TableHeader&) override { return true; }
    Detail CalculationDetail() const override { return Detail::Full; }
    bool Add(const Unit& unit) override { return m_units.Add(unit, m_failure); }

    bool Finish() override {
        const std::string project =
            m_facts.project.empty() ? std::string("（未填写）") : Shown(m_facts.project);
        std::vector<std::pair<const char*, std::string>> facts = {
            {"项目名称", project},
            {"校核内容", HtmlEscaped(m_check.title)},
            {"依据", BasisText(m_check, kStandardTitle)},
            {"设备表", Shown(m_facts.inputName)},
        };
        if (m_facts.standard == Standard::Gb2015) facts.insert(facts.begin() + 2, {"标准", kStandard2015Run});
        if (!m_facts.given.empty()) facts.push_back({"统一取值", Shown(m_facts.given)});
        facts.push_back({"日期", m_facts.date});
        facts.push_back({"程序", "Zembrook " ZEMBROOK_VERSION_TEXT "（zembrook-check）"});
        std::string head = Head(m_check.title, m_facts.project, false) +
                           TitleBlock(m_check.title, facts) + "<h2>结果汇总</h2>\n" +
                           Counts(m_units.counts);
        if (m_units.Total() == 0) {
            head += "<p>设备表中没有设备行。</p>\n";
            return m_out.Write(head) && m_out.Write(kEnd);
        }
        return m_out.Write(head) &&
               m_units.WriteTo(m_out, m_check, "<h2>逐台计算</h2>\n", "<h2>汇总表</h2>\n", m_failure) &&
               m_out.Write(kEnd);
    }

    std::string Failure() const override { return m_failure; }

private:
    const Check& m_check;
    ReportFacts m_facts;
    table::ByteSink& m_out;
    Units m_units;
    std::string m_failure;
};

// A workbook's checked sheets as chapters of one report: the title block once, a summary of
// every sheet, then a chapter a checked sheet, each from a new page.
class HtmlBook : public Book {
public:
    HtmlBook(ReportFacts facts, table::ByteSink& out) : m_facts(std::move(facts)), m_out(out) {}

    Sink* BeginSheet(const SheetFacts& facts) override {
        if (!m_chaptersOpen) {
            if (!m_chapters.Open(m_failure)) return nullptr;
            m_chaptersOpen = true;
        }
        m_sheet = facts;
        m_sink = std::make_unique<ChapterSink>(*this);
        return m_sink.get();
    }

    bool EndSheet() override {
        const Check& check = *m_sheet.check;
        std::string heading = "<h2 class=\"chapter\">" + Shown(m_sheet.name) + "：" +
                              HtmlEscaped(check.title) + "</h2>\n<p>依据：" +
                              BasisText(check, kStandardTitle) +
                              "</p>\n";
        if (!m_sheet.given.empty())
            heading += "<p>本表统一取值：" + Shown(GivenText(check, m_sheet.given)) + "</p>\n";
        SpoolSink chapters(m_chapters, m_failure);
        if (!chapters.Write(heading)) return false;
        Units& units = m_sink->units;
        if (units.Total() == 0) return chapters.Write("<p>这张工作表中没有设备行。</p>\n");
        return units.WriteTo(chapters, check, "<h3>逐台计算</h3>\n", "<h3>汇总表</h3>\n", m_failure);
    }

    bool Finish(const std::vector<SheetResult>& sheets) override {
        std::string checks;
        std::vector<const Check*> seen;
        for (const SheetResult& sheet : sheets) {
            if (!sheet.check || std::find(seen.begin(), seen.end(), sheet.check) != seen.end()) continue;
            seen.push_back(sheet.check);
            checks += (checks.empty() ? "" : "；") + HtmlEscaped(sheet.check->title);
        }
        const std::string project =
            m_facts.project.empty() ? std::string("（未填写）") : Shown(m_facts.project);
        std::vector<std::pair<const char*, std::string>> facts = {
            {"项目名称", project},
            {"校核内容", checks},
            {"依据", BasisText(seen, kStandardTitle)},
            {"设备表", Shown(m_facts.inputName)},
            {"日期", m_facts.date},
            {"程序", "Zembrook " ZEMBROOK_VERSION_TEXT "（zembrook-check）"},
        };
        if (m_facts.standard == Standard::Gb2015) facts.insert(facts.begin() + 2, {"标准", kStandard2015Run});
        std::string head = Head("设备表校核", m_facts.project, true) + TitleBlock("设备表校核", facts) +
                           "<h2>结果汇总</h2>\n" + SheetsTable(sheets);
        std::int64_t totals[3] = {};
        for (const SheetResult& sheet : sheets) {
            for (std::size_t i = 0; i < 3; ++i)
                totals[i] += static_cast<std::int64_t>(sheet.counts[i]);
        }
        head += Bar(totals);
        if (!m_out.Write(head)) return false;
        if (m_chaptersOpen && !m_chapters.CopyTo(m_out, m_failure)) return false;
        return m_out.Write(kEnd);
    }

    std::string Failure() const override { return m_failure; }

private:
    // A checked sheet's units, for its chapter.
    class ChapterSink : public Sink {
    public:
        explicit ChapterSink(HtmlBook& book) : m_book(book) {}
        bool Title(const table::Record&) override { return true; }
        bool Header(const TableHeader&) override { return true; }
        Detail CalculationDetail() const override { return Detail::Full; }
        bool Add(const Unit& unit) override { return units.Add(unit, m_book.m_failure); }
        std::string Failure() const override { return m_book.m_failure; }
        Units units;

    private:
        HtmlBook& m_book;
    };

    static std::string SheetsTable(const std::vector<SheetResult>& sheets) {
        std::string html = "<table class=\"sheets\">\n<thead><tr><th>工作表</th><th>校核内容</th>"
                           "<th>设备数</th><th>符合</th><th>不符合</th><th>输入无效</th></tr></thead>\n<tbody>\n";
        std::size_t totals[3] = {};
        const auto figures = [](const std::size_t (&counts)[3]) {
            std::string cells = "<td class=\"number\">" +
                                std::to_string(counts[0] + counts[1] + counts[2]) + "</td>";
            for (std::size_t i = 0; i < 3; ++i)
                cells += "<td class=\"number\">" + std::to_string(counts[i]) + "</td>";
            return cells;
        };
        for (const SheetResult& sheet : sheets) {
            html += "<tr><td>" + Shown(sheet.name) + "</td>";
            if (!sheet.check) {
                html += "<td colspan=\"5\">" + (sheet.hidden ? std::string(kNotCheckedHidden) : "未校核：" + Shown(sheet.why)) +
                        "</td></tr>\n";
                continue;
            }
            for (std::size_t i = 0; i < 3; ++i)
                totals[i] += sheet.counts[i];
            html += "<td>" + HtmlEscaped(sheet.check->title) + "</td>" + figures(sheet.counts) + "</tr>\n";
        }
        html += "<tr><th>合计</th><td></td>" + figures(totals) + "</tr>\n";
        return html + "</tbody>\n</table>\n";
    }

    ReportFacts m_facts;
    table::ByteSink& m_out;
    Spool m_chapters; // every checked sheet's chapter, in order
    bool m_chaptersOpen = false;
    SheetFacts m_sheet{};
    std::unique_ptr<ChapterSink> m_sink;
    std::string m_failure;
};

} // namespace

std::unique_ptr<Sink> MakeHtmlReport(const Check& check, ReportFacts facts, table::ByteSink& out) {
    return std::make_unique<HtmlReport>(check, std::move(facts), out);
}

std::unique_ptr<Book> MakeHtmlBook(ReportFacts facts, table::ByteSink& out) {
    return std::make_unique<HtmlBook>(std::move(facts), out);
}

std::vector<std::string> InvalidLines(const Unit& unit) {
    const Problem& problem = unit.outcome.problem;
    std::vector<std::string> body = {"原因：" + problem.reason};
    if (!problem.column.empty()) {
        std::string where = "所在列：" + OneLine(problem.column);
        if (!unit.cell.empty()) where += "，内容：“" + ShowText(unit.cell) + "”";
        body.push_back(where);
    }
    return body;
}

std::string InvalidBlock(const Unit& unit) {
    const OutcomeStyle& invalid = StyleOf(Outcome::Status::Invalid);
    return BlockHtml(unit.name, true, InvalidLines(unit), {invalid.word, invalid.cssClass, HtmlColour(invalid.font)});
}

} // namespace batch
