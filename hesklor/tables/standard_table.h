// The standard's tables as data, laid out as they are printed. No toolkit here, so the batch
// checker and the tests read the same tables the viewer shows.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hesklor {

enum class CellRole {
    Caption, // corner and unit captions: shown, never part of a cell's name
    Header,  // row and column headers: they name the value cells they cover
    Value,   // the cells a user can choose
};

struct TableCell {
    int row;
    int column;
    int rowSpan;
    int columnSpan;
    CellRole role;
    const char* text;
};

struct StandardTable {
    const char* title;
    int rows;
    int columns;
    std::span<const TableCell> cells;
    std::span<const char* const> notes;
};

// The tables of GB 50189-2005 that the checks use.
std::span<const StandardTable* const> StandardTables();
// The table with exactly this title, of either edition (gb50189_2015_tables.h), or nullptr.
const StandardTable* FindStandardTable(std::string_view title);

// A value cell's name: the headers covering its rows (left to right), then those covering its
// columns (top to bottom), joined with "/", e.g. "两管制定风量系统/办公建筑/粗效过滤".
std::string CellName(const StandardTable& table, const TableCell& cell);
// The value cell with this name, or nullptr.
const TableCell* FindValueCell(const StandardTable& table, std::string_view name);
// The names of the value cells that read `text` (the viewer hands back only a cell's text).
std::vector<std::string> CellNamesHolding(const StandardTable& table, std::string_view text);
std::vector<const TableCell*> ValueCells(const StandardTable& table);

} // namespace hesklor
