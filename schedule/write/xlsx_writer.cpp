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
constexpr char kSummarySheet[] = "汇总";
constexpr char kStandard[] = "GB 50189-2005 公共建筑节能设计标准";
constexpr double kMaxColumnWidth = 60;
// A sheet's columns, A to XFD: a column beyond would be lost, with the verdicts.
constexpr std::size_t kMaxColumns = 16384;
constexpr char kTooManyColumns[] = "结果超过 .xlsx 的 16384 列（XFD），无法写成工作簿";

// "2024-03-15", "08:30:00" or both, as the library's date; false for any other text.
bool ReadDate(const std::string& text, lxw_datetime& date, bool& hasDate, bool& hasTime) {
    date = {};
    int used = 0;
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

class XlsxWriter : public Sink {
public:
    XlsxWriter(const Check& check, const std::string& inputName, table::ByteSink& out)
        : m_check(check), m_inputName(inputName), m_out(out) {
        std::string reason;
        if (!m_file.Create(reason)) {
            m_failure = "无法生成 .xlsx：" + reason;
            return;
        }
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        m_book = workbook_new_opt(m_file.Path().c_str(), &options);
        if (!m_book) {
            m_failure = "无法生成 .xlsx：" + LibraryReason(LXW_ERROR_CREATING_XLSX_FILE);
            return;
        }
        m_sheet = workbook_add_worksheet(m_book, kResultSheet);
        m_bold = workbook_add_format(m_book);
        format_set_bold(m_bold);
        m_result = workbook_add_format(m_book);
        format_set_num_format(m_result, "0.000000");
        m_date = workbook_add_format(m_book);
        format_set_num_format(m_date, "yyyy-mm-dd");
        m_time = workbook_add_format(m_book);
        format_set_num_format(m_time, "hh:mm:ss");
        m_dateTime = workbook_add_format(m_book);
        format_set_num_format(m_dateTime, "yyyy-mm-dd hh:mm:ss");
        for (std::size_t i = 0; i < std::size(kOutcomeStyles); ++i) {
            lxw_format* format = workbook_add_format(m_book);
            format_set_bg_color(format, kOutcomeStyles[i].fill);
            format_set_font_color(format, kOutcomeStyles[i].font);
            m_verdicts[i] = format;
        }
    }

    ~XlsxWriter() override {
        if (m_book) workbook_close(m_book); // an unfinished table: only the temporary file
    }

    bool Title(const table::Record& row) override {
        return Row(table::RecordOf(row.line, TitleFields(row)), nullptr);
    }

    bool Header(const std::vector<std::string>& names, std::size_t verdictColumn) override {
        if (names.size() > kMaxColumns) {
            m_failure = kTooManyColumns;
            return false;
        }
        m_verdictColumn = verdictColumn;
        m_resultsFrom = verdictColumn - m_check.resultColumns.size();
        m_headerRow = m_row;
        m_columns = names.size();
        if (!Row(table::RecordOf(0, names), m_bold)) return false;
        if (m_columns > 0) worksheet_freeze_panes(m_sheet, static_cast<lxw_row_t>(m_row), 0);
        return true;
    }

    bool Add(const Unit& unit) override {
        const auto status = static_cast<int>(unit.outcome.status);
        ++m_counts[status];
        m_verdict = m_verdicts[status];
        return Row(unit.row, nullptr);
    }

    bool Finish() override {
        if (!m_failure.empty()) return false;
        for (std::size_t column = 0; column < m_widths.size(); ++column) {
            const double width = std::min(kMaxColumnWidth, m_widths[column] * 1.1 + 2);
            worksheet_set_column(m_sheet, static_cast<lxw_col_t>(column),
                                 static_cast<lxw_col_t>(column), width, nullptr);
        }
        if (m_columns > 0)
            worksheet_autofilter(m_sheet, static_cast<lxw_row_t>(m_headerRow), 0,
                                 static_cast<lxw_row_t>(std::max(m_row, m_headerRow + 1) - 1),
                                 static_cast<lxw_col_t>(m_columns - 1));
        WriteSummary();
        const lxw_error closed = workbook_close(m_book);
        m_book = nullptr;
        if (closed != LXW_NO_ERROR) {
            m_failure = "无法生成 .xlsx：" + LibraryReason(closed);
            return false;
        }
        return CopyOut();
    }

    std::string Failure() const override { return m_failure; }

private:
    // One row of the result sheet; `format` for all of its cells (the header's bold).
    bool Row(const table::Record& row, lxw_format* format) {
        if (!m_failure.empty()) return false;
        if (m_row >= 1048576) {
            m_failure = "结果超过 .xlsx 的 1048576 行";
            return false;
        }
        if (row.Width() > kMaxColumns) {
            m_failure = kTooManyColumns;
            return false;
        }
        for (const table::Cell& cell : row.Cells()) {
            const std::string text(row.TextOf(cell));
            const std::size_t column = cell.column;
            if (text.empty()) continue;
            lxw_format* cellFormat = format;
            if (!format && column == m_verdictColumn) cellFormat = m_verdict;
            const lxw_error error = Cell(column, text, cell.kind, cellFormat);
            if (error != LXW_NO_ERROR) {
                m_failure = "无法写入 .xlsx 第 " + std::to_string(m_row + 1) + " 行：" +
                            LibraryReason(error);
                return false;
            }
        }
        ++m_row;
        return true;
    }

    lxw_error Cell(std::size_t column, const std::string& text, table::Kind kind, lxw_format* format) {
        const auto row = static_cast<lxw_row_t>(m_row);
        const auto col = static_cast<lxw_col_t>(column);
        if (m_columns > 0) Widen(column, DisplayWidth(text)); // a long title spans columns
        const bool result = column >= m_resultsFrom && column < m_verdictColumn && m_columns > 0;
        if (kind == table::Kind::Number || kind == table::Kind::Percent) {
            const std::optional<double> number = ReadWholeNumber(text);
            if (number && std::isfinite(*number))
                return worksheet_write_number(m_sheet, row, col, *number, result ? m_result : format);
        } else if (kind == table::Kind::Boolean) {
            return worksheet_write_boolean(m_sheet, row, col, text == "TRUE", format);
        } else if (kind == table::Kind::Date) {
            lxw_datetime date{};
            bool hasDate = false;
            bool hasTime = false;
            if (ReadDate(text, date, hasDate, hasTime) && (!hasDate || date.year >= 1900))
                return worksheet_write_datetime(m_sheet, row, col, &date,
                                                hasDate && hasTime ? m_dateTime
                                                : hasDate          ? m_date
                                                                   : m_time);
        }
        return worksheet_write_string(m_sheet, row, col, text.c_str(), format);
    }

    void Widen(std::size_t column, std::size_t width) {
        if (m_widths.size() <= column) m_widths.resize(column + 1, 0);
        m_widths[column] = std::max(m_widths[column], static_cast<double>(width));
    }

    void WriteSummary() {
        lxw_worksheet* sheet = workbook_add_worksheet(m_book, kSummarySheet);
        const int total = m_counts[0] + m_counts[1] + m_counts[2];
        const std::pair<const char*, std::string> texts[] = {
            {"检查", m_check.title},
            {"依据", std::string(kStandard) + " " + m_check.clause},
            // The file's own name: the folders above it are the user's, not the reader's.
            {"设备表", sys::FileName(m_inputName)},
        };
        lxw_row_t row = 0;
        for (const auto& [label, text] : texts) {
            worksheet_write_string(sheet, row, 0, label, m_bold);
            worksheet_write_string(sheet, row++, 1, text.c_str(), nullptr);
        }
        worksheet_write_string(sheet, row, 0, "设备数", m_bold);
        worksheet_write_number(sheet, row++, 1, total, nullptr);
        for (std::size_t i = 0; i < std::size(kOutcomeStyles); ++i) {
            worksheet_write_string(sheet, row, 0, kOutcomeStyles[i].word, m_bold);
            worksheet_write_number(sheet, row++, 1, m_counts[i], nullptr);
        }
        worksheet_set_column(sheet, 0, 0, 10, nullptr);
        worksheet_set_column(sheet, 1, 1, 60, nullptr);
    }

    // The finished workbook, into the output.
    bool CopyOut() {
        std::string reason;
        if (CopyFileTo(m_file.Path(), m_out, reason)) return true;
        if (!reason.empty()) m_failure = "无法读取生成的 .xlsx：" + reason;
        return false;
    }

    const Check& m_check;
    std::string m_inputName;
    table::ByteSink& m_out;
    sys::TemporaryFile m_file;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_bold = nullptr;
    lxw_format* m_result = nullptr;
    lxw_format* m_date = nullptr;
    lxw_format* m_time = nullptr;
    lxw_format* m_dateTime = nullptr;
    lxw_format* m_verdicts[3] = {};
    lxw_format* m_verdict = nullptr; // the current row's
    std::size_t m_verdictColumn = static_cast<std::size_t>(-1);
    std::size_t m_resultsFrom = static_cast<std::size_t>(-1);
    std::size_t m_columns = 0;
    int m_row = 0;
    int m_headerRow = 0;
    int m_counts[3] = {};
    std::vector<double> m_widths; // display widths, CJK characters counting two
    std::string m_failure;
};

} // namespace

std::unique_ptr<Sink> MakeXlsxWriter(const Check& check, const std::string& inputName,
                                     table::ByteSink& out) {
    return std::make_unique<XlsxWriter>(check, inputName, out);
}

} // namespace batch
