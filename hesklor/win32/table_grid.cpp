/*
 * Shows a table as one child window per cell inside a grid window, and turns mouse, keyboard and
 * screen reader requests into selection or choice. Cell i of the table, window i of m_cells and
 * control id kFirstCellId + i always belong together, and lookups in both directions rest on that
 * order. CellProc finds the grid and the cell for a message and hands both to OnCellMessage. Every
 * change of selection goes through Select, which keeps cursor, tab stop and focus together. The
 * windows are created without a size, so Arrange must run before anything shows.
 */
#include "hesklor/win32/table_grid.h"

#include <objbase.h>

#include <cstddef>
#include <utility>

#include "hesklor/tables/standard_table.h"
#include "hesklor/win32/cell_accessible.h"
#include "hesklor/win32/module.h"
#include "platform/win32/utf16.h"

namespace hesklor::win32 {

namespace {

using platform::win32::ToUtf16;
using platform::win32::WindowText;

constexpr wchar_t kGridClass[] = L"HesklorTableGrid";
// Cell windows are numbered in the order of the table's cells from here on.
constexpr int kFirstCellId = 1000;
// Where a cell window keeps its accessible object, made when a screen reader first asks.
constexpr wchar_t kAccessibleProp[] = L"HesklorCellAccessible";

void RegisterClasses(WNDPROC cellProc) {
    // The static initializer registers both classes once, on the first call, so only the first
    // cellProc passed is ever used.
    static const bool registered = [cellProc] {
        WNDCLASSEXW grid{};
        grid.cbSize = sizeof(grid);
        grid.lpfnWndProc = ::DefWindowProcW;
        grid.hInstance = ThisModule();
        grid.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // The grid's lines are its background, showing between the cells.
        grid.hbrBackground = ::GetSysColorBrush(COLOR_BTNSHADOW);
        grid.lpszClassName = kGridClass;
        ::RegisterClassExW(&grid);
        WNDCLASSEXW cell = grid;
        // Without this style Windows sends no WM_LBUTTONDBLCLK, and a double-click could not
        // choose a value.
        cell.style = CS_DBLCLKS;
        cell.lpfnWndProc = cellProc;
        cell.hbrBackground = nullptr; // each cell paints all of itself
        cell.lpszClassName = kCellClass;
        ::RegisterClassExW(&cell);
        return true;
    }();
    (void)registered;
}

// A header names the value cells right of it (a row header) or below it (a column header).
LONG HeaderRole(const StandardTable& table, const TableCell& header) {
    for (const TableCell* value : ValueCells(table)) {
        // A value counts only when its rows lie wholly within the header's: a header at row 2
        // spanning 3 rows takes values that end at row 5 or before. A corner caption with no such
        // value to its right falls through to column header.
        if (value->column > header.column && header.row <= value->row &&
            value->row + value->rowSpan <= header.row + header.rowSpan)
            return ROLE_SYSTEM_ROWHEADER;
    }
    return ROLE_SYSTEM_COLUMNHEADER;
}

// Headers and captions get no description and cannot be chosen; a value is described by its full
// name, built from its headers.
CellFacts FactsOf(const StandardTable& table, const TableCell& cell) {
    if (cell.role != CellRole::Value)
        return {ToUtf16(cell.text), {}, HeaderRole(table, cell), false};
    return {ToUtf16(cell.text), ToUtf16(CellName(table, cell)), ROLE_SYSTEM_CELL, true};
}

// Only the tab stop bit changes; the other style bits are written back as read.
void SetTabStop(HWND window, bool on) {
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
    ::SetWindowLongPtrW(window, GWL_STYLE,
                        on ? (style | WS_TABSTOP) : (style & ~LONG_PTR(WS_TABSTOP)));
}

} // namespace

// The cursor points into the table's cells, so those must outlive the grid. For a table without
// values the cursor's cell is null, and no window gets the tab stop.
TableGrid::TableGrid(HWND parent, const StandardTable& table, Choose choose)
    : m_table(table), m_choose(std::move(choose)), m_cursor(FirstValueCell(table)) {
    RegisterClasses(CellProc);
    // A control parent: the dialog's keyboard handling reaches into it for the tab stop.
    m_window = ::CreateWindowExW(WS_EX_CONTROLPARENT, kGridClass, ToUtf16(table.title).c_str(),
                                 WS_CHILD | WS_VISIBLE | WS_GROUP | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                 parent, nullptr, ThisModule(), nullptr);
    int id = kFirstCellId;
    for (const TableCell& cell : table.cells) {
        const DWORD tabStop = &cell == m_cursor.cell ? WS_TABSTOP : 0;
        // The grid itself travels as the creation parameter, for CellProc to pick up. Messages
        // already arrive during this call, before the window is in m_cells, so handling them must
        // not depend on WindowOf.
        m_cells.push_back(::CreateWindowExW(
            0, kCellClass, ToUtf16(cell.text).c_str(), WS_CHILD | WS_VISIBLE | tabStop, 0, 0, 0, 0,
            m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), ThisModule(), this));
    }
}

void TableGrid::SetFont(HFONT font) {
    // Only the handle is kept, so the font must exist for as long as cells are painted.
    m_font = font;
    ::InvalidateRect(m_window, nullptr, TRUE);
}

SIZE TableGrid::Arrange(const GridMetrics& metrics) {
    // Each cell's edges, the grid lines between them.
    std::vector<int> left{metrics.line}, top{metrics.line};
    // With lines of 1 and widths of 30 and 40, left becomes 1, 32, 73. There must be a width for
    // every table column, since a cell ending at the last one reads the final entry.
    for (const int width : metrics.columnWidths)
        left.push_back(left.back() + width + metrics.line);
    for (int row = 0; row < m_table.rows; ++row)
        top.push_back(top.back() + metrics.rowHeight + metrics.line);
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const TableCell& cell = m_table.cells[i];
        const int cellLeft = left[static_cast<std::size_t>(cell.column)];
        const int cellTop = top[static_cast<std::size_t>(cell.row)];
        // The next column's edge less one line: a cell over both columns of that example runs from
        // 1 to 72 and covers the line between them.
        const int right =
            left[static_cast<std::size_t>(cell.column + cell.columnSpan)] - metrics.line;
        const int bottom = top[static_cast<std::size_t>(cell.row + cell.rowSpan)] - metrics.line;
        ::MoveWindow(m_cells[i], cellLeft, cellTop, right - cellLeft, bottom - cellTop, TRUE);
    }
    // The last edges already include the closing line, so they are the grid's full size.
    const SIZE size{left.back(), top.back()};
    ::SetWindowPos(m_window, nullptr, 0, 0, size.cx, size.cy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

bool TableGrid::Focus() {
    // False means that there is no value cell to focus, and the focus stays where it was.
    if (!m_cursor.cell) return false;
    ::SetFocus(WindowOf(*m_cursor.cell));
    return true;
}

void TableGrid::Select(CellCursor cursor) {
    // Both cells must be non-null. That holds for calls from value cells, since a table with one
    // gives the cursor a cell from the start.
    HWND before = WindowOf(*m_cursor.cell);
    HWND after = WindowOf(*cursor.cell);
    // The cursor is set before the event and the focus change below, so that painting and screen
    // readers asking in response already see the new selection.
    m_cursor = cursor;
    // At the edge of the values, or on a click on the selected cell, the window stays the same and
    // no selection event is sent.
    if (before != after) {
        // The tab stop moves along, so one cell holds it and Tab enters the grid at the selected
        // value.
        SetTabStop(before, false);
        SetTabStop(after, true);
        ::InvalidateRect(before, nullptr, FALSE);
        ::InvalidateRect(after, nullptr, FALSE);
        ::NotifyWinEvent(EVENT_OBJECT_SELECTION, after, OBJID_CLIENT, CHILDID_SELF);
    }
    // The focus follows the selection; the system tells screen readers where it went.
    ::SetFocus(after);
}

// The index comes from the cell's address, so the reference must be to an element of the table's
// own array; a copy of a cell would give a meaningless index.
HWND TableGrid::WindowOf(const TableCell& cell) const {
    return m_cells[static_cast<std::size_t>(&cell - m_table.cells.data())];
}

LRESULT CALLBACK TableGrid::CellProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The grid pointer is stored at the first chance. Messages sent even earlier, such as
    // WM_GETMINMAXINFO, find it null and get the default handling below.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* grid = reinterpret_cast<TableGrid*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // Control id 1005 is cell 5. An id outside the table's range also goes to the default
    // handling.
    const int index = ::GetDlgCtrlID(window) - kFirstCellId;
    if (!grid || index < 0 || static_cast<std::size_t>(index) >= grid->m_table.cells.size())
        return ::DefWindowProcW(window, message, wParam, lParam);
    return grid->OnCellMessage(window, grid->m_table.cells[static_cast<std::size_t>(index)],
                               message, wParam, lParam);
}

LRESULT TableGrid::OnCellMessage(HWND window, const TableCell& cell, UINT message, WPARAM wParam,
                                 LPARAM lParam) {
    const bool value = cell.role == CellRole::Value;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        Paint(window, cell, ::BeginPaint(window, &paint));
        ::EndPaint(window, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: // drawn into another's picture of the window
        Paint(window, cell, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased: Paint fills the whole cell, and erasing first would
        // only flicker.
        return 1;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SETFOCUS:
    // The focus rectangle has to appear or vanish, so the cell is redrawn; the default handling
    // still follows.
    case WM_KILLFOCUS:
        ::InvalidateRect(window, nullptr, FALSE);
        break;
    case WM_GETDLGCODE:
        if (value) {
            // Arrow keys move here; Enter chooses here rather than pressing a dialog button.
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            // The dialog manager may ask without a message, and then lParam is null. Only Enter is
            // claimed, so Tab and Escape keep their meaning in the dialog.
            const bool enter = key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN;
            return DLGC_WANTARROWS | (enter ? DLGC_WANTMESSAGE : 0);
        }
        break;
    case WM_KEYDOWN:
        if (value) {
            switch (wParam) {
            case VK_LEFT:
                Select(MoveCursor(m_table, m_cursor, Arrow::Left));
                return 0;
            case VK_RIGHT:
                Select(MoveCursor(m_table, m_cursor, Arrow::Right));
                return 0;
            case VK_UP:
                Select(MoveCursor(m_table, m_cursor, Arrow::Up));
                return 0;
            case VK_DOWN:
                Select(MoveCursor(m_table, m_cursor, Arrow::Down));
                return 0;
            case VK_RETURN:
                // Enter chooses the cell of the window that received the key.
                m_choose(cell);
                return 0;
            }
        }
        break;
    case WM_LBUTTONDOWN:
        // A click on the selected cell keeps the row and column the keys travel along.
        if (value) Select(&cell == m_cursor.cell ? m_cursor : CursorOn(cell));
        return 0;
    case WM_LBUTTONDBLCLK:
        // Windows sends a WM_LBUTTONDOWN before the double-click, so the cell is already selected
        // here.
        if (value) m_choose(cell);
        return 0;
    case kCellIsSelected:
        // These three messages are how CellAccessible reaches the grid; they are handled even for
        // headers, which answer zero and do nothing.
        return value && &cell == m_cursor.cell;
    case kCellSelect:
        if (value) Select(&cell == m_cursor.cell ? m_cursor : CursorOn(cell));
        return 0;
    case kCellChoose:
        if (value) m_choose(cell);
        return 0;
    case WM_GETOBJECT:
        // OBJID_CLIENT is a negative 32-bit number; the cast drops the upper half of a 64-bit
        // lParam, which may not be sign-extended.
        if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
            // The answer crosses to the screen reader's process as a COM object: this thread
            // joins COM (single-threaded, as a window's thread) the first time one asks; later
            // calls change nothing.
            ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            auto* accessible =
                reinterpret_cast<CellAccessible*>(::GetPropW(window, kAccessibleProp));
            if (!accessible) {
                // Created with one reference, which the window property stands for until
                // WM_NCDESTROY. Later requests reuse the same object.
                accessible = new CellAccessible(window, FactsOf(m_table, cell));
                ::SetPropW(window, kAccessibleProp, accessible);
            }
            return ::LresultFromObject(__uuidof(IAccessible), wParam, accessible);
        }
        break;
    case WM_NCDESTROY:
        // Detach comes before Release because a screen reader may still hold references; its later
        // calls then fail cleanly instead of using a dead handle. Cells never asked about have no
        // property and skip this.
        if (auto* accessible =
                reinterpret_cast<CellAccessible*>(::RemovePropW(window, kAccessibleProp))) {
            accessible->Detach();
            accessible->Release();
        }
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void TableGrid::Paint(HWND window, const TableCell& cell, HDC dc) const {
    RECT box;
    ::GetClientRect(window, &box);
    // The cursor rests only on value cells, so a header is never drawn as selected.
    const bool selected = &cell == m_cursor.cell;
    const bool value = cell.role == CellRole::Value;
    ::FillRect(dc, &box,
               ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT
                                  : value  ? COLOR_WINDOW
                                           : COLOR_BTNFACE));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT
                                     : value  ? COLOR_WINDOWTEXT
                                              : COLOR_BTNTEXT));
    // The device context is the caller's, so its former font is put back at the end.
    const HGDIOBJ previous = ::SelectObject(dc, m_font);
    // The text is the window's own, set from the table at creation. DT_NOPREFIX below keeps an
    // ampersand in it from being taken as an underline mark.
    const std::wstring text = WindowText(window);
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Always shown, whether the dialog was reached by mouse or keyboard.
    if (::GetFocus() == window) {
        ::InflateRect(&box, -2, -2);
        ::DrawFocusRect(dc, &box);
    }
    ::SelectObject(dc, previous);
}

} // namespace hesklor::win32
