/*
 * Writes checked tables into an .xlsx workbook through libxlsxwriter. The library builds the
 * workbook at a temporary path, and it reaches the byte sink only in Close. XlsxSheet turns each
 * row into typed cells and counts the outcomes; one writer above it serves a single check, the
 * other makes a sheet per checked input sheet, and both end with a summary sheet. They share one
 * failure text held by the book: once it is set, further rows and sheets are refused. A sheet must
 * be finished before its book, as its column widths and filter are set then.
 */
#include "schedule/write/xlsx_writer.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "schedule/text/escape.h"
#include "schedule/write/outcome_style.h"
#include "schedule/write/spool.h"
#include "schedule/system/system.h"
#include "schedule/write/writers.h"
#include "frame/number.h"

namespace batch {

namespace {

constexpr char kResultSheet[] = "校核结果";
constexpr char kStandardTitle[] = " 公共建筑节能设计标准";
constexpr double kMaxColumnWidth = 60;
// A sheet's columns, A to XFD: a column beyond would be lost, with the verdicts.
constexpr std::size_t kMaxColumns = 16384;
constexpr char kTooManyColumns[] = "结果超过 .xlsx 的 16384 列（XFD），无法写成工作簿";
constexpr char kNotChecked[] = "未校核";

// Whether two sheet names are one to Excel, which ignores the case of letters.
bool SameSheetName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The first `count` characters of a text.
std::string FirstCharacters(std::string_view text, std::size_t count) {
    // Counts code points, not bytes, and stops between them, so a character of several bytes is
    // not cut in two. A text shorter than `count` comes back whole.
    std::size_t i = 0;
    for (std::size_t n = 0; i < text.size() && n < count; ++n)
        NextCodePoint(text, i);
    return std::string(text.substr(0, i));
}

// A name a result sheet can carry: Excel's sheet names are 31 characters at most, without
// []:*?/\ (written as their full-width forms), neither beginning nor ending with an
// apostrophe, never "History", and none the workbook has already, whatever the case.
std::string ResultSheetName(std::string_view name, const std::vector<std::string>& taken) {
    std::string valid;
    for (std::size_t i = 0; i < name.size();) {
        const char32_t c = NextCodePoint(name, i);
        switch (c) {
        case '[': case ']': case ':': case '*': case '?': case '/': case '\\':
            // The full-width forms of ASCII lie 0xFEE0 higher in Unicode: '/' is U+002F and
            // becomes U+FF0F, which a sheet name may hold and a reader still takes for a slash.
            AppendUtf8(c + 0xFEE0, valid); // its full-width form
            break;
        default:
            AppendUtf8(c, valid);
        }
    }
    while (!valid.empty() && valid.front() == '\'') valid.erase(0, 1);
    while (!valid.empty() && valid.back() == '\'') valid.pop_back();
    // An empty name, or one of nothing but apostrophes, is empty by now, and a sheet needs a name.
    if (valid.empty()) valid = "工作表";
    valid = FirstCharacters(valid, 31);
    const auto used = [&](const std::string& candidate) {
        return SameSheetName(candidate, "History") ||
               std::any_of(taken.begin(), taken.end(), [&](const std::string& each) { return SameSheetName(each, candidate); });
    };
    std::string unique = valid;
    // Room for the suffix is taken from the name, so the result stays within 31 characters: " (2)"
    // is 4 long and leaves the first 27. Each try starts from `valid` again, so an earlier suffix
    // is not kept, and `n` rises until a name is free.
    for (int n = 2; used(unique); ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")";
        unique = FirstCharacters(valid, 31 - suffix.size()) + suffix;
    }
    return unique;
}

// "2024-03-15", "08:30:00" or both, as the library's date; false for any other text.
bool ReadDate(const std::string& text, lxw_datetime& date, bool& hasDate, bool& hasTime) {
    date = {};
    int used = 0;
    // %n stores how many characters were read and is not counted in the result, so 3 means year,
    // month and day were all found, and `used` points right behind the day.
    hasDate = std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &date.year, &date.month, &date.day,
                          &used) == 3;
    const char* rest = text.c_str() + (hasDate ? used : 0);
    if (hasDate && *rest == ' ') ++rest;
    int hour = 0, minute = 0, second = 0, end = 0;
    hasTime = std::sscanf(rest, "%2d:%2d:%2d%n", &hour, &minute, &second, &end) == 3;
    if (hasTime) rest += end;
    date.hour = hour;
    date.min = minute;
    date.sec = second;
    // Text left over refuses the whole value: in "2024-03-15 08:30" the date is read, but the time
    // gives two numbers instead of three, `rest` stays at "08:30" and the result is false. Cell
    // then writes the value as text.
    return (hasDate || hasTime) && *rest == '\0';
}

// Where the library reports a failure in English, our words for the likely cases.
std::string LibraryReason(lxw_error error) {
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return "内存不足";
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return "临时文件写入失败（磁盘满了？）";
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return "单元格文字超过 32767 个字符，.xlsx 放不下";
    default:
        return lxw_strerror(error);
    }
}

// The workbook being written: the library's handle, the formats, the temporary file it is
// written to, and its copy into the output once it is closed.
class XlsxBook {
public:
    explicit XlsxBook(table::ByteSink& out) : m_out(out) {
        std::string reason;
        if (!m_file.Create(reason)) {
            m_failure = "无法生成 .xlsx：" + reason;
            return;
        }
        lxw_workbook_options options{};
        // In this mode the library keeps only the current row in memory, so a long table needs
        // little of it. In return rows must be written from top to bottom, as a cell for an
        // earlier row would be lost; Row and both summaries keep to that order.
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        m_book = workbook_new_opt(m_file.Path().c_str(), &options);
        if (!m_book) {
            m_failure = "无法生成 .xlsx：" + LibraryReason(LXW_ERROR_CREATING_XLSX_FILE);
            return;
        }
        bold = workbook_add_format(m_book);
        format_set_bold(bold);
        result = workbook_add_format(m_book);
        format_set_num_format(result, "0.000000");
        date = workbook_add_format(m_book);
        format_set_num_format(date, "yyyy-mm-dd");
        time = workbook_add_format(m_book);
        format_set_num_format(time, "hh:mm:ss");
        dateTime = workbook_add_format(m_book);
        format_set_num_format(dateTime, "yyyy-mm-dd hh:mm:ss");
        // `verdicts` is indexed by Outcome::Status, as kOutcomeStyles is, so the order of that
        // table decides which colours a verdict gets.
        for (std::size_t i = 0; i < std::size(kOutcomeStyles); ++i) {
            lxw_format* format = workbook_add_format(m_book);
            format_set_bg_color(format, kOutcomeStyles[i].fill);
            format_set_font_color(format, kOutcomeStyles[i].font);
            verdicts[i] = format;
        }
    }
    XlsxBook(const XlsxBook&) = delete;
    XlsxBook& operator=(const XlsxBook&) = delete;
    ~XlsxBook() {
        // An unfinished workbook (given up, or failed) is thrown away, not written out: its
        // memory freed, its temporary file removed with m_file.
        if (m_book) lxw_workbook_free(m_book);
    }

    // A new sheet, after those there are; null (and the failure noted) where there is none.
    lxw_worksheet* AddSheet(const std::string& name) {
        // Where no workbook could be made the constructor has left a failure, so this test also
        // keeps a null m_book from the library.
        if (!m_failure.empty()) return nullptr;
        lxw_worksheet* sheet = workbook_add_worksheet(m_book, name.c_str());
        if (!sheet) m_failure = "无法生成 .xlsx：工作表名“" + ShowText(name) + "”不能用";
        return sheet;
    }

    // Closes the workbook and copies it into the output.
    bool Close() {
        if (!m_failure.empty()) return false;
        const lxw_error closed = workbook_close(m_book);
        // workbook_close frees the handle even when it fails. Cleared here, it is not freed again
        // by the destructor.
        m_book = nullptr;
        if (closed != LXW_NO_ERROR) {
            m_failure = "无法生成 .xlsx：" + LibraryReason(closed);
            return false;
        }
        std::string reason;
        if (CopyFileTo(m_file.Path(), m_out, reason)) return true;
        // An empty `reason` means the byte sink refused the bytes: the message is the sink's to
        // give, and m_failure stays empty.
        if (!reason.empty()) m_failure = "无法读取生成的 .xlsx：" + reason;
        return false;
    }

    std::string& Failure() { return m_failure; }

    lxw_format* bold = nullptr;
    lxw_format* result = nullptr;
    lxw_format* date = nullptr;
    lxw_format* time = nullptr;
    lxw_format* dateTime = nullptr;
    lxw_format* verdicts[3] = {};

private:
    table::ByteSink& m_out;
    sys::TemporaryFile m_file;
    lxw_workbook* m_book = nullptr;
    std::string m_failure;
};

// One result sheet: the input's columns then the results, numbers as numbers, the verdict
// cell in its outcome's colours, a bold frozen header with a filter, columns as wide as their
// text.
class XlsxSheet : public Sink {
public:
    // `sheet` is null when the book could not make one. The book's failure is set then, and the
    // methods check it before they reach m_sheet.
    XlsxSheet(XlsxBook& book, lxw_worksheet* sheet) : m_book(book), m_sheet(sheet) {}

    bool Title(const table::Record& row) override {
        return Row(table::RecordOf(row.line, TitleFields(row)), nullptr);
    }

    bool Header(const TableHeader& header) override {
        const std::vector<std::string>& names = header.headings;
        if (names.size() > kMaxColumns) return Fail(kTooManyColumns);
        // The column marks and m_columns are set before the header is written, so its texts
        // already count towards the widths. Until then m_columns is 0, which is how Cell knows a
        // title row.
        m_verdictColumn = header.verdictColumn;
        m_resultsFrom = header.resultsFrom;
        m_headerRow = m_row;
        m_columns = names.size();
        if (!Row(table::RecordOf(0, names), m_book.bold)) return false;
        // Row has moved m_row on, so it is now the first row below the header, and everything
        // above it, titles included, stays in view.
        if (m_columns > 0) worksheet_freeze_panes(m_sheet, static_cast<lxw_row_t>(m_row), 0);
        return true;
    }

    bool Add(const Unit& unit) override {
        const auto status = static_cast<std::size_t>(unit.outcome.status);
        ++counts[status];
        m_verdict = m_book.verdicts[status];
        return Row(unit.row, nullptr);
    }

    bool Finish() override {
        if (!m_book.Failure().empty()) return false;
        for (std::size_t column = 0; column < m_widths.size(); ++column) {
            // The factor and the 2 leave room around the text: a display width of 20 gives 24, and
            // from 53 up (60.3) the limit of 60 holds.
            const double width = std::min(kMaxColumnWidth, m_widths[column] * 1.1 + 2);
            worksheet_set_column(m_sheet, static_cast<lxw_col_t>(column),
                                 static_cast<lxw_col_t>(column), width, nullptr);
        }
        // The filter runs from the header to the last row written. Counting from 0, a header in
        // row 2 and three units leave m_row at 6 and give rows 2 to 5; with no units the range is
        // the header alone. A sheet without columns gets no filter.
        if (m_columns > 0)
            worksheet_autofilter(m_sheet, static_cast<lxw_row_t>(m_headerRow), 0,
                                 static_cast<lxw_row_t>(std::max(m_row, m_headerRow + 1) - 1),
                                 static_cast<lxw_col_t>(m_columns - 1));
        return true;
    }

    std::string Failure() const override { return m_book.Failure(); }

    std::size_t counts[3] = {};

private:
    bool Fail(const std::string& failure) {
        // An earlier failure is not overwritten, so the message names what went wrong first.
        if (m_book.Failure().empty()) m_book.Failure() = failure;
        return false;
    }

    // One row of the sheet; `format` for all of its cells (the header's bold).
    bool Row(const table::Record& row, lxw_format* format) {
        if (!m_book.Failure().empty()) return false;
        // m_row counts from 0, so 1048575 is the last row a sheet has; titles and the header use
        // up rows too.
        if (m_row >= 1048576) return Fail("结果超过 .xlsx 的 1048576 行");
        if (row.Width() > kMaxColumns) return Fail(kTooManyColumns);
        for (const table::Cell& cell : row.Cells()) {
            const std::string text(row.TextOf(cell));
            const std::size_t column = cell.column;
            if (text.empty()) continue;
            lxw_format* cellFormat = format;
            // The outcome's colours go only where no format is given for the whole row, so the
            // header stays bold. Title rows come before Header has set m_verdictColumn, and none
            // of their cells matches it.
            if (!format && column == m_verdictColumn) cellFormat = m_verdict;
            const lxw_error error = Cell(column, text, cell.kind, cellFormat);
            if (error != LXW_NO_ERROR)
                return Fail("无法写入 .xlsx 第 " + std::to_string(m_row + 1) + " 行：" +
                            LibraryReason(error));
        }
        ++m_row;
        return true;
    }

    // The cell's kind decides the type written. A number or date that cannot be read as one falls
    // through to the string at the end, so its text is still in the sheet.
    lxw_error Cell(std::size_t column, const std::string& text, table::Kind kind, lxw_format* format) {
        const auto row = static_cast<lxw_row_t>(m_row);
        const auto col = static_cast<lxw_col_t>(column);
        if (m_columns > 0) Widen(column, DisplayWidth(text)); // a long title spans columns
        // Result columns run from m_resultsFrom up to the one before the verdict: with 8 and 11,
        // numbers in columns 8, 9 and 10 show six decimals, while those carried from the input
        // keep `format`.
        const bool result = column >= m_resultsFrom && column < m_verdictColumn && m_columns > 0;
        if (kind == table::Kind::Number || kind == table::Kind::Percent) {
            // Infinity and NaN cannot stand as a number in a cell, so such a value is written as
            // its text.
            const std::optional<double> number = ReadWholeNumber(text);
            if (number && std::isfinite(*number))
                return worksheet_write_number(m_sheet, row, col, *number, result ? m_book.result : format);
        } else if (kind == table::Kind::Boolean) {
            return worksheet_write_boolean(m_sheet, row, col, text == "TRUE", format);
        } else if (kind == table::Kind::Date) {
            // Excel's date numbers begin with 1900, so a date of an earlier year is kept as text,
            // like one ReadDate refuses.
            lxw_datetime date{};
            bool hasDate = false;
            bool hasTime = false;
            if (ReadDate(text, date, hasDate, hasTime) && (!hasDate || date.year >= 1900))
                return worksheet_write_datetime(m_sheet, row, col, &date,
                                                hasDate && hasTime ? m_book.dateTime
                                                : hasDate          ? m_book.date
                                                                   : m_book.time);
        }
        return worksheet_write_string(m_sheet, row, col, text.c_str(), format);
    }

    void Widen(std::size_t column, std::size_t width) {
        if (m_widths.size() <= column) m_widths.resize(column + 1, 0);
        m_widths[column] = std::max(m_widths[column], static_cast<double>(width));
    }

    XlsxBook& m_book;
    lxw_worksheet* m_sheet;
    lxw_format* m_verdict = nullptr; // the current row's
    std::size_t m_verdictColumn = static_cast<std::size_t>(-1);
    std::size_t m_resultsFrom = static_cast<std::size_t>(-1);
    std::size_t m_columns = 0;
    int m_row = 0;
    int m_headerRow = 0;
    std::vector<double> m_widths; // display widths, CJK characters counting two
};

// A keyword's run: one result sheet, then 汇总 with the check, its clause, the file and the
// counts.
class XlsxWriter : public Sink {
public:
    // m_book must stay declared before m_sheet: members are built in that order, and m_sheet's
    // initialiser asks the book for its worksheet. `check` is kept by reference and must outlive
    // the writer.
    XlsxWriter(const Check& check, const std::string& inputName, table::ByteSink& out)
        : m_check(check), m_inputName(inputName), m_book(out),
          m_sheet(m_book, m_book.AddSheet(kResultSheet)) {}

    bool Title(const table::Record& row) override { return m_sheet.Title(row); }
    bool Header(const TableHeader& header) override { return m_sheet.Header(header); }
    bool Add(const Unit& unit) override { return m_sheet.Add(unit); }
    bool Finish() override {
        if (!m_sheet.Finish()) return false;
        // The summary needs the final counts, so it follows the last row, and it must precede
        // Close, which ends the workbook. If its sheet cannot be made, the failure noted in the
        // book makes Close return false.
        WriteSummary();
        return m_book.Close();
    }
    std::string Failure() const override { return m_sheet.Failure(); }

private:
    void WriteSummary() {
        lxw_worksheet* sheet = m_book.AddSheet(kSummarySheetName);
        if (!sheet) return;
        const std::size_t* counts = m_sheet.counts;
        const std::size_t total = counts[0] + counts[1] + counts[2];
        const std::pair<const char*, std::string> texts[] = {
            {"检查", m_check.title},
            {"依据", BasisText(m_check, kStandardTitle)},
            // The file's own name: the folders above it are the user's, not the reader's.
            {"设备表", sys::FileName(m_inputName)},
        };
        lxw_row_t row = 0;
        for (const auto& [label, text] : texts) {
            worksheet_write_string(sheet, row, 0, label, m_book.bold);
            worksheet_write_string(sheet, row++, 1, text.c_str(), nullptr);
        }
        worksheet_write_string(sheet, row, 0, "设备数", m_book.bold);
        worksheet_write_number(sheet, row++, 1, static_cast<double>(total), nullptr);
        for (std::size_t i = 0; i < std::size(kOutcomeStyles); ++i) {
            worksheet_write_string(sheet, row, 0, kOutcomeStyles[i].word, m_book.bold);
            worksheet_write_number(sheet, row++, 1, static_cast<double>(counts[i]), nullptr);
        }
        worksheet_set_column(sheet, 0, 0, 10, nullptr);
        worksheet_set_column(sheet, 1, 1, 60, nullptr);
    }

    const Check& m_check;
    std::string m_inputName;
    XlsxBook m_book;
    XlsxSheet m_sheet;
};

// A workbook's run without a keyword: a result sheet per checked sheet, named as it, then 汇总
// with a row per input sheet and a total.
class XlsxBookWriter : public Book {
public:
    XlsxBookWriter(const std::string& inputName, Standard standard, table::ByteSink& out)
        : m_inputName(inputName), m_standard(standard), m_book(out) {}

    Sink* BeginSheet(const SheetFacts& facts) override {
        const std::string name = ResultSheetName(facts.name, m_names);
        lxw_worksheet* sheet = m_book.AddSheet(name);
        if (!sheet) return nullptr;
        m_names.push_back(name);
        // Kept for the summary, whose last column tells where a renamed sheet's results are: those
        // of "A/B" are under "A／B".
        if (name != facts.name) m_renamed.emplace_back(facts.name, name);
        // The previous XlsxSheet is destroyed here, and the pointer handed out for it ends with
        // it; its worksheet stays with the library's workbook.
        m_sheet = std::make_unique<XlsxSheet>(m_book, sheet);
        return m_sheet.get();
    }
    // This does not finish the sheet: widths and filter are set only when the sink's own Finish is
    // called.
    bool EndSheet() override { return m_book.Failure().empty(); }

    bool Finish(const std::vector<SheetResult>& sheets) override {
        // Named after all result sheets, so an input sheet called 汇总 keeps its name and the
        // summary becomes "汇总 (2)".
        lxw_worksheet* sheet = m_book.AddSheet(SummaryName());
        if (!sheet) return false;
        lxw_row_t row = 0;
        worksheet_write_string(sheet, row, 0, "设备表", m_book.bold);
        worksheet_write_string(sheet, row++, 1, sys::FileName(m_inputName).c_str(), nullptr);
        worksheet_write_string(sheet, row, 0, "依据", m_book.bold);
        const std::string standard = m_standard == Standard::Gb2015 ? std::string(kStandard2015Run)
                                                                    : std::string(StandardName(m_standard)) + kStandardTitle;
        worksheet_write_string(sheet, row++, 1, standard.c_str(), nullptr);
        ++row;
        const char* const headings[] = {"工作表", "校核内容", "条文", "设备数", "符合", "不符合", "输入无效", "说明"};
        for (std::size_t i = 0; i < std::size(headings); ++i)
            worksheet_write_string(sheet, row, static_cast<lxw_col_t>(i), headings[i], m_book.bold);
        ++row;
        std::size_t totals[3] = {};
        for (const SheetResult& result : sheets) {
            worksheet_write_string(sheet, row, 0, result.name.c_str(), nullptr);
            // A sheet without a check has no counts to show: its row gets a status and, in the
            // last column, the reason, and adds nothing to the totals.
            if (!result.check) {
                worksheet_write_string(sheet, row, 1, result.hidden ? kNotCheckedHidden : kNotChecked, nullptr);
                worksheet_write_string(sheet, row++, 7, result.why.c_str(), nullptr);
                continue;
            }
            worksheet_write_string(sheet, row, 1, result.check->title, nullptr);
            // Under 2015 a clause may be of either edition: it says which.
            const std::string clause = m_standard == Standard::Gb2015
                                           ? std::string(result.check->standard) + " " + result.check->clause
                                           : std::string(result.check->clause);
            worksheet_write_string(sheet, row, 2, clause.c_str(), nullptr);
            // The sum is known only after the three counts, so column 3 is written after columns 4
            // to 6. Only rows must go in order; cells within one may come in any.
            std::size_t units = 0;
            for (std::size_t i = 0; i < 3; ++i) {
                units += result.counts[i];
                totals[i] += result.counts[i];
                worksheet_write_number(sheet, row, static_cast<lxw_col_t>(4 + i),
                                       static_cast<double>(result.counts[i]), nullptr);
            }
            worksheet_write_number(sheet, row, 3, static_cast<double>(units), nullptr);
            // A sheet whose name a workbook cannot carry has its results under another.
            for (const auto& [input, output] : m_renamed) {
                if (input == result.name)
                    worksheet_write_string(sheet, row, 7, ("结果在工作表“" + output + "”").c_str(), nullptr);
            }
            ++row;
        }
        worksheet_write_string(sheet, row, 0, "合计", m_book.bold);
        worksheet_write_number(sheet, row, 3, static_cast<double>(totals[0] + totals[1] + totals[2]),
                               m_book.bold);
        for (std::size_t i = 0; i < 3; ++i)
            worksheet_write_number(sheet, row, static_cast<lxw_col_t>(4 + i),
                                   static_cast<double>(totals[i]), m_book.bold);
        const double widths[] = {16, 28, 20, 8, 8, 8, 9, 60};
        for (std::size_t i = 0; i < std::size(widths); ++i)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), widths[i], nullptr);
        return m_book.Close();
    }

    // The cast is needed because XlsxBook's Failure returns a reference for writing as well; here
    // the text is only copied.
    std::string Failure() const override { return const_cast<XlsxBook&>(m_book).Failure(); }

private:
    // 汇总, unless a result sheet has that name.
    std::string SummaryName() const { return ResultSheetName(kSummarySheetName, m_names); }

    std::string m_inputName;
    Standard m_standard;
    XlsxBook m_book;
    std::unique_ptr<XlsxSheet> m_sheet;
    std::vector<std::string> m_names;
    std::vector<std::pair<std::string, std::string>> m_renamed; // an input sheet's name, its result's
};

} // namespace

std::unique_ptr<Sink> MakeXlsxWriter(const Check& check, const std::string& inputName,
                                     table::ByteSink& out) {
    return std::make_unique<XlsxWriter>(check, inputName, out);
}

std::unique_ptr<Book> MakeXlsxBook(const std::string& inputName, Standard standard, table::ByteSink& out) {
    return std::make_unique<XlsxBookWriter>(inputName, standard, out);
}

} // namespace batch
