// A worksheet's rows as records, streamed from its XML a piece at a time.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <deque>

#include "schedule/text/escape.h"
#include "schedule/read/xlsx_cells.h"
#include "schedule/read/xlsx_package.h"
#include "schedule/read/xlsx_reader.h"
#include "schedule/read/xml_parser.h"
#include "frame/number.h"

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

class SheetParser : public xml::Parser {
public:
    SheetParser(const Package& package, std::vector<Merge> merges)
        : m_package(package), m_merges(std::move(merges)) {
        std::sort(m_merges.begin(), m_merges.end(),
                  [](const Merge& a, const Merge& b) { return a.top < b.top; });
    }

    std::deque<table::Record> rows; // read and not yet taken
    int LastRow() const { return m_row + 1; }

private:
    void Start(std::string_view name, const char** attributes) override {
        if (name == "row") {
            const int number = IntAttribute(attributes, "r", m_row + 2);
            if (number < 1 || number > kMaxRows) return Stop("行号超出范围");
            m_row = number - 1;
            m_column = -1;
            m_record = table::Record{number, {}, {}, {}};
        } else if (name == "c") {
            int row = m_row;
            const char* ref = Attribute(attributes, "r");
            if (ref && !ReadReference(ref, m_column, row)) return Stop("单元格位置有误");
            if (!ref && ++m_column >= kMaxColumns) return Stop("单元格位置超出范围");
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
            if (m_hasValue) Place(m_column);
        } else if (name == "row") {
            FillMerged();
            rows.push_back(std::move(m_record));
        }
    }

    void Text(std::string_view text) override {
        if (!m_inText) return;
        if (m_value.size() + text.size() > kMaxCellBytes) return Stop("单元格文字太长");
        m_value.append(text);
    }

    // The cell just read, as text and kind, at its column of the record.
    void Place(int column) {
        std::string text;
        table::Kind kind = table::Kind::Text;
        if (m_type == "s") {
            int index = -1;
            std::from_chars(m_value.data(), m_value.data() + m_value.size(), index);
            if (index < 0 || static_cast<std::size_t>(index) >= m_package.sharedStrings.size())
                return Stop("共享字符串序号超出范围");
            text = m_package.sharedStrings[static_cast<std::size_t>(index)];
        } else if (m_type == "inlineStr" || m_type == "str") {
            text = Unescaped(m_value);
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
            const bool date = m_style >= 0 &&
                              static_cast<std::size_t>(m_style) < m_package.dateStyles.size() &&
                              m_package.dateStyles[static_cast<std::size_t>(m_style)];
            text = date ? DateText(*number, m_package.date1904) : NumberText(*number);
            kind = date ? table::Kind::Date : table::Kind::Number;
        } else {
            text = m_value;
        }
        Put(m_record, static_cast<std::size_t>(column), std::move(text), kind, table::Copy::None);
    }

    static void Put(table::Record& record, std::size_t column, std::string text, table::Kind kind,
                    table::Copy copy) {
        if (record.fields.size() <= column) {
            record.fields.resize(column + 1);
            record.kinds.resize(column + 1, table::Kind::Text);
            record.copies.resize(column + 1, table::Copy::None);
        }
        record.fields[column] = std::move(text);
        record.kinds[column] = kind;
        record.copies[column] = copy;
    }

    // Every cell of a merged range reads as its first cell.
    void FillMerged() {
        m_active.erase(std::remove_if(m_active.begin(), m_active.end(),
                                      [&](const Merge* merge) { return merge->bottom < m_row; }),
                       m_active.end());
        for (; m_nextMerge < m_merges.size() && m_merges[m_nextMerge].top <= m_row; ++m_nextMerge) {
            Merge& merge = m_merges[m_nextMerge];
            if (merge.bottom < m_row) continue;
            const auto first = static_cast<std::size_t>(merge.left);
            if (merge.top == m_row && first < m_record.fields.size()) {
                merge.value = m_record.fields[first];
                merge.kind = m_record.KindOf(first);
            }
            m_active.push_back(&merge);
        }
        for (const Merge* merge : m_active) {
            if (merge->value.empty()) continue;
            for (int column = merge->left; column <= merge->right; ++column) {
                if (column == merge->left && m_row == merge->top) continue;
                Put(m_record, static_cast<std::size_t>(column), merge->value, merge->kind,
                    column == merge->left ? table::Copy::FromAbove : table::Copy::FromLeft);
            }
        }
    }

    const Package& m_package;
    std::vector<Merge> m_merges; // by their first row
    std::size_t m_nextMerge = 0;
    std::vector<Merge*> m_active; // those that take in the current row
    table::Record m_record{0, {}, {}, {}};
    int m_row = -1;
    int m_column = -1;
    std::string m_type;
    int m_style = 0;
    std::string m_value;
    bool m_hasValue = false;
    bool m_inText = false;
    bool m_inInline = false;
    int m_phonetic = 0;
};

class SheetSource : public table::Source {
public:
    SheetSource(std::unique_ptr<zip::Archive> archive, Package package, std::vector<Merge> merges,
                std::string part)
        : m_archive(std::move(archive)), m_package(std::move(package)),
          m_parser(m_package, std::move(merges)), m_part(std::move(part)), m_buffer(64 * 1024, '\0') {}

    std::optional<table::Record> Next() override {
        while (m_parser.rows.empty() && !m_ended && !m_error) {
            std::string reason;
            const std::ptrdiff_t read = m_archive->ReadEntry(m_buffer.data(), m_buffer.size(), reason);
            m_ended = read <= 0;
            if (read < 0) {
                m_error = table::ReadError{m_parser.LastRow(), reason};
            } else if (!m_parser.Feed(std::string_view(m_buffer.data(), static_cast<std::size_t>(read)),
                                      m_ended)) {
                m_error = table::ReadError{m_parser.LastRow(), std::string(zip::kDamaged) + "（" +
                                                                   m_part + " " + m_parser.Error() + "）"};
            }
        }
        if (m_parser.rows.empty() || m_error) return std::nullopt;
        table::Record record = std::move(m_parser.rows.front());
        m_parser.rows.pop_front();
        return record;
    }
    const std::optional<table::ReadError>& Error() const override { return m_error; }

private:
    std::unique_ptr<zip::Archive> m_archive;
    Package m_package;
    SheetParser m_parser;
    std::string m_part;
    std::string m_buffer;
    bool m_ended = false;
    std::optional<table::ReadError> m_error;
};

// Whether the text of the package entry `part` has `word` anywhere in it.
bool Mentions(zip::Archive& archive, const std::string& part, std::string_view word,
              bool& mentioned, std::string& reason) {
    if (!archive.OpenEntry(part, reason)) return false;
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

std::string SheetNames(const Package& package) {
    std::string names;
    for (const SheetEntry& sheet : package.sheets)
        names += (names.empty() ? "" : "、") + batch::ShowText(sheet.name);
    return names;
}

} // namespace

std::unique_ptr<table::Source> OpenSheet(sys::InputFile& file, const std::string& sheet,
                                         std::string& reason) {
    auto archive = std::make_unique<zip::Archive>();
    Package package;
    if (!archive->Open(file, reason) || !ReadPackage(*archive, package, reason)) return nullptr;

    const auto chosen = std::find_if(package.sheets.begin(), package.sheets.end(),
                                     [&](const SheetEntry& entry) {
                                         return sheet.empty() ? entry.isWorksheet : entry.name == sheet;
                                     });
    if (chosen == package.sheets.end()) {
        reason = sheet.empty() ? "工作簿里没有工作表"
                               : "没有名为“" + batch::ShowText(sheet) + "”的工作表（有：" +
                                     SheetNames(package) + "）";
        return nullptr;
    }
    if (!chosen->isWorksheet) {
        reason = "“" + batch::ShowText(sheet) + "”是图表，不是工作表";
        return nullptr;
    }
    const std::string part = chosen->part;
    // Parsing the whole sheet for its merged ranges doubles the work: only where it has some.
    MergesParser merges;
    bool mentioned = false;
    if (!Mentions(*archive, part, "mergeCell", mentioned, reason)) return nullptr;
    if (mentioned && !StreamPart(*archive, part, merges, reason)) return nullptr;
    if (!archive->OpenEntry(part, reason)) return nullptr;
    return std::make_unique<SheetSource>(std::move(archive), std::move(package),
                                         std::move(merges.merges), part);
}

} // namespace xlsx
