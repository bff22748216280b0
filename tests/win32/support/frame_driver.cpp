/*
 * Reads and drives a window's standard controls through their own Win32 messages, turning the
 * UTF-16 they hold into UTF-8 for the tests. Questions are sent and answered at once, while
 * clicks, drops and menu commands are posted to the queue and then handled through Pump, with
 * NoteProgress called before each. Several list helpers rest on the header control, whose item
 * count stands for the number of columns. Handles cross the interface as WindowHandle and are
 * unwrapped with HwndOf.
 */
#include "frame_driver.h"

#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>

#include "platform/win32/utf16.h"
#include "platform/win32/window.h"
#include "win32_driver.h"
#include "win32_loop.h"

namespace win32_test {

using platform::win32::HandleOf;
using platform::win32::HwndOf;
using platform::win32::ToUtf16;
using platform::win32::ToUtf8;

namespace {

HWND HeaderOf(HWND list) {
    return reinterpret_cast<HWND>(::SendMessageW(list, LVM_GETHEADER, 0, 0));
}

// The point is in the window's client coordinates. Both messages are queued before the pump, so a
// control that runs its own message loop on the button down finds the button up already waiting.
void PostClick(HWND window, POINT point) {
    NoteProgress();
    const LPARAM at = MAKELPARAM(point.x, point.y);
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(window, WM_LBUTTONUP, 0, at);
    Pump();
}

} // namespace

std::vector<std::string> ListHeaders(WindowHandle list) {
    HWND header = HeaderOf(HwndOf(list));
    std::vector<std::string> headers;
    const int count = static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The control writes at most cchTextMax characters with the terminator, so a longer title
        // is cut at 255.
        wchar_t text[256] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 256;
        ::SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        headers.push_back(ToUtf8(text));
    }
    return headers;
}

std::vector<std::vector<std::string>> ListRows(WindowHandle list) {
    HWND window = HwndOf(list);
    const int rows = static_cast<int>(::SendMessageW(window, LVM_GETITEMCOUNT, 0, 0));
    // The column count comes from the header, so a list without header items gives one empty row
    // per item.
    const int columns = static_cast<int>(ListHeaders(list).size());
    std::vector<std::vector<std::string>> shown;
    for (int row = 0; row < rows; ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < columns; ++column) {
            wchar_t text[1024] = {};
            LVITEMW item{};
            // LVM_GETITEMTEXTW takes the row in wParam and the column here; 0 is the item's own
            // text.
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = 1024;
            ::SendMessageW(window, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            cells.push_back(ToUtf8(text));
        }
        shown.push_back(cells);
    }
    return shown;
}

std::vector<std::uint32_t> CellTextColours(WindowHandle list, int row, int column) {
    HWND window = HwndOf(list);
    // Index -1 addresses every item. A selected row would be drawn in the selection's colours, not
    // the cell's own.
    ListView_SetItemState(window, -1, 0, LVIS_SELECTED);
    ::SendMessageW(window, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    RECT cell{};
    // LVM_GETSUBITEMRECT reads its input from the rectangle it fills: the column in top, the
    // wanted part in left.
    cell.top = column;
    cell.left = LVIR_LABEL;
    ::SendMessageW(window, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    RECT client{};
    ::GetClientRect(window, &client);
    HDC screen = ::GetDC(window);
    HDC memory = ::CreateCompatibleDC(screen);
    // Made from the window's DC, because a new memory DC holds a monochrome bitmap and one
    // compatible with it would lose the colours.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    std::vector<std::uint32_t> colours;
    // The corner pixel inside the cell stands for the background, so it must not be covered by
    // text. Every other colour is reported once, in scan order, and blended edge pixels of
    // smoothed text count as colours of their own.
    const COLORREF background = ::GetPixel(memory, cell.left + 1, cell.top + 1);
    for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
        for (int x = cell.left + 1; x < cell.right - 1; ++x) {
            const COLORREF pixel = ::GetPixel(memory, x, y);
            if (pixel != background && std::find(colours.begin(), colours.end(), pixel) == colours.end())
                colours.push_back(pixel);
        }
    }
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(window, screen);
    return colours;
}

void ClickHeader(WindowHandle list, int column) {
    HWND header = HeaderOf(HwndOf(list));
    RECT item{};
    ::SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    // The middle of the item keeps clear of the dividers at its edges, where a press starts a
    // resize. An item from 100 to 180 is clicked at x = 140.
    PostClick(header, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}

void ClickRow(WindowHandle list, int row) {
    HWND window = HwndOf(list);
    ::SendMessageW(window, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    RECT item{};
    // LVM_GETITEMRECT reads the wanted part from left before it overwrites the rectangle. The
    // click then lands 4 pixels into the label, halfway down the row.
    item.left = LVIR_LABEL;
    ::SendMessageW(window, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    ::SetFocus(window);
    PostClick(window, {item.left + 4, (item.top + item.bottom) / 2});
}

void DropFiles(WindowHandle frame, const std::vector<std::string>& paths) {
    // What Explorer hands over: DROPFILES, then the paths, each ended, and one more end.
    std::wstring names;
    for (const std::string& path : paths) {
        names += ToUtf16(path);
        names.push_back(L'\0');
    }
    names.push_back(L'\0');
    // Room for the header and the whole name block: "a" and "bc" become a, end, b, c, end, end,
    // which is 6 characters or 12 bytes after the 20-byte DROPFILES. GHND also zeroes the block,
    // so the drop point is (0, 0).
    HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
    ::GlobalUnlock(memory);
    // The block is not freed here: by the contract of WM_DROPFILES the receiver releases it with
    // DragFinish.
    NoteProgress();
    ::PostMessageW(HwndOf(frame), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    Pump();
}

std::string StatusBarText(WindowHandle frame) {
    HWND status = HwndOf(ChildOfClass(frame, "msctls_statusbar32"));
    // The low word is the length of part 0; the high word holds the drawing style and must be
    // dropped. SB_GETTEXTW takes no buffer size, so the buffer needs this length plus the
    // terminator.
    const auto length = LOWORD(::SendMessageW(status, SB_GETTEXTLENGTHW, 0, 0));
    std::wstring text(length + 1u, L'\0');
    ::SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
    return ToUtf8(text.c_str());
}

bool MenuCommandEnabled(WindowHandle frame, unsigned command) {
    const UINT state = ::GetMenuState(::GetMenu(HwndOf(frame)), command, MF_BYCOMMAND);
    // GetMenuState gives -1 for a command the menu does not hold, which counts as not enabled.
    return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

bool MenuCommandChecked(WindowHandle frame, unsigned command) {
    const UINT state = ::GetMenuState(::GetMenu(HwndOf(frame)), command, MF_BYCOMMAND);
    // The test for -1 matters here: with all its bits set, a missing command would otherwise read
    // as checked.
    return state != static_cast<UINT>(-1) && (state & MF_CHECKED);
}

std::vector<std::string> MenuTexts(WindowHandle frame) {
    std::vector<std::string> texts;
    HMENU bar = ::GetMenu(HwndOf(frame));
    const auto textOf = [](HMENU menu, int index) {
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(index), text, 256, MF_BYPOSITION);
        return ToUtf8(text);
    };
    for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
        texts.push_back(textOf(bar, i));
        HMENU popup = ::GetSubMenu(bar, i);
        // A bar entry without a popup gives a null menu, whose item count is -1, so the loop does
        // not run.
        for (int j = 0; j < ::GetMenuItemCount(popup); ++j) {
            const bool separator = ::GetMenuState(popup, static_cast<UINT>(j), MF_BYPOSITION) & MF_SEPARATOR;
            // Separators show as "-" and popup entries are indented by two spaces, which tells
            // them from the titles on the bar.
            texts.push_back(separator ? "-" : "  " + textOf(popup, j));
        }
    }
    return texts;
}

WindowHandle DialogItem(WindowHandle dialog, int id) {
    return HandleOf(::GetDlgItem(HwndOf(dialog), id));
}

bool IsTicked(WindowHandle button) {
    // A three-state box in its indeterminate state counts as not ticked.
    return ::SendMessageW(HwndOf(button), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int ChosenItem(WindowHandle combo) {
    return static_cast<int>(::SendMessageW(HwndOf(combo), CB_GETCURSEL, 0, 0));
}

std::string ListItemText(WindowHandle combo, int index) {
    HWND box = HwndOf(combo);
    const LRESULT length = ::SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // CB_GETLBTEXTLEN answers CB_ERR (-1) for an index outside the list, which gives an empty
    // text. CB_GETLBTEXT takes no buffer size, so the length has to be asked first.
    if (length < 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return ToUtf8(text.c_str());
}

bool IsEnabled(WindowHandle window) {
    // Looks at the window's own state only: a control in a disabled parent can still count as
    // enabled.
    return ::IsWindowEnabled(HwndOf(window)) != FALSE;
}

std::vector<int> ListColumnWidths(WindowHandle list) {
    std::vector<int> widths;
    const std::size_t columns = ListHeaders(list).size();
    for (std::size_t i = 0; i < columns; ++i)
        widths.push_back(static_cast<int>(::SendMessageW(HwndOf(list), LVM_GETCOLUMNWIDTH, i, 0)));
    return widths;
}

int ClientWidth(WindowHandle window) {
    RECT client{};
    ::GetClientRect(HwndOf(window), &client);
    return client.right - client.left;
}

int ListTextWidth(WindowHandle list, const std::string& text) {
    HWND window = HwndOf(list);
    HDC dc = ::GetDC(window);
    // A DC from GetDC starts with the system font, so the list's own font is selected before
    // measuring. The width is that of the text alone, without the cell's margins.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(window, WM_GETFONT, 0, 0)));
    const std::wstring wide = ToUtf16(text);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return size.cx;
}

int OuterWidth(WindowHandle window) {
    RECT outer{};
    ::GetWindowRect(HwndOf(window), &outer);
    return outer.right - outer.left;
}

int OuterHeight(WindowHandle window) {
    RECT outer{};
    ::GetWindowRect(HwndOf(window), &outer);
    return outer.bottom - outer.top;
}

std::string ProgressText(WindowHandle frame) {
    // The window's own static control beside the bar (its ID the frame's, 0x7105).
    HWND text = ::GetDlgItem(HwndOf(frame), 0x7105);
    // IsWindowVisible also needs every parent to be visible, so a hidden frame gives an empty text
    // too.
    return text && ::IsWindowVisible(text) ? Text(HandleOf(text)) : std::string();
}

void ChooseMenuCommand(WindowHandle frame, unsigned command) {
    NoteProgress();
    ::PostMessageW(HwndOf(frame), WM_COMMAND, MAKEWPARAM(command, 0), 0);
    Pump();
}

// The search state travels through LPARAM, because a lambda used as a Win32 callback cannot
// capture. EnumChildWindows also visits children of children, and the class name is compared
// without regard to case. Nothing found leaves the handle null.
WindowHandle ChildOfClass(WindowHandle parent, const std::string& className, int index) {
    struct Search {
        std::wstring name;
        int left;
        HWND found = nullptr;
    } search{ToUtf16(className), index};
    ::EnumChildWindows(
        HwndOf(parent),
        [](HWND child, LPARAM data) {
            auto* search = reinterpret_cast<Search*>(data);
            wchar_t name[64] = {};
            ::GetClassNameW(child, name, 64);
            if (::lstrcmpiW(name, search->name.c_str()) != 0 || ::GetParent(child) == nullptr) return TRUE;
            // Counts down the matches still to be skipped: with index 2 the first two lower it to
            // 0 and the third is taken.
            if (search->left-- > 0) return TRUE;
            search->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return HandleOf(search.found);
}

} // namespace win32_test
