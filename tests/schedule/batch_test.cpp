/*
 * Runs CSV schedules held in memory through the batch checker and compares the result table, the
 * error lines and the exit status. Fixtures pin whole tables, while short texts pin single rules
 * such as header faults, JSON output and negative efficiencies; one test ties the COP rule's
 * limits to the table cell it cites. The Csv tests then take the reader and the record writer by
 * themselves, including reads that cut a record at awkward places.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "checks/cop_rule.h"
#include "schedule/check/batch.h"
#include "schedule/read/csv.h"
#include "frame/number.h"
#include "hesklor/tables/standard_table.h"
#include "tests/schedule/check_text.h"

namespace {

// Opened in binary so that line ends are compared byte for byte on each platform. A missing
// fixture is reported by name but does not stop the test; the text is then empty and the
// comparisons that follow fail as well.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(ZEMBROOK_CLI_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "missing fixture " << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Ends each line with a newline, the last one too, so a report without errors equals an empty
// .expected.err file.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

using batch::testing::CheckText;
using batch::testing::TextReport;

TEST(BatchCheck, EachScheduleGivesTheExpectedTable) {
    // Compliant, non-compliant, eps-boundary and invalid rows of each check.
    struct Case {
        const char* check;
        const char* fixture;
        // Written as plain numbers, so a changed value of a batch constant shows up here. The
        // mixed schedules expect 2 although they also hold non-compliant rows: invalid input
        // outranks a failed check.
        int exitStatus;
    };
    const Case cases[] = {
        {"cop", "cop", 2},           {"ehr", "ehr", 2},           {"fan", "fan", 2},
        {"water", "water", 2},       {"water", "water_given", 2}, {"ehr", "ehr_all_comply", 0},
        {"fan", "fan_some_fail", 1},
    };
    for (const Case& c : cases) {
        const std::string file = std::string(c.fixture) + ".csv";
        const TextReport report = CheckText(c.check, file, ReadFixture(file));
        EXPECT_EQ(report.table, ReadFixture(std::string(c.fixture) + ".expected.csv")) << c.fixture;
        EXPECT_EQ(Lines(report.errors), ReadFixture(std::string(c.fixture) + ".expected.err"))
            << c.fixture;
        EXPECT_EQ(report.exitStatus, c.exitStatus) << c.fixture;
    }
}

TEST(BatchCheck, BadFilesGiveOneClearLineAndNoTable) {
    struct Case {
        const char* check;
        const char* text;
        const char* error;
    };
    // A header needs a column for each required input, though fan takes either limit or cell. A
    // blank line or bare commas do not count as a header. Captions are compared without regard to
    // case or surrounding spaces, so Capacity and " CAPACITY" clash, and the message names the
    // later one, trimmed.
    const Case cases[] = {
        {"cop", "name,type,cop\nCH-1,0,5\n", "f.csv:1: 缺少列 capacity"},
        {"fan", "pressure,efficiency\n1440,80\n", "f.csv:1: 缺少列 limit 或 cell"},
        {"ehr", "", "f.csv:1: 文件是空的，没有表头"},
        {"ehr", " \n,,\n", "f.csv:1: 文件是空的，没有表头"},
        {"cop", "type,capacity,cop,cop\n0,1,2,3\n", "f.csv:1:cop: 列名重复"},
        {"cop", "type,Capacity,cop, CAPACITY\n0,1,2,3\n", "f.csv:1:CAPACITY: 列名重复"},
    };
    for (const Case& c : cases) {
        const TextReport report = CheckText(c.check, "f.csv", c.text);
        // A header fault stops the run before anything is written, even the table's own header.
        EXPECT_EQ(report.table, "") << c.text;
        EXPECT_EQ(report.errors, std::vector<std::string>{c.error});
        EXPECT_EQ(report.exitStatus, batch::kInvalidInput);
    }
    // Found only at the end of the file: the rows before it were checked, the file is not.
    const TextReport unclosed =
        CheckText("cop", "f.csv", "type,capacity,cop\n0,1000,4.5\n0,\"1000,5\n");
    EXPECT_EQ(unclosed.errors, std::vector<std::string>{"f.csv:3: 引号没有闭合"});
    EXPECT_EQ(unclosed.exitStatus, batch::kInvalidInput);
}

TEST(BatchCheck, JsonLinesCarryTheSameFields) {
    const TextReport report =
        CheckText("water", "w.csv",
                  "name,head,delta_t,efficiency,cell\n\"W \"\"1\"\"\",30,5,75,空调冷水管道\n",
                  batch::Format::JsonLines);
    // The schedule's own columns come first, then the computed ones, with numbers as strings. The
    // margin is maximum minus result: 0.0241 - 0.018736 = 0.005364. The reason and column keys
    // stay, empty, on a valid row.
    EXPECT_EQ(report.table, "{\"name\":\"W "
                            "\\\"1\\\"\",\"head\":\"30\",\"delta_t\":\"5\",\"efficiency\":\"75\","
                            "\"cell\":\"空调冷水管道\","
                            "\"er\":\"0.018736\",\"er_max\":\"0.024100\",\"margin\":\"0.005364\","
                            "\"verdict\":\"计算输送能效比小于最大输送能效比！符合！\",\"source\":"
                            "\"表5.3.27 空调冷水管道\","
                            "\"reason\":\"\",\"column\":\"\"}\n");
    EXPECT_EQ(report.exitStatus, batch::kAllComply);
    // A caption the schedule repeats in a column the check does not read is no problem; JSON
    // keys it once each.
    const TextReport repeated = CheckText("cop", "r.csv", "name,type,capacity,cop,备注,备注,Name\nA,2,1200,5.6,x,y,B\n",
                                          batch::Format::JsonLines);
    EXPECT_TRUE(repeated.errors.empty());
    // Only the second 备注 gets a number. Name differs from name by case, which makes it a key of
    // its own in JSON.
    EXPECT_NE(repeated.table.find("\"备注\":\"x\",\"备注 (2)\":\"y\",\"Name\":\"B\""), std::string::npos)
        << repeated.table;
}

TEST(BatchCheck, TheCopSourceCellHoldsTheBuiltInMinimum) {
    // The rule's own limits and the viewer's Table 5.4.5 must say the same thing.
    const hesklor::StandardTable* table =
        hesklor::FindStandardTable("表5.4.5 冷水(热泵)机组制冷性能系数");
    ASSERT_NE(table, nullptr);
    const double capacities[] = {100, 528, 1163, 2000, 1, 50, 60};
    for (int type = 0; type < 5; ++type) {
        for (const double capacity : capacities) {
            const auto minimum = cop::MinimumCop(type, capacity);
            // A type and capacity for which the rule has no minimum leaves nothing to compare.
            if (!minimum) continue;
            // The COP of 9 only completes the row; the verdict is not looked at, just the source
            // column.
            const std::string text = "type,capacity,cop\n" + std::to_string(type) + "," +
                                     FormatFixed6(capacity) + ",9\n";
            const std::string table545 = "表5.4.5 ";
            const TextReport report = CheckText("cop", "c.csv", text);
            const std::vector<std::vector<std::string>> rows = batch::testing::ReadRecords(report.table);
            ASSERT_EQ(rows.size(), 2u);
            const auto& header = rows[0];
            const auto column = std::find(header.begin(), header.end(), "source") - header.begin();
            const std::string source = rows[1][static_cast<std::size_t>(column)];
            // rfind from position 0 is a prefix test. What follows the caption and its space is
            // the cell's name, which FindValueCell must find in the same table.
            ASSERT_EQ(source.rfind(table545, 0), 0u) << source;
            const hesklor::TableCell* cell =
                hesklor::FindValueCell(*table, source.substr(table545.size()));
            ASSERT_NE(cell, nullptr) << source;
            // Compared without a tolerance, so the rule and the table cannot drift apart by even a
            // last digit.
            EXPECT_EQ(ReadNumber(cell->text), *minimum) << source;
        }
    }
}

TEST(BatchCheck, AnEfficiencyBelowZeroIsInvalidThoughTheDialogsTakeItAsZero) {
    // Within the dialogs' tolerance below 0, a negative ratio would be judged 符合.
    const struct {
        const char* check;
        const char* text;
    } cases[] = {
        {"ehr", "shaft_power,heat_load,efficiency,delta_t,length\n5,1000,-0.0000009,10,600\n"},
        {"fan", "pressure,efficiency,limit\n1440,-0.0000009,0.5\n"},
        {"water", "head,delta_t,efficiency,limit\n30,5,-0.0000009,0.0241\n"},
    };
    for (const auto& c : cases) {
        // For water the ratio would be 0.002342 × 30 / (-0.000000009 × 5), about -1.56 million,
        // which is below 0.0241 and so would pass.
        const TextReport report = CheckText(c.check, "f.csv", c.text);
        EXPECT_EQ(report.exitStatus, batch::kInvalidInput) << c.check;
        EXPECT_EQ(report.errors, std::vector<std::string>{"f.csv:2:efficiency: 不能为负数：“-0.0000009”"});
        // Unlike a header fault, a bad row still appears in the table, marked as invalid.
        EXPECT_NE(report.table.find("输入无效"), std::string::npos) << report.table;
    }
}

TEST(Csv, ReadsWhatSpreadsheetsWrite) {
    // Holds a byte order mark, CRLF ends, a comma, doubled quotes and a newline inside quotes, a
    // blank line, a row of bare commas and a last row without a line end.
    const char* text = "\xEF\xBB\xBF"
                       "a,b,c\r\n"
                       "\"x, y\",\"say \"\"hi\"\"\",\"two\nlines\"\r\n"
                       "\r\n"
                       ",,\n"
                       "last,row,no end";
    const std::vector<std::vector<std::string>> records = batch::testing::ReadRecords(text);
    std::vector<int> lines;
    csv::Reader reader(text);
    for (table::Record record; reader.Next(record);)
        lines.push_back(record.line);
    // The blank line gives no record, but the bare commas give one with three empty fields.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(records[1], (std::vector<std::string>{"x, y", "say \"hi\"", "two\nlines"}));
    EXPECT_EQ(records[2], (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 5, 6})) << "lines count the one inside the quotes and the blank one";
    EXPECT_EQ(records[3], (std::vector<std::string>{"last", "row", "no end"}));

    // The writer ends a record with a bare newline and leaves an empty field unquoted.
    EXPECT_EQ(csv::FormatRecord({"plain", "a,b", "say \"hi\"", "two\nlines", ""}),
              "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\n");
}

// A text handed on a few bytes at a time, as a file read in pieces: records cut by the ends.
class PieceSource : public table::TextSource {
public:
    // Keeps only a view, so the text must outlive the source. The piece size must be at least 1:
    // with 0, Read would report success forever without moving on.
    PieceSource(std::string_view text, std::size_t piece) : m_text(text), m_piece(piece) {}
    // Appends to the caller's text rather than replacing it. The last piece may be shorter: 20
    // bytes in pieces of 9 arrive as 9, 9 and 2.
    bool Read(std::string& text) override {
        if (m_text.empty()) return false;
        const std::size_t size = std::min(m_piece, m_text.size());
        text.append(m_text.substr(0, size));
        m_text.remove_prefix(size);
        return true;
    }
    const std::optional<table::ReadError>& Error() const override { return m_error; }

private:
    std::string_view m_text;
    std::size_t m_piece;
    std::optional<table::ReadError> m_error;
};

TEST(Csv, RecordsCutByTheReadsAndKeptPastTheNextAreWhole) {
    // Mixes CRLF, LF and a lone CR as line ends. Text after a closing quote joins the field, so
    // "x"y reads as xy, while quotes inside a field that did not start with one are kept.
    const std::string text = "name,\"q\",n\r\n"
                             "P-1,\"a,b\",1.5\r\n"
                             "P-2,\"two\nlines\",2\n"
                             "P-3,\"x\"y,3\r"
                             "P-4,\"\"\"hi\"\"\",4\n"
                             "P-5,,5\n"
                             "P-6 x+y \"z\" (a/b),1 2,6";
    const std::vector<std::vector<std::string>> whole = batch::testing::ReadRecords(text);
    ASSERT_EQ(whole.size(), 7u);
    EXPECT_EQ(whole[2], (std::vector<std::string>{"P-2", "two\nlines", "2"}));
    EXPECT_EQ(whole[3], (std::vector<std::string>{"P-3", "xy", "3"}));
    EXPECT_EQ(whole[4], (std::vector<std::string>{"P-4", "\"hi\"", "4"}));
    EXPECT_EQ(whole[6], (std::vector<std::string>{"P-6 x+y \"z\" (a/b)", "1 2", "6"}));
    // With a piece of 1 there is a cut between every two bytes, so also inside a CRLF, a doubled
    // quote and a quoted newline. The larger sizes move the cuts around.
    for (std::size_t piece = 1; piece <= 9; ++piece) {
        PieceSource source(text, piece);
        csv::Reader reader(source);
        std::vector<table::Record> kept; // copies, read again once the reader has moved on
        std::vector<int> lines;
        for (table::Record record; reader.Next(record);) {
            kept.push_back(record);
            lines.push_back(record.line);
        }
        ASSERT_FALSE(reader.Error()) << piece;
        std::vector<std::vector<std::string>> read;
        for (const table::Record& record : kept)
            read.push_back(record.Fields());
        EXPECT_EQ(read, whole) << "pieces of " << piece;
        EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 5, 6, 7, 8})) << piece;
    }
}

TEST(Csv, AFieldIsQuotedForItsSpecialCharacterWhereverItStands) {
    // Fields of every length around eight bytes, the character in every place, beside plain
    // text, spaces and Chinese (whose bytes are all above those the quotes are for).
    for (const char special : {',', '"', '\r', '\n', ' ', '-', '+'}) {
        for (std::size_t length = 1; length <= 20; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string field;
                while (field.size() < length)
                    field += "符a1.";
                // The filler is six bytes long, so this may cut the Chinese character, and the
                // next step may overwrite part of it. Quoting has to work on bytes alone.
                field.resize(length);
                field[at] = special;
                const bool quoted =
                    special == ',' || special == '"' || special == '\r' || special == '\n';
                std::string expected = field;
                // The expected text is built one character at a time, independently of the writer.
                // A field that is a single quote becomes four: two for the doubled character and
                // two around it.
                if (quoted) {
                    expected.clear();
                    for (const char c : field)
                        expected += c == '"' ? std::string("\"\"") : std::string(1, c);
                    expected = "\"" + expected + "\"";
                }
                EXPECT_EQ(csv::FormatRecord({"x", field}), "x," + expected + "\n") << field;
            }
        }
    }
}

} // namespace
