/*
 * Holds the parts of Record that work on several cells at once: lookup in sparse rows, deep
 * copying and expansion to plain fields.
 */
#include "schedule/read/table.h"

#include <algorithm>

namespace table {

// Needs cells in ascending column order. With cells at 0, 3 to 5 and 9, column 4 finds the cell at
// 3, while 7 lies past its last column and gives null.
const Cell* Record::FindAmong(std::size_t column) const {
    const auto after = std::upper_bound(
        m_cells.begin(), m_cells.end(), column,
        [](std::size_t wanted, const Cell& cell) { return wanted < cell.column; });
    if (after == m_cells.begin()) return nullptr;
    const Cell& cell = *(after - 1);
    return column <= cell.last ? &cell : nullptr;
}

void Record::CopyFrom(const Record& other) {
    line = other.line;
    m_cells = other.m_cells;
    m_text.clear();
    // The text is fetched through the old offset or view before either is replaced.
    for (Cell& cell : m_cells) {
        const std::string_view text = other.TextOf(cell);
        cell.offset = static_cast<std::uint32_t>(m_text.size());
        cell.view = nullptr;
        m_text += text;
    }
    m_closed = static_cast<std::uint32_t>(m_text.size());
    m_bytes = other.m_bytes;
}

std::vector<std::string> Record::Fields() const {
    std::vector<std::string> fields(Width());
    for (const Cell& cell : m_cells) {
        for (std::size_t column = cell.column; column <= cell.last; ++column)
            fields[column] = TextOf(cell);
    }
    return fields;
}

Record RecordOf(int line, const std::vector<std::string>& fields) {
    Record record;
    record.Clear(line);
    for (std::size_t i = 0; i < fields.size(); ++i)
        record.Add(i, fields[i]);
    return record;
}

} // namespace table
