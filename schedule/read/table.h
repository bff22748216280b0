// A schedule as records, read one at a time from a source, and the bytes its results are written
// as, so that a table of any length passes through without being held whole (see sink.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace table {

// What a workbook cell held. A CSV field is always text. A percentage is a number its cell shows
// as a percentage: its text is the number as stored (0.8 for 80%).
enum class Kind : unsigned char { Text, Number, Date, Boolean, Error, Percent };

// A cell of a merged range other than its first, which reads as the first's value: below it
// (the same value for another row) or beside it (one value spanning several columns).
enum class Copy : unsigned char { None, FromAbove, FromLeft };

// One cell of a record: its columns (one, or several for copies across a merged range), its
// text (in the record's buffer, or a view of text held elsewhere), its kind and whether it is a
// merged range's copy.
struct Cell {
    std::uint32_t column; // from 0
    std::uint32_t last;   // the last column it stands for; `column` but for copies across
    std::uint32_t offset; // in the record's buffer, for a cell whose text it holds
    std::uint32_t size;
    Kind kind;
    Copy copy;
    const char* view = nullptr; // the text held elsewhere, for a cell added as a view
};

// One row of a schedule: the cells it has, in column order, their texts in one buffer. A cell a
// row does not have reads as empty, so a row with one cell far to the right costs no more than
// one with a cell in its first column. Sources fill a record again for each row, so that reading
// a long schedule allocates nothing once the first rows have been read.
// A cell may be a view of text the record does not hold (a reader's buffer, a result): it is
// valid as long as that text is, which for a source's records is until its next Next. A copy
// of a record holds all its texts itself.
class Record {
public:
    int line = 0; // where the record starts in its file (a workbook's row number), from 1

    Record() = default;
    Record(const Record& other) { CopyFrom(other); }
    Record& operator=(const Record& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    Record(Record&&) = default;
    Record& operator=(Record&&) = default;

    // Empties the record for the row at `line`; its room stays.
    void Clear(int newLine) {
        line = newLine;
        m_cells.clear();
        m_text.clear();
        m_closed = 0;
        m_bytes = 0;
    }
    // Adds a cell right of those it has.
    void Add(std::size_t column, std::string_view text, Kind kind = Kind::Text,
             Copy copy = Copy::None) {
        Text() += text;
        Close(column, kind, copy);
    }
    // Adds a cell standing for the columns `column` to `last` (copies across a merged range).
    void AddAcross(std::size_t column, std::size_t last, std::string_view text, Kind kind) {
        Add(column, text, kind, Copy::FromLeft);
        m_cells.back().last = static_cast<std::uint32_t>(last);
    }
    // Building a cell's text in place: append it to Text(), then Close it as the next cell.
    std::string& Text() { return m_text; }
    void Close(std::size_t column, Kind kind = Kind::Text, Copy copy = Copy::None) {
        const auto at = static_cast<std::uint32_t>(column);
        const auto size = static_cast<std::uint32_t>(m_text.size() - m_closed);
        m_cells.push_back({at, at, m_closed, size, kind, copy});
        m_closed = static_cast<std::uint32_t>(m_text.size());
        m_bytes += size;
    }
    // Adds a cell right of those it has whose text stays where it is: nothing is copied.
    void AddView(std::size_t column, std::string_view text, Kind kind = Kind::Text) {
        const auto at = static_cast<std::uint32_t>(column);
        const auto size = static_cast<std::uint32_t>(text.size());
        m_cells.push_back({at, at, 0, size, kind, Copy::None, text.data()});
        m_bytes += size;
    }

    std::span<const Cell> Cells() const { return m_cells; }
    std::string_view TextOf(const Cell& cell) const {
        return std::string_view(cell.view ? cell.view : m_text.data() + cell.offset, cell.size);
    }
    // The cell that stands for `column`, if one does.
    const Cell* Find(std::size_t column) const {
        // A CSV row has a cell in every column: the cell at the column's own index.
        if (column < m_cells.size() && m_cells[column].column == column) return &m_cells[column];
        return FindAmong(column);
    }
    // The field at `column`: its cell's text, "" where it has none.
    std::string_view Field(std::size_t column) const {
        const Cell* cell = Find(column);
        return cell ? TextOf(*cell) : std::string_view();
    }
    Kind KindOf(std::size_t column) const {
        const Cell* cell = Find(column);
        return cell ? cell->kind : Kind::Text;
    }
    Copy CopyOf(std::size_t column) const {
        const Cell* cell = Find(column);
        return cell ? cell->copy : Copy::None;
    }
    // One past the last column it has a cell for.
    std::size_t Width() const { return m_cells.empty() ? 0 : m_cells.back().last + 1; }
    // The bytes of text its cells have.
    std::size_t Bytes() const { return m_bytes; }
    // Every field from the first column to the last, "" where it has no cell.
    std::vector<std::string> Fields() const;

private:
    // Find's search of a sparse row.
    const Cell* FindAmong(std::size_t column) const;
    void CopyFrom(const Record& other);

    std::vector<Cell> m_cells;
    std::string m_text;
    std::uint32_t m_closed = 0; // the end of the last cell's text in m_text
    std::size_t m_bytes = 0;
};

// A record of these fields, one cell each.
Record RecordOf(int line, const std::vector<std::string>& fields);

struct ReadError {
    int line;
    std::string message;
};

class Source {
public:
    virtual ~Source() = default;
    // The next record into `record`; false at the end, or where the file cannot be read on (see
    // Error).
    virtual bool Next(Record& record) = 0;
    virtual const std::optional<ReadError>& Error() const = 0;
    // From here on only these columns are read by name (in ascending order): a reader may leave
    // out the copies of merged ranges elsewhere. The cells a row has are given all the same.
    virtual void Focus(std::span<const std::size_t> columns) { (void)columns; }
    // Whether its cells say what they hold (a workbook's); a CSV file's are all text.
    virtual bool Typed() const { return false; }
};

// A file's text as UTF-8, a piece at a time.
class TextSource {
public:
    virtual ~TextSource() = default;
    // Appends the next piece to `text`: false at the end, or where the file cannot be read on.
    virtual bool Read(std::string& text) = 0;
    virtual const std::optional<ReadError>& Error() const = 0;
};

// Where a writer's bytes go. False once writing failed: nothing more is taken.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool Write(std::string_view bytes) = 0;
};

// The most text one row may hold, in a file of either kind: no schedule has rows of a megabyte,
// and a damaged or hostile file must not take the memory.
inline constexpr std::size_t kMaxRecordBytes = 1 << 20;
inline constexpr char kRecordTooLong[] = "一行的文字超过 1 MB，不像设备表";

} // namespace table
