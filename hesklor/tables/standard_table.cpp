/*
 * Looks up built-in tables by title and names their value cells by the headers that apply to them.
 * CellName builds a name from the header cells' positions and spans, and FindValueCell goes the
 * other way by building each value's name until one matches. Returned pointers refer into the
 * tables themselves, so nothing is to be freed.
 */
#include "hesklor/tables/standard_table.h"

#include "hesklor/tables/gb50189_2015_tables.h"
#include "hesklor/tables/gb50189_tables.h"

namespace hesklor {

namespace {

const StandardTable* const kTables[] = {&kTable545, &kTable5326, &kTable5327};
// GB 50189-2015's tables the viewer shows too, by their own titles.
const StandardTable* const kTables2015[] = {&kTable4210, &kTable4214, &kTable4217};

// True when the second range lies wholly inside the first. A header at 2 spanning 3 covers a cell
// at 4 with span 1 (5 <= 5), but not one with span 2 (6 <= 5 fails).
bool Covers(int start, int span, int otherStart, int otherSpan) {
    return start <= otherStart && otherStart + otherSpan <= start + span;
}

} // namespace

// Holds the first list only; FindStandardTable searches both.
std::span<const StandardTable* const> StandardTables() {
    return kTables;
}

const StandardTable* FindStandardTable(std::string_view title) {
    for (const StandardTable* table : kTables) {
        if (title == table->title)
            return table;
    }
    for (const StandardTable* table : kTables2015) {
        if (title == table->title)
            return table;
    }
    return nullptr;
}

// Row headers come first, then column headers, each in the order the table lists them. A cell with
// no headers gets an empty name.
std::string CellName(const StandardTable& table, const TableCell& cell) {
    std::string name;
    auto append = [&name](const char* part) {
        if (!name.empty())
            name += '/';
        name += part;
    };
    // Row headers stand left of the cell, column headers above it; cells are listed row by row.
    for (const TableCell& header : table.cells) {
        if (header.role == CellRole::Header && header.column < cell.column &&
            Covers(header.row, header.rowSpan, cell.row, cell.rowSpan))
            append(header.text);
    }
    for (const TableCell& header : table.cells) {
        if (header.role == CellRole::Header && header.row < cell.row &&
            Covers(header.column, header.columnSpan, cell.column, cell.columnSpan))
            append(header.text);
    }
    return name;
}

std::vector<const TableCell*> ValueCells(const StandardTable& table) {
    std::vector<const TableCell*> values;
    for (const TableCell& cell : table.cells) {
        if (cell.role == CellRole::Value)
            values.push_back(&cell);
    }
    return values;
}

// The name must match exactly, in CellName's order and with its slashes. The first match wins;
// null when there is none.
const TableCell* FindValueCell(const StandardTable& table, std::string_view name) {
    for (const TableCell* cell : ValueCells(table)) {
        if (CellName(table, *cell) == name)
            return cell;
    }
    return nullptr;
}

// Compares text, not numbers: "0.5" does not find "0.50".
std::vector<std::string> CellNamesHolding(const StandardTable& table, std::string_view text) {
    std::vector<std::string> names;
    for (const TableCell* cell : ValueCells(table)) {
        if (cell->text == text)
            names.push_back(CellName(table, *cell));
    }
    return names;
}

} // namespace hesklor
