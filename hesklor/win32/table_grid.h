// The table as a grid of cell windows. Each cell is a child window of its own, so that the
// system gives every value cell focus, keys and a place for screen readers. Value cells are
// selected by a click or the arrow keys and chosen by a double-click or Enter; headers and
// captions are drawn, never chosen. The grid is one tab stop: its selected cell.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "hesklor/view/cell_navigation.h"

namespace hesklor {
struct StandardTable;
struct TableCell;
} // namespace hesklor

namespace hesklor::win32 {

// The window class of a cell, by which tools find the cells.
inline constexpr wchar_t kCellClass[] = L"HesklorTableCell";

struct GridMetrics {
    std::vector<int> columnWidths; // the text's room, without the lines
    int rowHeight;
    int line; // the width of a grid line
};

class TableGrid {
public:
    using Choose = std::function<void(const TableCell& cell)>;

    // The grid window and its cells inside `parent`, the first value cell selected.
    TableGrid(HWND parent, const StandardTable& table, Choose choose);
    TableGrid(const TableGrid&) = delete;
    TableGrid& operator=(const TableGrid&) = delete;

    HWND Window() const { return m_window; }
    // The font the cells are drawn in (the caller keeps it alive).
    void SetFont(HFONT font);
    // Places the cells by these sizes and makes the grid as large as they need; that size.
    SIZE Arrange(const GridMetrics& metrics);
    // Puts the keyboard focus on the selected cell; false when the table has no value cell.
    bool Focus();

private:
    static LRESULT CALLBACK CellProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCellMessage(HWND window, const TableCell& cell, UINT message, WPARAM wParam,
                          LPARAM lParam);
    void Paint(HWND window, const TableCell& cell, HDC dc) const;
    void Select(CellCursor cursor);
    HWND WindowOf(const TableCell& cell) const;

    const StandardTable& m_table;
    Choose m_choose;
    HWND m_window = nullptr;
    std::vector<HWND> m_cells; // in the order of the table's cells
    CellCursor m_cursor;
    HFONT m_font = nullptr;
};

} // namespace hesklor::win32
