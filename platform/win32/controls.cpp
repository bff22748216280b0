// Win32 backend: reading and changing windows and controls by handle.
#include "platform/win32/controls.h"

#include "platform/toolkit.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window.h"

namespace platform::win32 {

namespace {
// Kept in the combo box's own user data: true while its field holds typed text.
bool TypedSincePick(HWND combo) {
    // A window's user data starts at zero, so a combo box reads as not typed in until
    // SetTypedSincePick(combo, true) has run on it.
    return ::GetWindowLongPtrW(combo, GWLP_USERDATA) != 0;
}
void SetTypedSincePick(HWND combo, bool typed) {
    ::SetWindowLongPtrW(combo, GWLP_USERDATA, typed ? 1 : 0);
}
} // namespace

// Other codes leave the mark as it was. Selecting through CB_SETCURSEL sends no CBN_SELCHANGE, so
// a selection made by code never gets here, and SelectListItem has to clear the mark itself.
void NoteListNotification(HWND combo, UINT code) {
    if (code == CBN_EDITCHANGE)
        SetTypedSincePick(combo, true);
    else if (code == CBN_SELCHANGE)
        SetTypedSincePick(combo, false);
}

} // namespace platform::win32

namespace platform::toolkit {

using win32::HwndOf;

int ControlId(WindowHandle control) {
    return ::GetDlgCtrlID(HwndOf(control));
}

void SetText(WindowHandle window, const std::string& text) {
    ::SetWindowTextW(HwndOf(window), win32::ToUtf16(text).c_str());
}

std::string GetText(WindowHandle window) {
    // Going through c_str() ends the text at its first NUL, so nothing after that reaches the
    // conversion.
    return win32::ToUtf8(win32::WindowText(HwndOf(window)).c_str());
}

void Redraw(WindowHandle window) {
    ::RedrawWindow(HwndOf(window), nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

void Restore(WindowHandle window) {
    ::ShowWindow(HwndOf(window), SW_RESTORE);
}

void ShowControl(WindowHandle control, bool shown) {
    ::ShowWindow(HwndOf(control), shown ? SW_SHOWNA : SW_HIDE);
}

void EnableControl(WindowHandle control, bool enabled) {
    ::EnableWindow(HwndOf(control), enabled ? TRUE : FALSE);
}

void FocusControl(WindowHandle control) {
    // Through the dialog manager, which keeps its default button and focus memory right.
    HWND hwnd = HwndOf(control);
    ::SendMessageW(::GetParent(hwnd), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hwnd), TRUE);
    ::SendMessageW(hwnd, EM_SETSEL, 0, -1);
}

int GetCheck(WindowHandle button) {
    // Only BST_CHECKED counts as 1; an indeterminate button reads as 0.
    return ::SendMessageW(HwndOf(button), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void SetCheck(WindowHandle button, int check) {
    ::SendMessageW(HwndOf(button), BM_SETCHECK, check ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ResetList(WindowHandle combo) {
    ::SendMessageW(HwndOf(combo), CB_RESETCONTENT, 0, 0);
    // The typed text goes with the content, so the mark must go too, or it would outlive the text
    // it speaks of.
    win32::SetTypedSincePick(HwndOf(combo), false);
}

int AddListItem(WindowHandle combo, const std::string& text) {
    // The converted string is a temporary that lives to the end of this statement, and
    // SendMessageW returns only once the combo box has dealt with the pointer.
    const LRESULT index = ::SendMessageW(HwndOf(combo), CB_ADDSTRING, 0,
                                         reinterpret_cast<LPARAM>(win32::ToUtf16(text).c_str()));
    // CB_ERR (-1) and CB_ERRSPACE (-2) both come back as -1.
    return index < 0 ? -1 : static_cast<int>(index);
}

int SelectListItem(WindowHandle combo, int index) {
    HWND hwnd = HwndOf(combo);
    const LRESULT count = ::SendMessageW(hwnd, CB_GETCOUNT, 0, 0);
    // With 3 items, 0 to 2 pass. This also keeps -1 from CB_SETCURSEL, which would empty the
    // field.
    if (index < 0 || index >= count) return -1;
    ::SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    win32::SetTypedSincePick(hwnd, false);
    return index;
}

int SelectedListItem(WindowHandle combo) {
    HWND hwnd = HwndOf(combo);
    // Tested first: typed text counts as no selection, whatever index CB_GETCURSEL would give.
    if (win32::TypedSincePick(hwnd)) return -1;
    const LRESULT index = ::SendMessageW(hwnd, CB_GETCURSEL, 0, 0);
    return index < 0 ? -1 : static_cast<int>(index);
}

} // namespace platform::toolkit
