/*
 * Opens a schedule by path, decides from its content whether it is CSV text or a workbook, and
 * gives out its rows sheet by sheet. Open has to succeed first: it sets m_workbook for a workbook
 * or m_detected for a CSV file, and the sheet queries and Rows then choose their branch by
 * m_workbook. For a CSV file, Rows rewinds m_file and decodes it again with the encoding found at
 * opening. Detection and CSV rows move the same file position, so a second CSV source disturbs one
 * still being read.
 */
#include "schedule/read/schedule_file.h"

#include <algorithm>

#include "schedule/read/csv.h"
#include "schedule/read/xlsx_reader.h"
#include "schedule/text/escape.h"

namespace batch {

namespace {

enum class InputKind { Csv, Workbook, NotAWorkbook };

// What the file is, by its first bytes and, for a workbook that is not one, by its name.
InputKind KindOf(sys::InputFile& file, const std::string& name, std::string& reason) {
    char start[8] = {};
    const std::ptrdiff_t read = file.Read(start, sizeof start, reason);
    // The rewind lets whichever reader comes next start at byte 0. A failed read or seek shares
    // the result of a refused file, so Open reports both through `reason`.
    if (read < 0 || !file.Seek(0, reason)) return InputKind::NotAWorkbook;
    // An empty file gives an empty view, which matches no signature and falls through to the test
    // of the name.
    const std::string_view bytes(start, static_cast<std::size_t>(read));
    if (bytes.rfind("PK\x03\x04", 0) == 0 || bytes.rfind("PK\x05\x06", 0) == 0)
        return InputKind::Workbook;
    if (bytes == std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        reason = xlsx::kOldOrEncrypted;
        return InputKind::NotAWorkbook;
    }
    // Without a zip signature, a name that promises a workbook is refused here instead of being
    // decoded as CSV text.
    const std::string ending = sys::FileEnding(name);
    if (ending == "xlsx" || ending == "xlsm" || ending == "xls" || ending == "ods") {
        reason = xlsx::kNotAWorkbook;
        return InputKind::NotAWorkbook;
    }
    return InputKind::Csv;
}

// A CSV file's records, decoded as they are read.
class CsvSource : public table::Source {
public:
    explicit CsvSource(std::unique_ptr<table::TextSource> text)
        : m_text(std::move(text)), m_reader(*m_text) {}
    bool Next(table::Record& record) override { return m_reader.Next(record); }
    const std::optional<table::ReadError>& Error() const override { return m_reader.Error(); }

private:
    // Declared before the reader, which is built on *m_text: members are initialised in this order
    // and destroyed in reverse.
    std::unique_ptr<table::TextSource> m_text;
    csv::Reader m_reader;
};

} // namespace

// Defined here, not in the header, because the unique_ptr needs the complete xlsx::Workbook to
// destroy it.
ScheduleFile::ScheduleFile() = default;
ScheduleFile::~ScheduleFile() = default;

bool ScheduleFile::Open(const std::string& path, std::optional<encoding::Encoding> forced,
                        std::string& line, const std::function<bool()>& stop) {
    m_name = path == "-" ? "标准输入" : path;
    std::string reason;
    if (!m_file.Open(path, reason)) {
        line = "无法读取文件 " + ShowPath(m_name) + "：" + reason;
        return false;
    }
    switch (KindOf(m_file, m_name, reason)) {
    case InputKind::NotAWorkbook:
        line = "无法读取文件 " + ShowPath(m_name) + "：" + reason;
        return false;
    case InputKind::Workbook:
        m_workbook = xlsx::Workbook::Open(m_file, reason, stop);
        // A cancelled opening leaves `line` as it was. `stop` is asked again here, so once it has
        // answered true it must keep doing so.
        if (!m_workbook && !(stop && stop())) line = "无法读取工作簿 " + ShowPath(m_name) + "：" + reason;
        return m_workbook != nullptr;
    case InputKind::Csv:
        break;
    }
    table::ReadError error{};
    m_detected = encoding::Detect(m_file, forced, error);
    if (!m_detected)
        line = error.line == 0 ? "无法读取文件 " + ShowPath(m_name) + "：" + error.message
                               : ShowPath(m_name) + ":" + std::to_string(error.line) + ": " + error.message;
    return m_detected.has_value();
}

std::size_t ScheduleFile::SheetCount() const {
    return m_workbook ? m_workbook->Sheets().size() : 1;
}

std::string ScheduleFile::SheetName(std::size_t sheet) const {
    return m_workbook ? m_workbook->Sheets().at(sheet).name : std::string();
}

bool ScheduleFile::IsWorksheet(std::size_t sheet) const {
    return !m_workbook || m_workbook->Sheets().at(sheet).isWorksheet;
}

bool ScheduleFile::IsHidden(std::size_t sheet) const {
    return m_workbook && m_workbook->Sheets().at(sheet).hidden;
}

std::optional<std::size_t> ScheduleFile::FindSheet(const std::string& name, std::string& line) const {
    if (m_workbook) {
        const auto& sheets = m_workbook->Sheets();
        const auto found = std::find_if(sheets.begin(), sheets.end(),
                                        [&](const xlsx::Workbook::Sheet& sheet) { return sheet.name == name; });
        // The comparison is exact, and of two sheets with one name the first is returned.
        if (found != sheets.end()) return static_cast<std::size_t>(found - sheets.begin());
        line = "无法读取工作簿 " + ShowPath(m_name) + "：没有名为“" + ShowText(name) +
               "”的工作表（有：" + xlsx::SheetNames(*m_workbook) + "）";
    } else {
        line = ShowPath(m_name) + " 是 CSV 文件，没有工作表：去掉 --sheet";
    }
    return std::nullopt;
}

std::unique_ptr<table::Source> ScheduleFile::Rows(std::size_t sheet, std::string& line) {
    std::string reason;
    if (m_workbook) {
        auto rows = m_workbook->Rows(sheet, reason);
        if (!rows) line = "无法读取工作簿 " + ShowPath(m_name) + "：" + reason;
        return rows;
    }
    if (!m_file.Seek(0, reason)) {
        line = "无法读取文件 " + ShowPath(m_name) + "：" + reason;
        return nullptr;
    }
    return std::make_unique<CsvSource>(encoding::MakeDecoder(m_file, *m_detected));
}

} // namespace batch
