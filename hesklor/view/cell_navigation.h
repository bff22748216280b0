// Moving between the value cells of a table with the arrow keys. A merged cell is one stop; the
// cursor remembers the row and column it travels along, so that leaving a merged cell the way
// one came returns to where one was.
#pragma once

namespace hesklor {

struct StandardTable;
struct TableCell;

struct CellCursor {
    const TableCell* cell; // the selected value cell
    int row;               // the row and column travelled along, inside `cell`
    int column;
};

enum class Arrow { Left, Right, Up, Down };

// The cell covering this row and column, or nullptr.
const TableCell* CellAt(const StandardTable& table, int row, int column);

// The cursor on `cell`, at its top-left corner.
CellCursor CursorOn(const TableCell& cell);

// The first value cell in reading order; its cell is nullptr when the table has none.
CellCursor FirstValueCell(const StandardTable& table);

// The nearest value cell in the arrow's direction along the cursor's row or column, passing
// over headers and captions; the cursor unchanged at the edge of the values.
CellCursor MoveCursor(const StandardTable& table, CellCursor cursor, Arrow arrow);

} // namespace hesklor
