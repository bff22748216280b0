// A worksheet's rows as records, streamed from its XML one row at a time: the parse pauses at the
// end of each row, so no more than one is held however many a piece of the XML holds.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "frame/number.h"
#include "schedule/read/xlsx_cells.h"
#include "schedule/read/xlsx_package.h"
#include "schedule/read/xlsx_reader.h"
#include "schedule/read/xml_parser.h"
#include "schedule/text/escape.h"

namespace xlsx {

namespace {

struct Merge {
    int top, left, bottom, right; // from 0
    std::string value;            // the first cell's, once its row is read
    table::Kind kind = table::Kind::Text;
};

// "B12" as column 1, row 11; false where it is no cell of a sheet.
bool ReadReference(std::string_view text, int& column, int& row) {
    std::size_t i = 0;
    long long letters = 0;
    for (; i < text.size() && i < 4 && std::isalpha(static_cast<unsigned char>(text[i])); ++i)
        letters = letters * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), number);
    if (i == 0 || error != std::errc() || end != text.data() + text.size() || letters > kMaxColumns ||
        number < 1 || number > kMaxRows)
        return false;
    column = static_cast<int>(letters - 1);
    row = number - 1;
    return true;
}

// The merged ranges of a sheet: its <mergeCells> come after the rows, so they are read first.
class MergesParser : public xml::Parser {
public:
    std::vector<Merge> merges;

private:
    void Start(std::string_view name, const char** attributes) override {
        if (name != "mergeCell") return;
        const char* ref = Attribute(attributes, "ref");
        const std::string_view range = ref ? ref : "";
        const std::size_t colon = range.find(':');
        Merge merge{};
        if (colon == std::string_view::npos ||
            !ReadReference(range.substr(0, colon), merge.left, merge.top) ||
            !ReadReference(range.substr(colon + 1), merge.right, merge.bottom))
            return;
        if (merges.size() == kMaxMergedRanges) return Stop("合并单元格太多");
        if (merge.left > merge.right) std::swap(merge.left, merge.right);
        if (merge.top > merge.bottom) std::swap(merge.top, merge.bottom);
        merges.push_back(merge);
    }
    void End(std::string_view) override {}
    void Text(std::string_view) override {}
};

// The merged ranges that reach the row being read, by their first column. A range is never
// copied cell by cell: a copy beside its first cell stands for all the columns it spans, and
// once the reader knows which columns are read, only those get a copy.
class Merges {
public:
    explicit Merges(std::vector<Merge> merges) : m_merges(std::move(merges)) {
        std::sort(m_merges.begin(), m_merges.end(),
                  [](const Merge& a, const Merge& b) { return a.top < b.top; });
    }

    // The ranges that begin by `row`; those that begin there take their value from `cells`.
    void Reach(int row, const table::Record& cells) {
        for (; m_next < m_merges.size() && m_merges[m_next].top <= row; ++m_next) {
            Merge& merge = m_merges[m_next];
            if (merge.bottom < row) continue;
            if (merge.top == row) {
                if (const table::Cell* first = cells.Find(static_cast<std::size_t>(merge.left));
                    first && first->column == static_cast<std::uint32_t>(merge.left)) {
                    merge.value = cells.TextOf(*first);
                    merge.kind = first->kind;
                }
            }
            m_active[merge.left] = &merge; // a range that ended above gives way
        }
    }

    // The range that covers `column` of `row` with a copy (any cell but its first), if any.
    const Merge* Covering(int row, int column) const {
        auto after = m_active.upper_bound(column);
        if (after == m_active.begin()) return nullptr;
        const Merge* merge = std::prev(after)->second;
        const bool covers = column <= merge->right && row >= merge->top && row <= merge->bottom &&
                            !(row == merge->top && column == merge->left);
        return covers && !merge->value.empty() ? merge : nullptr;
    }

    // The copies of `row` into `copies`: at `focus` only where given, else every range's.
    void Copies(int row, const std::vector<std::size_t>* focus, table::Record& copies) {
        copies.Clear(row + 1);
        if (focus) {
            for (const std::size_t column : *focus) {
                if (const Merge* merge = Covering(row, static_cast<int>(column)))
                    copies.Add(column, merge->value, merge->kind,
                               static_cast<int>(column) == merge->left ? table::Copy::FromAbove
                                                                       : table::Copy::FromLeft);
            }
            return;
        }
        for (auto it = m_active.begin(); it != m_active.end();) {
            const Merge& merge = *it->second;
            if (merge.bottom < row) {
                it = m_active.erase(it);
                continue;
            }
            ++it;
            if (merge.value.empty() || merge.top > row) continue;
            const auto left = static_cast<std::size_t>(merge.left);
            // Ranges that overlap (a damaged sheet) give the first its columns.
            if (copies.Width() > left) continue;
            if (row > merge.top) copies.Add(left, merge.value, merge.kind, table::Copy::FromAbove);
            if (merge.right > merge.left)
                copies.AddAcross(left + 1, static_cast<std::size_t>(merge.right), merge.value,
                                 merge.kind);
        }
    }

private:
    std::vector<Merge> m_merges; // by their first row
    std::size_t m_next = 0;
    std::map<int, Merge*> m_active;
};

class SheetParser : public xml::Parser {
public:
    SheetParser(const Package& package, std::vector<Merge> merges)
        : m_package(package), m_merges(std::move(merges)) {}

    // The row read last, once the parse paused after it.
    bool RowReady() const { return m_ready; }
    void TakeRow(table::Record& into) {
        std::swap(into, m_record);
        m_ready = false;
    }
    int LastRow() const { return m_row + 1; }
    // Why the parse stopped, where the row is at fault rather than the XML.
    const std::string& RowProblem() const { return m_rowProblem; }
    void Focus(std::span<const std::size_t> columns) {
        m_focus.assign(columns.begin(), columns.end());
        m_focused = true;
    }

private:
    void Start(std::string_view name, const char** attributes) override {
        if (name == "row") {
            const int number = IntAttribute(attributes, "r", m_row + 2);
            if (number < 1 || number > kMaxRows) return Stop("行号超出范围");
            m_row = number - 1;
            m_column = -1;
            m_inRow = true;
            m_cells.Clear(number);
        } else if (name == "c") {
            int row = m_row;
            const int before = m_column;
            const char* ref = Attribute(attributes, "r");
            if (ref && !ReadReference(ref, m_column, row)) return Stop("单元格位置有误");
            if (!ref && ++m_column >= kMaxColumns) return Stop("单元格位置超出范围");
            // Excel writes a row's cells left to right, each once.
            if (m_column <= before) return Stop("单元格位置有误（同一行的列应从左到右）");
            const char* type = Attribute(attributes, "t");
            m_type = type ? type : "n";
            m_style = IntAttribute(attributes, "s", 0);
            m_value.clear();
            m_hasValue = false;
        } else if (name == "v" || (name == "t" && m_inInline && m_phonetic == 0)) {
            m_inText = true;
            m_hasValue = true;
        } else if (name == "is") {
            m_inInline = true;
        } else if (name == "rPh") {
            ++m_phonetic;
        }
    }

    void End(std::string_view name) override {
        if (name == "v" || name == "t") {
            m_inText = false;
        } else if (name == "is") {
            m_inInline = false;
        } else if (name == "rPh") {
            --m_phonetic;
        } else if (name == "c") {
            if (m_hasValue && m_inRow) Place(m_column);
        } else if (name == "row" && m_inRow) {
            m_inRow = false;
            FinishRow();
        }
    }

    void Text(std::string_view text) override {
        if (!m_inText) return;
        if (m_value.size() + text.size() > kMaxCellBytes) return RowFails(kCellTooLong);
        m_value.append(text);
    }

    // The cell just read, as text and kind, at its column.
    void Place(int column) {
        std::string_view text;
        table::Kind kind = table::Kind::Text;
        if (m_type == "s") {
            int index = -1;
            std::from_chars(m_value.data(), m_value.data() + m_value.size(), index);
            if (index < 0 || static_cast<std::size_t>(index) >= m_package.sharedStrings.Size())
                return Stop("共享字符串序号超出范围");
            text = m_package.sharedStrings[static_cast<std::size_t>(index)];
        } else if (m_type == "inlineStr" || m_type == "str") {
            text = m_text = Unescaped(m_value);
            if (CellCharacters(text) > kMaxCellCharacters) return RowFails(kCellTooLong);
        } else if (m_type == "b") {
            text = m_value == "1" || m_value == "true" ? "TRUE" : "FALSE";
            kind = table::Kind::Boolean;
        } else if (m_type == "e") {
            text = m_value;
            kind = table::Kind::Error;
        } else if (m_type == "d") {
            text = m_value;
            kind = table::Kind::Date;
        } else if (const auto number = ReadWholeNumber(m_value)) {
            const NumberStyle style =
                m_style >= 0 && static_cast<std::size_t>(m_style) < m_package.styles.size()
                    ? m_package.styles[static_cast<std::size_t>(m_style)]
                    : NumberStyle::Plain;
            m_text = style == NumberStyle::Date ? DateText(*number, m_package.date1904)
                                                : NumberText(*number);
            text = m_text;
            kind = style == NumberStyle::Date      ? table::Kind::Date
                   : style == NumberStyle::Percent ? table::Kind::Percent
                                                   : table::Kind::Number;
        } else {
            text = m_value;
        }
        if (m_cells.Bytes() + text.size() > table::kMaxRecordBytes) return RowTooLong();
        m_cells.Add(static_cast<std::size_t>(column), text, kind);
    }

    // The row's own cells and its copies of merged ranges, left to right; a cell a range
    // covers reads as the range's first, as Excel shows it.
    void FinishRow() {
        m_merges.Reach(m_row, m_cells);
        m_merges.Copies(m_row, m_focused ? &m_focus : nullptr, m_copies);
        m_record.Clear(m_row + 1);
        const auto cells = m_cells.Cells();
        const auto copies = m_copies.Cells();
        std::size_t i = 0;
        std::size_t k = 0;
        while (i < cells.size() || k < copies.size()) {
            const bool copy = i == cells.size() || (k < copies.size() && copies[k].column <= cells[i].column);
            const table::Cell& cell = copy ? copies[k++] : cells[i++];
            if (!copy && m_merges.Covering(m_row, static_cast<int>(cell.column))) continue;
            if (m_record.Width() > cell.column) continue;
            const std::string_view text = copy ? m_copies.TextOf(cell) : m_cells.TextOf(cell);
            if (m_record.Bytes() + text.size() > table::kMaxRecordBytes) return RowTooLong();
            if (cell.last > cell.column)
                m_record.AddAcross(cell.column, cell.last, text, cell.kind);
            else
                m_record.Add(cell.column, text, cell.kind, cell.copy);
        }
        // Shared strings and merged ranges are read once but stand in many cells: the sheet
        // has a budget, whatever its file's size.
        m_delivered += m_record.Bytes();
        if (m_delivered > kMaxSheetTextBytes) return RowFails(kSheetTooLarge);
        m_ready = true;
        Pause();
    }

    void RowTooLong() { RowFails(table::kRecordTooLong); }

    void RowFails(const char* problem) {
        m_rowProblem = problem;
        Stop(m_rowProblem);
    }

    const Package& m_package;
    Merges m_merges;
    std::vector<std::size_t> m_focus;
    bool m_focused = false;
    table::Record m_cells;  // the row's own cells
    table::Record m_copies; // its copies of merged ranges
    table::Record m_record; // both, the row as read
    std::size_t m_delivered = 0; // the text of the rows given so far
    bool m_ready = false;
    std::string m_rowProblem;
    int m_row = -1;
    int m_column = -1;
    bool m_inRow = false;
    std::string m_type;
    int m_style = 0;
    std::string m_value;
    std::string m_text; // a cell's text where it is not its value as stored
    bool m_hasValue = false;
    bool m_inText = false;
    bool m_inInline = false;
    int m_phonetic = 0;
};

bool OpenSheetEntry(zip::Archive& archive, const SheetEntry& entry, std::string& reason) {
    return entry.place ? archive.OpenEntry(entry.part, *entry.place, reason) : archive.OpenEntry(entry.part, reason);
}

class SheetSource : public table::Source {
public:
    SheetSource(std::unique_ptr<zip::Archive> archive, std::shared_ptr<const Package> package,
                std::vector<Merge> merges, std::string part)
        : m_archive(std::move(archive)), m_package(std::move(package)),
          m_parser(*m_package, std::move(merges)), m_part(std::move(part)),
          m_buffer(64 * 1024, '\0') {}

    bool Next(table::Record& record) override {
        while (!m_error) {
            if (m_parser.Paused()) {
                if (!m_parser.Resume()) Fail();
            } else if (m_ended) {
                break;
            } else {
                std::string reason;
                const std::ptrdiff_t read = m_archive->ReadEntry(m_buffer.data(), m_buffer.size(), reason);
                m_ended = read <= 0;
                if (read < 0)
                    m_error = table::ReadError{m_parser.LastRow(), reason};
                else if (!m_parser.Feed(std::string_view(m_buffer.data(), static_cast<std::size_t>(read)),
                                        m_ended))
                    Fail();
            }
            if (m_parser.RowReady()) {
                m_parser.TakeRow(record);
                return true;
            }
        }
        return false;
    }
    const std::optional<table::ReadError>& Error() const override { return m_error; }
    void Focus(std::span<const std::size_t> columns) override { m_parser.Focus(columns); }
    bool Typed() const override { return true; }

private:
    void Fail() {
        if (!m_parser.RowProblem().empty())
            m_error = table::ReadError{m_parser.LastRow(), m_parser.RowProblem()};
        else
            m_error = table::ReadError{m_parser.LastRow(), std::string(zip::kDamaged) + "（" + m_part +
                                                               " " + m_parser.Error() + "）"};
    }

    std::unique_ptr<zip::Archive> m_archive;
    std::shared_ptr<const Package> m_package; // where the parser finds it while the source moves
    SheetParser m_parser;
    std::string m_part;
    std::string m_buffer; // the piece being parsed: the parser reads it until it is done
    bool m_ended = false;
    std::optional<table::ReadError> m_error;
};

// Whether the text of the package entry has `word` anywhere in it.
bool Mentions(zip::Archive& archive, const SheetEntry& entry, std::string_view word,
              bool& mentioned, std::string& reason) {
    if (!OpenSheetEntry(archive, entry, reason)) return false;
    std::string buffer(64 * 1024, '\0');
    std::string tail; // the end of the last piece, where the word may begin
    for (;;) {
        const std::ptrdiff_t read = archive.ReadEntry(buffer.data(), buffer.size(), reason);
        if (read < 0) return false;
        if (read == 0) return true;
        tail.append(buffer.data(), static_cast<std::size_t>(read));
        if (tail.find(word) != std::string::npos) {
            mentioned = true;
            archive.CloseEntry();
            return true;
        }
        tail.erase(0, tail.size() - std::min(tail.size(), word.size() - 1));
    }
}

// The rows of the worksheet `entry` of the package.
std::unique_ptr<table::Source> SheetRows(sys::InputFile& file, std::shared_ptr<const Package> package,
                                         const SheetEntry& entry, std::string& reason) {
    auto archive = std::make_unique<zip::Archive>();
    if (!archive->Open(file, reason)) return nullptr;
    // Parsing the whole sheet for its merged ranges doubles the work: only where it has some.
    MergesParser merges;
    bool mentioned = false;
    if (!Mentions(*archive, entry, "mergeCell", mentioned, reason)) return nullptr;
    const zip::EntryPlace* place = entry.place ? &*entry.place : nullptr;
    if (mentioned && !StreamPart(*archive, entry.part, merges, reason, UINT64_MAX, {}, place)) return nullptr;
    if (!OpenSheetEntry(*archive, entry, reason)) return nullptr;
    return std::make_unique<SheetSource>(std::move(archive), std::move(package),
                                         std::move(merges.merges), entry.part);
}

} // namespace

std::unique_ptr<Workbook> Workbook::Open(sys::InputFile& file, std::string& reason,
                                         const std::function<bool()>& stop) {
    zip::Archive archive;
    auto package = std::make_shared<Package>();
    if (!archive.Open(file, reason) || !ReadPackage(archive, *package, reason, stop)) return nullptr;
    std::unique_ptr<Workbook> workbook(new Workbook);
    workbook->m_file = &file;
    for (const SheetEntry& entry : package->sheets)
        workbook->m_sheets.push_back({entry.name, entry.isWorksheet, entry.hidden});
    workbook->m_package = std::move(package);
    return workbook;
}

Workbook::~Workbook() = default;

std::unique_ptr<table::Source> Workbook::Rows(std::size_t index, std::string& reason) const {
    const SheetEntry& entry = m_package->sheets.at(index);
    if (!entry.isWorksheet) {
        reason = "“" + batch::ShowText(entry.name) + "”是图表，不是工作表";
        return nullptr;
    }
    return SheetRows(*m_file, m_package, entry, reason);
}

std::unique_ptr<table::Source> OpenSheet(sys::InputFile& file, const std::string& sheet,
                                         std::string& reason) {
    const std::unique_ptr<Workbook> workbook = Workbook::Open(file, reason);
    if (!workbook) return nullptr;
    const auto& sheets = workbook->Sheets();
    const auto chosen = std::find_if(sheets.begin(), sheets.end(), [&](const Workbook::Sheet& entry) {
        return sheet.empty() ? entry.isWorksheet : entry.name == sheet;
    });
    if (chosen == sheets.end()) {
        reason = sheet.empty() ? "工作簿里没有工作表"
                               : "没有名为“" + batch::ShowText(sheet) + "”的工作表（有：" +
                                     SheetNames(*workbook) + "）";
        return nullptr;
    }
    return workbook->Rows(static_cast<std::size_t>(chosen - sheets.begin()), reason);
}

std::size_t CellCharacters(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1; // a character past U+FFFF is two
    }
    return units;
}

std::string SheetNames(const Workbook& workbook) {
    std::string names;
    for (const Workbook::Sheet& sheet : workbook.Sheets())
        names += (names.empty() ? "" : "、") + batch::ShowText(sheet.name);
    return names;
}

} // namespace xlsx
