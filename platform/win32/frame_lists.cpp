// Win32 backend: the document window's two lists, report views with owner data: they ask the
// window for the cells they show (LVN_GETDISPINFO), paint them in its colours, find the row a
// user types the first letters of (LVN_ODFINDITEM), and report selection, activation and header
// clicks.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "platform/frame_events.h"
#include "platform/frame_toolkit.h"
#include "platform/win32/accessible_name.h"
#include "platform/win32/frame_state.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window.h"

namespace platform::win32 {

// The frame's window must exist already, as it becomes the parent. The list starts with no size
// and no columns. It is returned, not stored: ListIndex and InsertColumns find it only once it is
// in frame.lists[which].
HWND MakeList(Frame& frame, int which) {
    HWND list = ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                                      LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                  0, 0, 0, 0, frame.window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId[which])),
                                  ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                   LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_GRIDLINES | LVS_EX_LABELTIP);
    // Named for screen readers: by its own accessible object, and by its window text, which the
    // system's default one reads where ours cannot cross to the reader's process.
    const std::wstring name = ToUtf16(frame.layout.listNames[which]);
    ::SetWindowTextW(list, name.c_str());
    SetAccessibleName(list, name);
    return list;
}

// Rebuilds the list's columns from frame.columns[which], which must be set first. Redrawing is off
// meanwhile, so the steps between do not flicker; it must be turned on again on the way out, or
// the list would stop painting.
void InsertColumns(Frame& frame, int which) {
    HWND list = frame.lists[which];
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    // Deletes the first column again and again, until the message returns FALSE because none is
    // left.
    while (::SendMessageW(list, LVM_DELETECOLUMN, 0, 0)) {
    }
    for (std::size_t i = 0; i < frame.columns[which].size(); ++i) {
        const toolkit::ListColumn& column = frame.columns[which][i];
        // A local, non-const copy: pszText takes a pointer to writable characters, which must stay
        // valid through the insertion.
        std::wstring title = ToUtf16(column.title);
        LVCOLUMNW item{};
        item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        // The first column of a report view is always left-aligned.
        item.fmt = column.alignRight && i > 0 ? LVCFMT_RIGHT : LVCFMT_LEFT;
        item.cx = ColumnPixels(frame, column);
        item.pszText = title.data();
        item.iSubItem = static_cast<int>(i);
        ::SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&item));
    }
    // Only after the loop, since it measures the other columns and sets the width of the last one
    // by its index.
    StretchLastColumn(frame, which);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

// Works from the client area as it is now, so it has to run again when the list's size changes. A
// right-aligned last column keeps its own width.
void StretchLastColumn(Frame& frame, int which) {
    const std::vector<toolkit::ListColumn>& columns = frame.columns[which];
    if (columns.empty() || columns.back().alignRight) return;
    HWND list = frame.lists[which];
    RECT client{};
    ::GetClientRect(list, &client);
    int others = 0;
    for (std::size_t i = 0; i + 1 < columns.size(); ++i)
        others += static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, i, 0));
    // Room kept for a vertical scroll bar that more rows will bring, so that none across comes.
    const bool scrolls = (::GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL) != 0;
    // A visible scroll bar is already outside the client area, so its width is taken off only
    // while there is none. With a client width of 800, others at 500 and a 17 pixel bar, room is
    // 283 without the bar showing.
    const int room = static_cast<int>(client.right) - others - (scrolls ? 0 : ::GetSystemMetrics(SM_CXVSCROLL));
    // The column's own width is the floor: with a room of 283, a column of 200 grows to 283 and
    // one of 320 stays at 320. Room may be negative when the others overflow the list.
    const int width = std::max(ColumnPixels(frame, columns.back()), room);
    ::SendMessageW(list, LVM_SETCOLUMNWIDTH, columns.size() - 1, width);
}

// Enter in a list: the dialog manager's IDOK, taken as the focused row's activation.
void ActivateFocusedRow(Frame& frame) {
    HWND focus = ::GetFocus();
    const int which = ListIndex(frame, focus);
    // The focus is on some other control, so there is no row to activate.
    if (which < 0) return;
    // A start of -1 searches from the first row on; the result is -1 when no row has the focus.
    const LRESULT row = ::SendMessageW(focus, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
    if (row >= 0) FrameEvents::ListActivate(frame.frame, which, static_cast<std::size_t>(row));
}

// Answers one notice from list `which`. The code decides which larger structure `header` really
// begins, so the cast is made inside its case. The result goes back to the list, which reads it
// for custom drawing and for the search.
LRESULT OnListNotify(Frame& frame, int which, NMHDR* header) {
    switch (header->code) {
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
        // The list may ask for other parts of an item; only a request for text that brings a
        // buffer is filled.
        if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
            const std::wstring text = ToUtf16(FrameEvents::ListText(frame.frame, which, static_cast<std::size_t>(info->item.iItem),
                                                                    static_cast<std::size_t>(info->item.iSubItem)));
            // cchTextMax counts the closing NUL as well: a buffer of 260 takes 259 characters, and
            // longer text is cut.
            const std::size_t room = static_cast<std::size_t>(info->item.cchTextMax) - 1;
            const std::size_t length = std::min(text.size(), room);
            std::copy_n(text.data(), length, info->item.pszText);
            info->item.pszText[length] = L'\0';
        }
        return 0;
    }
    case NM_CUSTOMDRAW: {
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
        // Drawing notices come in stages, and a later stage is sent only if the earlier one asks
        // for it: list, then row, then cell. Without these two answers the cell colours below
        // would never be set.
        if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
        if (draw->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
            // A selected row keeps the system's colours of a selection, so that it reads.
            const auto row = static_cast<WPARAM>(draw->nmcd.dwItemSpec);
            if (::SendMessageW(header->hwndFrom, LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED)
                return CDRF_DODEFAULT;
            const auto colour = FrameEvents::ListColour(frame.frame, which, draw->nmcd.dwItemSpec,
                                                        static_cast<std::size_t>(draw->iSubItem));
            // Set even when ListColour gives none, so that a colour set for one cell does not
            // carry over to the next.
            draw->clrText = colour ? *colour : ::GetSysColor(COLOR_WINDOWTEXT);
            return CDRF_NEWFONT;
        }
        return CDRF_DODEFAULT;
    }
    case LVN_ITEMCHANGED: {
        auto* change = reinterpret_cast<NMLISTVIEW*>(header);
        // The XOR keeps the bits that changed, so a row that only gains or loses the focus is
        // passed over: from selected and focused to selected leaves just the focus bit.
        if ((change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED)) {
            // The list is asked for its selection, because the notice's own item may be the row
            // that has just lost it. When none is selected, ListSelect gets nullopt.
            const LRESULT row = ::SendMessageW(header->hwndFrom, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
            FrameEvents::ListSelect(frame.frame, which,
                                    row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row)) : std::nullopt);
        }
        return 0;
    }
    case LVN_ODFINDITEMW: {
        // Typing in the list goes to the next row whose first column starts with the keys.
        auto* find = reinterpret_cast<NMLVFINDITEMW*>(header);
        // Other kinds of search, such as by position, are not answered; -1 means no row was found.
        if (!(find->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find->lvfi.psz) return -1;
        const std::wstring typed = find->lvfi.psz;
        const auto rows = static_cast<int>(::SendMessageW(header->hwndFrom, LVM_GETITEMCOUNT, 0, 0));
        // Tries the rows once, from iStart round to the one before it: with 10 rows and a start of
        // 8, the order is 8, 9, 0 and on to 7. An empty list never enters the loop, so the
        // remainder is not taken by zero.
        for (int step = 0; step < rows && !typed.empty(); ++step) {
            const int row = (find->iStart + step) % rows;
            const std::wstring text = ToUtf16(FrameEvents::ListText(frame.frame, which, static_cast<std::size_t>(row), 0));
            // The length test comes first because the comparison reads typed.size() characters of
            // both strings. Case is ignored: "be" finds "Beta".
            if (text.size() >= typed.size() &&
                ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text.c_str(), static_cast<int>(typed.size()),
                                 typed.c_str(), static_cast<int>(typed.size())) == CSTR_EQUAL)
                return row;
        }
        return -1;
    }
    case LVN_COLUMNCLICK:
        FrameEvents::ListHeaderClick(frame.frame, which,
                                     static_cast<std::size_t>(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem));
        return 0;
    case NM_DBLCLK: {
        const int row = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
        // A double click below the last row reports item -1 and activates nothing.
        if (row >= 0) FrameEvents::ListActivate(frame.frame, which, static_cast<std::size_t>(row));
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace platform::win32

namespace platform::toolkit {

using win32::Frame;
using win32::HwndOf;

// `list` must be one of the frame's two lists, as its index picks the entry to fill. The columns
// are stored before InsertColumns, which reads them from there, and StretchLastColumn needs them
// again later.
void SetListColumns(WindowHandle list, const std::vector<ListColumn>& columns) {
    HWND window = HwndOf(list);
    Frame* state = win32::FrameOfList(window);
    if (!state) return;
    const int which = win32::ListIndex(*state, window);
    state->columns[which] = columns;
    win32::InsertColumns(*state, which);
}

namespace {

// Clears the one selected row and the current one. (Asking for every row, -1, makes the system
// visit each row of a long list.)
void ClearSelection(HWND list) {
    // Two passes, because the selected row and the focused one can differ. Both bits are cleared
    // on the row found, so when they are the same row the second pass finds nothing.
    for (const UINT which : {LVNI_SELECTED, LVNI_FOCUSED}) {
        const LRESULT row = ::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), which);
        if (row >= 0) ListView_SetItemState(list, static_cast<int>(row), 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

} // namespace

// The old selection goes first, while its row number still belongs to the old count. Deselecting
// sends LVN_ITEMCHANGED, so ListSelect can be called during this, before the new count is set.
void SetListCount(WindowHandle list, std::size_t count) {
    HWND window = HwndOf(list);
    // A new count: nothing selected, the first row current.
    ClearSelection(window);
    ::SendMessageW(window, LVM_SETITEMCOUNT, count, 0);
    ::InvalidateRect(window, nullptr, TRUE);
}

// Repainting makes the list ask for its visible cells again; the row count and the selection stay.
void RefreshList(WindowHandle list) {
    ::InvalidateRect(HwndOf(list), nullptr, FALSE);
}

std::optional<std::size_t> ListSelection(WindowHandle list) {
    // The lists allow a single selected row, so the first one found is the selection.
    const LRESULT row = ::SendMessageW(HwndOf(list), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    if (row < 0) return std::nullopt;
    return static_cast<std::size_t>(row);
}

// `row` must be below the count given to SetListCount. The change is notified like a user's own,
// so ListSelect can be called before this returns.
void SelectListRow(WindowHandle list, std::size_t row) {
    HWND window = HwndOf(list);
    const int item = static_cast<int>(row);
    ClearSelection(window);
    ListView_SetItemState(window, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ::SendMessageW(window, LVM_SETSELECTIONMARK, 0, item);
    ::SendMessageW(window, LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), FALSE);
}

void SetListSortIndicator(WindowHandle list, std::optional<std::size_t> column, bool ascending) {
    HWND header = reinterpret_cast<HWND>(::SendMessageW(HwndOf(list), LVM_GETHEADER, 0, 0));
    const int count = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        ::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        // The format is read, changed and written back, so the alignment bits survive. Clearing
        // both arrows on all columns removes the previous one, and with no `column` the header
        // ends up without an arrow.
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (column && static_cast<std::size_t>(i) == *column) item.fmt |= ascending ? HDF_SORTUP : HDF_SORTDOWN;
        ::SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
}

void FocusWindow(WindowHandle window) {
    ::SetFocus(HwndOf(window));
}

} // namespace platform::toolkit
