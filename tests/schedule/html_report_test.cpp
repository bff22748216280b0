// 计算书: what it states agrees with the result table of the same schedule, a text from the
// schedule prints as typed, and the file stands alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "frame/number.h"
#include "tests/schedule/check_text.h"

namespace {

using batch::testing::CheckText;
using batch::testing::TextReport;

// Binary mode keeps the file's bytes as they are, a byte order mark included. A missing file fails
// the test but does not stop it: the caller goes on with an empty string.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(ZEMBROOK_CLI_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "missing fixture " << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The ampersand's entity must be decoded last: "&amp;lt;" then gives the text "&lt;", where
// decoding it first would go on to make "<".
std::string Unescaped(std::string text) {
    for (const auto& [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                    {"&#39;", "'"}, {"&amp;", "&"}}) {
        // Each replacement is one character long, so searching from the next position never
        // decodes its result again: "&amp;amp;" becomes "&amp;" and stays so.
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1))
            text.replace(at, std::string_view(entity).size(), c);
    }
    return text;
}

// The closing table's rows: name, value, limit, margin, verdict word.
std::vector<std::vector<std::string>> ClosingRows(const std::string& html) {
    // The pattern follows the report's markup exactly, so a changed class or an added cell yields
    // no rows, which the caller's count of rows catches. It is static because the iterator refers
    // to the regex while it walks.
    static const std::regex row(
        "<tr><td>(.*?)</td><td class=\"number\">(.*?)</td><td class=\"number\">(.*?)</td>"
        "<td class=\"number\">(.*?)</td><td><span class=\"[a-z-]+\">(.*?)</span></td></tr>");
    std::vector<std::vector<std::string>> rows;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), row); it != std::sregex_iterator();
         ++it) {
        std::vector<std::string> fields;
        // Group 0 is the whole row, so the five cells start at 1.
        for (std::size_t i = 1; i < it->size(); ++i)
            fields.push_back(Unescaped((*it)[i].str()));
        rows.push_back(fields);
    }
    return rows;
}

// The verdict line of each unit's block, in order.
std::vector<std::string> BlockVerdicts(const std::string& html) {
    // The leading 结论 keeps out the verdict words of the closing table; the span may carry more
    // attributes after its class.
    static const std::regex verdict("结论：<span class=\"verdict [a-z-]+\"[^>]*>(.*?)</span>");
    std::vector<std::string> verdicts;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), verdict);
         it != std::sregex_iterator(); ++it)
        verdicts.push_back(Unescaped((*it)[1].str()));
    return verdicts;
}

// Gives "?" when the label has no row, which equals no number, so a missing count cannot pass for
// zero. The label goes into the pattern as it is and must hold no regex characters.
std::string Count(const std::string& html, const char* label) {
    const std::regex count(std::string("<tr><th>") + label + "</th><td>(\\d+)</td>");
    std::smatch match;
    return std::regex_search(html, match, count) ? match[1].str() : "?";
}

// Each fixture is checked twice, once as a table and once as HTML, and the table is the reference
// for the report's closing rows, verdict lines and counts.
TEST(Report, StatesWhatTheResultTableStates) {
    struct Case {
        const char* check;
        const char* fixture;
        const char* value; // the value column of the table, its limit and margin
        const char* limit;
        bool valueIsInput; // the table has it as typed, the report as the dialog shows it
    };
    const Case cases[] = {{"cop", "cop", "cop", "cop_min", true},
                          {"ehr", "ehr", "ehr1", "ehr2", false},
                          {"fan", "fan", "ws", "ws_limit", false},
                          {"water", "water", "er", "er_max", false}};
    for (const Case& c : cases) {
        const std::string file = std::string(c.fixture) + ".csv";
        std::string schedule = ReadFixture(file);
        if (schedule.starts_with("\xEF\xBB\xBF")) schedule.erase(0, 3); // read from a file, not here
        const TextReport table = CheckText(c.check, file, schedule);
        const TextReport report = CheckText(c.check, file, schedule, batch::Format::Html);
        EXPECT_EQ(report.exitStatus, table.exitStatus) << c.fixture;
        EXPECT_EQ(report.errors, table.errors) << c.fixture;

        std::vector<std::vector<std::string>> records = batch::testing::ReadRecords(table.table);
        const std::vector<std::string> header = records.front();
        // With the header gone, record i, closing row i and verdict i belong to the same unit.
        records.erase(records.begin());
        // Finds a cell by its column's name. An unknown name gives the index just past the header,
        // where at() throws for a record of the header's width.
        auto field = [&](const std::vector<std::string>& record, const std::string& column) {
            const auto at = std::find(header.begin(), header.end(), column) - header.begin();
            return record.at(static_cast<std::size_t>(at));
        };
        const auto rows = ClosingRows(report.table);
        const auto verdicts = BlockVerdicts(report.table);
        // Both sizes must match before the loop, which indexes the two lists by the record's
        // number.
        ASSERT_EQ(rows.size(), records.size()) << c.fixture;
        ASSERT_EQ(verdicts.size(), records.size()) << c.fixture;
        std::map<std::string, int> counts;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::vector<std::string>& record = records[i];
            const std::string verdict = field(record, "verdict");
            // 不符合 contains 符合, so the failing word has to be looked for first; whatever is neither
            // invalid nor failing counts as 符合.
            const std::string word = verdict == "输入无效"                         ? "输入无效"
                                     : verdict.find("不符合") != std::string::npos ? "不符合"
                                                                                   : "符合";
            ++counts[word];
            std::string value = field(record, c.value);
            // A typed value is put through the number format the report uses before comparing. An
            // invalid unit's cell is expected empty, and its text is not read as a number.
            if (c.valueIsInput) value = word == "输入无效" ? "" : FormatFixed6(ReadNumber(value));
            EXPECT_EQ(rows[i], (std::vector<std::string>{field(record, "name"),
                                                         value,
                                                         field(record, c.limit),
                                                         field(record, "margin"), word}))
                << c.fixture << " row " << i;
            EXPECT_EQ(verdicts[i], verdict) << c.fixture << " row " << i;
        }
        // The report's summary must agree with the table too. A word that no unit got reads as 0
        // from the map, so the report has to print that zero.
        EXPECT_EQ(Count(report.table, "设备数"), std::to_string(records.size()));
        for (const char* word : {"符合", "不符合", "输入无效"})
            EXPECT_EQ(Count(report.table, word), std::to_string(counts[word])) << word;
    }
}

TEST(Report, TextsFromTheSchedulePrintAsTypedAndRunNothing) {
    const TextReport report =
        CheckText("water", "<img src=x onerror=alert(1)>.csv",
                  "name,head,delta_t,efficiency,limit\n"
                  "<script>alert(1)</script>,30,5,75,0.02\n"
                  "&amp;,30,5,75,0.02\n"
                  "\"two\nlines\",30,5,75,0.02\n"
                  "\"O'Brien \"\"B\"\"\",30,5,75,x<y\n"
                  ",30,5,75,0.02\n",
                  batch::Format::Html, {}, "<b>项目</b> & 'A'");
    const std::string& html = report.table;
    // Only the report's own elements, none that loads or runs anything.
    static const std::regex tag("<(/?[A-Za-z!][A-Za-z0-9]*)");
    // An element newly used by the report has to be added here, and should be one that neither
    // loads nor runs anything.
    const std::vector<std::string> allowed = {
        "!DOCTYPE", "html", "head", "meta", "title", "style", "body", "h1", "h2", "h3", "p", "div",
        "span",     "table", "colgroup", "col", "thead", "tbody", "tr", "th", "td"};
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator();
         ++it) {
        std::string name = (*it)[1].str();
        // A closing tag is held to the same list as its opening one.
        if (name.starts_with('/')) name.erase(0, 1);
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), name), allowed.end()) << name;
    }
    // The first two are how a style sheet would fetch something; the third shows that a line break
    // inside a name is not kept.
    for (const char* absent : {"url(", "@import", "two\nlines"})
        EXPECT_EQ(html.find(absent), std::string::npos) << absent;
    // A cell typed as "&amp;" must be escaped once more, or the reader would see a bare "&".
    for (const char* present :
         {"&lt;script&gt;alert(1)&lt;/script&gt;", "<td>&amp;amp;</td>", "two lines",
          "O&#39;Brien &quot;B&quot;", "&lt;img src=x onerror=alert(1)&gt;.csv",
          "&lt;b&gt;项目&lt;/b&gt; &amp; &#39;A&#39;", "内容：“x&lt;y”", "<td>第7行</td>", "charset=utf-8\">"})
        EXPECT_NE(html.find(present), std::string::npos) << present;
}

// A header with no rows below it is a valid schedule: it exits with 0, counts no units and says so
// in words.
TEST(Report, AScheduleWithoutUnitsStillGivesAWholeReport) {
    const TextReport report =
        CheckText("ehr", "empty.csv", "shaft_power,heat_load,efficiency,delta_t,length\n",
                  batch::Format::Html);
    ASSERT_EQ(report.exitStatus, 0) << ::testing::PrintToString(report.errors);
    EXPECT_EQ(Count(report.table, "设备数"), "0");
    EXPECT_NE(report.table.find("没有设备行"), std::string::npos);
    // The closing tag at the very end shows the report was written out whole.
    EXPECT_TRUE(report.table.ends_with("</html>\n"));
}

} // namespace
