/*
 * Writes schedules to disk from rows held in memory, runs the checking code on them in the test's
 * own process, and turns its output back into rows of text. Those rows give the tables, expected
 * list cells and counts that a test holds a window's lists against. Paths and texts travel as
 * UTF-8 strings and become file system paths only where a file is touched. The scoped objects swap
 * process-wide state, namely the settings variable and the platform's dialog and document
 * handlers, and put the former state back when destroyed. Two of them that replace the same thing
 * must therefore end in the reverse order of their making.
 */
#include "schedule_fixture.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "frame/number.h"
#include "schedule/check/checks.h"
#include "schedule/check/columns.h"
#include "schedule/schedule.h"
#include "schedule/system/system.h"

namespace schedule_fixture {

namespace {

namespace fs = std::filesystem;

// The bytes go through u8string so that the path decodes them as UTF-8; built from a plain
// std::string it would use the system's narrow encoding, which on Windows garbles Chinese names.
fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Keeps the whole output in memory. Write accepts everything, so a run never stops early on
// account of its sink.
class StringSink : public table::ByteSink {
public:
    bool Write(std::string_view bytes) override {
        text += bytes;
        return true;
    }
    std::string text;
};

// RFC 4180 fields, as zembrook-check quotes them.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    // A row is built field by field; `quoted` decides whether commas and line ends are text or
    // separators.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one: "a""b" gives a"b. The ++i skips the
            // second quote, which would otherwise close the field.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
        } else if (c == '\n' || c == '\r') {
            // CR LF ends one row. Were the LF not skipped, it would end another row holding a
            // single empty field.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
        } else {
            field += c;
        }
    }
    // Takes in a last row that has no line end. After a final line end both are empty, so no extra
    // row appears.
    if (!field.empty() || !row.empty()) {
        row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

const std::vector<std::string> kFanHeader = {"编号", "风机全压值(Pa)", "总效率(%)", "单元格", "预热盘管"};
// Each row follows the order of kFanHeader. EF-2 has no efficiency on purpose: it is the unit with
// an input missing. FanScheduleCsv joins these texts unquoted, so none may hold a comma, a quote
// or a line end.
const std::vector<std::vector<std::string>> kFans = {
    {"AHU-1", "1200", "72", "两管制定风量系统/办公建筑/粗效过滤", "0"},
    {"AHU-2", "1350", "68", "两管制定风量系统/办公建筑/粗效过滤", "1"},
    {"PAU-1", "980", "65", "两管制定风量系统/办公建筑/粗效过滤", "0"},
    {"EF-1", "420", "60", "普通机械通风系统", "0"},
    {"EF-2", "650", "", "普通机械通风系统", "0"},
};

} // namespace

Folder::Folder() {
    // The counter keeps folders of one process apart even if the random number repeats, and is
    // atomic for tests that use threads; the random number keeps apart processes running at the
    // same time.
    static std::atomic<unsigned> count{0};
    std::random_device random;
    const fs::path path = fs::temp_directory_path() /
                          ("zembrook-window-test-" + std::to_string(random()) + "-" + std::to_string(count++));
    fs::create_directories(path);
    m_path = Utf8Of(path);
}

Folder::~Folder() {
    // The error_code overload does not throw on a file system error, such as a file still held
    // open: an exception leaving a destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(PathOf(m_path), ignored);
}

// Only joins the names; nothing is created, so the file need not exist yet.
std::string Folder::Path(const std::string& name) const {
    return Utf8Of(PathOf(m_path) / PathOf(name));
}

namespace {

// The Windows branches below spell this name again as a wide literal; change them together.
constexpr char kSettingsVariable[] = "ZEMBROOK_SETTINGS_DIR";

// Nothing means the variable is unset, which SetVariable turns back into unset rather than into an
// empty value.
std::optional<std::string> Variable() {
#ifdef _WIN32
    const wchar_t* value = _wgetenv(L"ZEMBROOK_SETTINGS_DIR");
    return value ? std::optional(Utf8Of(fs::path(value))) : std::nullopt;
#else
    const char* value = std::getenv(kSettingsVariable);
    return value ? std::optional<std::string>(value) : std::nullopt;
#endif
}

// On Windows, setting an empty value removes the variable, so the empty string there does the work
// of unsetenv.
void SetVariable(const std::optional<std::string>& value) {
#ifdef _WIN32
    // The C library's copy of the environment, which _wgetenv reads.
    _wputenv_s(L"ZEMBROOK_SETTINGS_DIR", value ? PathOf(*value).wstring().c_str() : L"");
#else
    if (value) setenv(kSettingsVariable, value->c_str(), 1);
    else unsetenv(kSettingsVariable);
#endif
}

} // namespace

// The former value is read in the initialiser, before the body overwrites it. The variable belongs
// to the whole process, so two of these must not overlap in parallel threads.
OwnSettings::OwnSettings() : m_before(Variable()) {
    SetVariable(m_folder.Path("settings"));
}

OwnSettings::~OwnSettings() {
    // Runs before the members are destroyed, so the variable no longer names the folder by the
    // time the folder is removed.
    SetVariable(m_before);
}

void WriteWorkbook(const std::string& path, const std::vector<Sheet>& sheets) {
    // The library opens a narrow path: the workbook is written under a plain name, then moved.
    const fs::path target = PathOf(path);
    // In the target's own folder, so that the final rename stays within one file system. That
    // folder must exist already, and two workbooks must not be written into it at once.
    const fs::path plain = target.parent_path() / "workbook-being-written.xlsx";
    lxw_workbook* book = workbook_new(plain.string().c_str());
    // A failed ASSERT only returns from this function; the calling test goes on unless it checks
    // for fatal failures.
    ASSERT_NE(book, nullptr);
    for (const Sheet& sheet : sheets) {
        lxw_worksheet* worksheet = workbook_add_worksheet(book, sheet.name.c_str());
        if (sheet.hidden) worksheet_hide(worksheet);
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const std::string& text = sheet.rows[r][c];
                const auto row = static_cast<lxw_row_t>(r);
                const auto column = static_cast<lxw_col_t>(c);
                // An empty text leaves the cell out altogether, as an unfilled cell in a real
                // schedule would be.
                if (text.empty()) continue;
                // Text that parses as a number, such as "1200", becomes a numeric cell; "水冷-离心式"
                // stays a string.
                if (const std::optional<double> number = ReadWholeNumber(text))
                    worksheet_write_number(worksheet, row, column, *number, nullptr);
                else
                    worksheet_write_string(worksheet, row, column, text.c_str(), nullptr);
            }
        }
    }
    // Closing is what writes the file and frees the book, so the rename must come after it and
    // `book` must not be used again.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    fs::rename(plain, target);
}

// Binary mode keeps the bytes as given; text mode on Windows would turn each LF into CR LF and
// spoil CSV line ends and workbooks alike.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(PathOf(path), std::ios::binary);
    out << bytes;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadFile(const std::string& path) {
    std::ifstream in(PathOf(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<Sheet> ProjectWorkbook() {
    Sheet cover{"封面", {{"某办公楼 暖通空调设备表"}, {"设计阶段：施工图"}}};
    // The title row pushes the header to the second row, so the search for a header is exercised
    // too. The units are those of FanScheduleCsv, which has no title row.
    Sheet fans{"风机", {{"空调机组及风机表"}, kFanHeader}};
    fans.rows.insert(fans.rows.end(), kFans.begin(), kFans.end());
    // CH-3 has a word where its coefficient of performance should be a number.
    Sheet chillers{"冷水机组",
                   {{"冷水机组表"},
                    {"编号", "机组类型", "额定制冷量(kW)", "性能系数(W/W)"},
                    {"CH-1", "水冷-离心式", "1406", "5.6"},
                    {"CH-2", "水冷-螺杆式", "703", "4.2"},
                    {"CH-3", "水冷-螺杆式", "450", "抽查"}}};
    Sheet pumps{"空调水泵",
                {{"空调水泵表"},
                 {"编号", "水泵设计扬程(m)", "水泵设计点效率(%)"},
                 {"CHWP-1", "32", "76"},
                 {"CHWP-2", "45", "70"}}};
    return {cover, fans, chillers, pumps};
}

std::string FanScheduleCsv() {
    std::string text;
    const auto line = [&](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            text += (i ? "," : "") + fields[i];
        text += "\r\n";
    };
    line(kFanHeader);
    for (const auto& fan : kFans)
        line(fan);
    return text;
}

std::string LongFanScheduleCsv(std::size_t units) {
    std::string text = "编号,风机全压值(Pa),总效率(%),单元格\r\n";
    // Pressures run from 600 to 1499 and start again: i = 899 gives 1499, i = 900 gives 600. Names
    // count from F-1, and zero units leave the header alone.
    for (std::size_t i = 0; i < units; ++i)
        text += "F-" + std::to_string(i + 1) + "," + std::to_string(600 + i % 900) + ",70,普通机械通风系统\r\n";
    return text;
}

// The first column of that name counts, and a row too short to reach it reads as empty. `row` must
// be below rows.size(). An unknown column fails the test without stopping it.
std::string Table::Field(std::size_t row, const std::string& column) const {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == column) return i < rows[row].size() ? rows[row][i] : std::string();
    }
    ADD_FAILURE() << "zembrook-check's table has no column " << column;
    return {};
}

Table CheckedTable(const std::string& path, const std::string& sheetName, const std::vector<batch::Given>& given) {
    std::string line;
    const std::unique_ptr<batch::Schedule> schedule = batch::Schedule::Open(path, std::nullopt, {}, {}, line);
    if (!schedule) {
        ADD_FAILURE() << line;
        return {};
    }
    batch::Schedule::Plan plan;
    for (const batch::Schedule::Sheet& sheet : schedule->Sheets()) {
        if (sheet.name == sheetName) plan.sheet = sheet;
    }
    plan.given = given;
    // Values given can supply inputs the header lacks, so the sheet is recognised afresh with
    // them; without any, the recognition made on opening stands.
    plan.check = given.empty() ? plan.sheet.recognition.check
                               : schedule->Recognise(plan.sheet, given, line).check;
    if (!plan.check) {
        ADD_FAILURE() << "zembrook-check recognises no check for sheet " << sheetName;
        return {};
    }
    batch::WriterOptions options;
    options.format = batch::Format::Csv;
    StringSink out;
    // With a single plan the output holds this sheet alone.
    schedule->Write({plan}, false, options, out, [](const std::string&) {}, nullptr);
    const auto rows = ParseCsv(out.text);
    Table table;
    if (rows.empty()) return table;
    table.header = rows.front();
    // Title rows above the header are copied first: the header is the row naming the verdict.
    std::size_t first = 0;
    // With a title in row 0 and the header in row 1, `first` becomes 2 and the first unit is
    // rows[2]. The search runs to the end, so the last row with a cell reading exactly "verdict"
    // counts.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (std::find(rows[i].begin(), rows[i].end(), "verdict") != rows[i].end()) {
            table.header = rows[i];
            first = i + 1;
        }
    }
    table.rows.assign(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end());
    return table;
}

std::vector<std::vector<std::string>> SheetTexts(const std::string& path, const std::string& sheetName) {
    batch::ScheduleFile file;
    std::string line;
    std::vector<std::vector<std::string>> rows;
    if (!file.Open(path, std::nullopt, line)) {
        ADD_FAILURE() << line;
        return rows;
    }
    const std::optional<std::size_t> sheet = file.FindSheet(sheetName, line);
    if (!sheet) {
        ADD_FAILURE() << line;
        return rows;
    }
    const std::unique_ptr<table::Source> source = file.Rows(*sheet, line);
    table::Record record;
    // The same record is refilled by each Next, so its fields are copied into strings before the
    // next turn.
    while (source && source->Next(record)) {
        std::vector<std::string> cells;
        for (std::size_t column = 0; column < record.Width(); ++column)
            cells.emplace_back(record.Field(column));
        rows.push_back(cells);
    }
    return rows;
}

void WriteCheckedWorkbook(const std::string& schedulePath, const std::string& target, const std::string& sheetName,
                          const std::vector<batch::Given>& given) {
    std::string line;
    const std::unique_ptr<batch::Schedule> schedule = batch::Schedule::Open(schedulePath, std::nullopt, {}, {}, line);
    ASSERT_TRUE(schedule) << line;
    std::vector<batch::Schedule::Plan> plans;
    // Every sheet gets a plan, even one without a check, whose plan carries the reason in `why`.
    // The values given go to the named sheet only; the others keep the recognition made on
    // opening.
    for (const batch::Schedule::Sheet& sheet : schedule->Sheets()) {
        batch::Schedule::Plan plan;
        plan.sheet = sheet;
        if (sheet.name == sheetName) plan.given = given;
        const batch::Recognition recognition =
            plan.given.empty() ? sheet.recognition : schedule->Recognise(sheet, plan.given, line);
        plan.check = recognition.check;
        plan.why = recognition.Why();
        plans.push_back(plan);
    }
    batch::WriterOptions options;
    options.format = batch::Format::Xlsx;
    options.inputName = schedulePath;
    options.date = sys::Today();
    StringSink out;
    ASSERT_TRUE(schedule->Write(plans, true, options, out, [](const std::string&) {}, nullptr).complete);
    WriteFile(target, out.text);
}

namespace {

enum class Verdict { Comply, Fail, Invalid };

// 不符合 contains 符合, so the negative form is the one searched for. An invalid verdict must match
// exactly, and any other text, even an empty one, counts as Comply.
Verdict VerdictOf(const std::string& text) {
    if (text == batch::kInvalidVerdict) return Verdict::Invalid;
    return text.find("不符合") != std::string::npos ? Verdict::Fail : Verdict::Comply;
}

} // namespace

namespace {

// The column of zembrook-check's table that holds the input a list heads `heading` (the
// dialog's caption): the one so named, else the one whose caption answers to that input.
std::string InputColumn(const Table& table, const batch::Check& check, const std::string& heading) {
    if (std::find(table.header.begin(), table.header.end(), heading) != table.header.end()) return heading;
    for (const batch::CheckInput& input : check.inputs) {
        // Goes from the heading to an input's key, then from the key to the first caption in the
        // table that answers to it, so two different captions of one input still meet.
        if (batch::GivenCaption(check, input.key) != heading) continue;
        for (const std::string& caption : table.header) {
            const auto answer = batch::AnswerOf(check, batch::CaptionOf(caption), {});
            if (answer && answer->key == input.key) return caption;
        }
    }
    // With no match the heading goes back unchanged, and Table::Field then reports the missing
    // column as a test failure.
    return heading;
}

} // namespace

std::vector<std::vector<std::string>> ExpectedUnits(const Table& table, const std::string& keyword,
                                                    const std::vector<std::string>& headers) {
    // The keyword must name a known check: the result is dereferenced for any heading other than
    // 设备 and 结论.
    const batch::Check* check = batch::FindCheck(keyword);
    std::vector<std::vector<std::string>> expected;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        std::vector<std::string> cells;
        for (const std::string& heading : headers) {
            std::string cell;
            if (heading == "设备") {
                cell = table.Field(row, "编号");
            } else if (heading == "结论") {
                cell = table.Field(row, "verdict");
                // Builds texts like 输入无效：超出合理范围 1~15 W/W，请检查单位（性能系数(W/W)）; the brackets are left
                // off when no column is named.
                if (VerdictOf(cell) == Verdict::Invalid) {
                    cell += "：" + table.Field(row, "reason");
                    if (!table.Field(row, "column").empty()) cell += "（" + table.Field(row, "column") + "）";
                }
            } else {
                // Results are tried before inputs. A flag records the match because a result's
                // cell may rightly be empty, which must not send the search on to the inputs.
                bool result = false;
                for (const batch::ResultColumn& column : check->resultColumns) {
                    if (heading == column.heading) {
                        cell = table.Field(row, column.name);
                        result = true;
                    }
                }
                if (!result) cell = table.Field(row, InputColumn(table, *check, heading));
            }
            cells.push_back(cell);
        }
        expected.push_back(cells);
    }
    return expected;
}

// Each unit falls under exactly one verdict, so comply, fail and invalid add up to units.
Counts CountsOf(const Table& table) {
    Counts counts;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        ++counts.units;
        switch (VerdictOf(table.Field(row, "verdict"))) {
        case Verdict::Comply:
            ++counts.comply;
            break;
        case Verdict::Fail:
            ++counts.fail;
            break;
        case Verdict::Invalid:
            ++counts.invalid;
            break;
        }
    }
    return counts;
}

std::vector<std::string> Column(const Grid& rows, std::size_t column) {
    std::vector<std::string> cells;
    // A short row gives an empty text instead of being skipped, so entry i still belongs to row i.
    for (const auto& row : rows)
        cells.push_back(column < row.size() ? row[column] : std::string());
    return cells;
}

std::vector<std::string> Tail(const std::vector<std::string>& row, std::size_t from) {
    // The start is clamped to the row's length: from 1, {a, b, c} gives {b, c}; from 5 it gives
    // nothing instead of an iterator past the end.
    return {row.begin() + static_cast<std::ptrdiff_t>(std::min(from, row.size())), row.end()};
}

std::vector<std::string> CountsRow(const Counts& counts) {
    return {std::to_string(counts.units), std::to_string(counts.comply), std::to_string(counts.fail),
            std::to_string(counts.invalid)};
}

FileDialogs::FileDialogs() {
    // The handler holds `this`, so the object must stay where it is while installed. Requests are
    // recorded before they are answered, so a cancelled one is listed too.
    m_previous = SetFileDialogHandler([this](const FileDialogRequest& request) -> std::optional<CString> {
        requests.push_back(request);
        if (answers.empty()) return std::nullopt;
        // Copied before the erase, which would leave a reference to the front dangling. Answers a,
        // b serve the first two requests in that order, and a third is cancelled.
        const std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
}

FileDialogs::~FileDialogs() {
    SetFileDialogHandler(m_previous);
}

OpenedDocuments::OpenedDocuments() {
    // Returning true tells the caller that the document was opened, so it carries on as after a
    // success.
    m_previous = SetOpenDocumentHandler([this](const CString& path) {
        paths.push_back(path);
        return true;
    });
}

OpenedDocuments::~OpenedDocuments() {
    SetOpenDocumentHandler(m_previous);
}

} // namespace schedule_fixture
