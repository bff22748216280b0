/*
 * Walks a table line by line from the current cell's edge, looking up the covering cell at each
 * step until it meets a value cell, and keeps no state between calls.
 */
#include "hesklor/view/cell_navigation.h"

#include "hesklor/tables/standard_table.h"

namespace hesklor {

const TableCell* CellAt(const StandardTable& table, int row, int column) {
    for (const TableCell& cell : table.cells) {
        if (cell.row <= row && row < cell.row + cell.rowSpan && cell.column <= column &&
            column < cell.column + cell.columnSpan)
            return &cell;
    }
    return nullptr;
}

CellCursor CursorOn(const TableCell& cell) {
    return {&cell, cell.row, cell.column};
}

CellCursor FirstValueCell(const StandardTable& table) {
    for (const TableCell& cell : table.cells) {
        if (cell.role == CellRole::Value) return CursorOn(cell);
    }
    return {nullptr, 0, 0};
}

CellCursor MoveCursor(const StandardTable& table, CellCursor cursor, Arrow arrow) {
    // cursor.cell must not be null, so the cursor of a table without value cells cannot be moved.
    const TableCell& from = *cursor.cell;
    const bool horizontal = arrow == Arrow::Left || arrow == Arrow::Right;
    const int step = (arrow == Arrow::Right || arrow == Arrow::Down) ? 1 : -1;
    // The first row or column past the edge of the current cell, and the last there is.
    int line = horizontal ? (step > 0 ? from.column + from.columnSpan : from.column - 1)
                          : (step > 0 ? from.row + from.rowSpan : from.row - 1);
    // A cell at row 2 spanning 3 rows starts at 5 going down and at 1 going up; the walk ends at
    // table.rows or -1, the first line outside.
    const int end = step > 0 ? (horizontal ? table.columns : table.rows) : -1;
    for (; line != end; line += step) {
        const TableCell* cell =
            horizontal ? CellAt(table, cursor.row, line) : CellAt(table, line, cursor.column);
        // The travelled row or column is carried over, not reset to the found cell's corner.
        if (cell && cell->role == CellRole::Value)
            return horizontal ? CellCursor{cell, cursor.row, line}
                              : CellCursor{cell, line, cursor.column};
    }
    return cursor;
}

} // namespace hesklor
