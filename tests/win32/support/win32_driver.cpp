/*
 * Turns a user's actions into window messages for controls of the calling thread. Keyboard actions
 * first move the focus, then post the keys to whichever window really received it, and run the
 * queue with Pump so that the dialog has handled them before the call returns. Typed and pasted
 * text is sent straight to the field instead. NoteProgress, called directly or through FocusOn and
 * PostMouse, keeps the Watchdog from taking a long script for a stuck one. The clipboard helpers
 * open and close the clipboard themselves and record a test failure when it cannot be opened.
 */
#include "win32_driver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <thread>

#include "platform/win32/utf16.h"
#include "platform/win32/window.h"
#include "win32_loop.h"

namespace win32_test {

using platform::win32::HandleOf;
using platform::win32::HwndOf;
using platform::win32::ToUtf16;
using platform::win32::ToUtf8;

namespace {

// Returns the window that has the focus afterwards, which need not be the target: a drop-down
// combo box hands it on to its edit field. Callers must send their keys to the result.
HWND FocusOn(WindowHandle target) {
    NoteProgress();
    ::SetFocus(HwndOf(target));
    Pump();
    return ::GetFocus();
}

void PostKey(HWND window, UINT key) {
    // The scan code sits in bits 16 to 23 above a repeat count of 1; the release adds bits 30 (was
    // down) and 31 (going up). Enter has scan code 0x1C, so it goes down as 0x001C0001 and up as
    // 0xC01C0001.
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(window, WM_KEYDOWN, key, scan | 1);
    ::PostMessageW(window, WM_KEYUP, key, scan | 1 | (LPARAM(1) << 30) | (LPARAM(1) << 31));
}

// Holds the keys down, as far as GetKeyState can tell, while it lives.
class KeysHeld {
public:
    // Posted key messages leave the thread's key table untouched, so a handler that asks
    // GetKeyState for Ctrl or Shift would find them up. The object must therefore live until Pump
    // has dispatched the keys.
    explicit KeysHeld(std::initializer_list<UINT> keys) {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        std::copy(std::begin(m_saved), std::end(m_saved), state);
        // The high bit, 0x80, means down; keys not listed keep their saved state.
        for (const UINT key : keys)
            state[key] = 0x80;
        ::SetKeyboardState(state);
    }
    ~KeysHeld() { ::SetKeyboardState(m_saved); }
    KeysHeld(const KeysHeld&) = delete;
    KeysHeld& operator=(const KeysHeld&) = delete;

private:
    BYTE m_saved[256] = {};
};

// The clipboard's data in this format, as stored; empty when it has none.
std::string ClipboardBytes(UINT format) {
    std::string bytes;
    if (!::OpenClipboard(nullptr)) {
        ADD_FAILURE() << "the clipboard cannot be opened";
        return bytes;
    }
    if (HANDLE data = ::GetClipboardData(format)) {
        // The block may be larger than the data put in it, as GlobalAlloc can round sizes up, so
        // callers cut the bytes at the terminating null.
        bytes.assign(static_cast<const char*>(::GlobalLock(data)), ::GlobalSize(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return bytes;
}

} // namespace

void PressKey(WindowHandle target, Key key) {
    static const std::map<Key, UINT> kVirtualKeys = {
        {Key::Enter, VK_RETURN}, {Key::Escape, VK_ESCAPE}, {Key::Tab, VK_TAB},
        {Key::ShiftTab, VK_TAB}, {Key::Up, VK_UP},         {Key::Down, VK_DOWN},
        {Key::Left, VK_LEFT},    {Key::Right, VK_RIGHT},   {Key::Space, VK_SPACE},
        {Key::F5, VK_F5},        {Key::Home, VK_HOME},
    };
    HWND focus = FocusOn(target);
    // Shift+Tab shares VK_TAB with Tab; only the held Shift makes the dialog's loop move
    // backwards. The pointer keeps it held past the Pump below and lets go on return.
    const auto shift = key == Key::ShiftTab ? std::make_unique<KeysHeld>(std::initializer_list<UINT>{VK_SHIFT, VK_LSHIFT}) : nullptr;
    PostKey(focus, kVirtualKeys.at(key));
    Pump();
}

// The characters are sent, not posted, so the field has taken them all when this returns.
void TypeInto(WindowHandle field, const std::string& utf8) {
    HWND focus = FocusOn(field);
    ::SendMessageW(focus, EM_SETSEL, 0, -1);
    // With no character to replace the selection, a backspace deletes it.
    if (utf8.empty()) {
        ::SendMessageW(focus, WM_CHAR, VK_BACK, 1);
        return;
    }
    // A character beyond the basic plane goes as two messages, one for each surrogate.
    for (const wchar_t unit : ToUtf16(utf8))
        ::SendMessageW(focus, WM_CHAR, unit, 1);
}

// The letter must be a capital: 'A' to 'Z' equal their virtual-key codes, while 'c' (0x63) would
// press VK_NUMPAD3.
void PressCtrlShift(WindowHandle target, char letter) {
    HWND focus = FocusOn(target);
    // Held only after the focus has moved, so that handlers of the focus change do not see the
    // keys down. Both the general and the left-hand codes are set, since a handler may ask for
    // either.
    const KeysHeld held{VK_CONTROL, VK_LCONTROL, VK_SHIFT, VK_LSHIFT};
    PostKey(focus, static_cast<UINT>(letter));
    Pump();
}

void PressCtrl(WindowHandle target, char letter) {
    HWND focus = FocusOn(target);
    const KeysHeld held{VK_CONTROL, VK_LCONTROL};
    PostKey(focus, static_cast<UINT>(letter));
    Pump();
}

void SetClipboardText(const std::string& utf8) {
    const std::wstring text = ToUtf16(utf8);
    if (!::OpenClipboard(nullptr)) {
        ADD_FAILURE() << "the clipboard cannot be opened";
        return;
    }
    ::EmptyClipboard();
    // Counts the terminating null, which CF_UNICODETEXT requires: "AB" takes (2 + 1) * 2 = 6
    // bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    // The clipboard takes movable memory only, and the system owns the block once SetClipboardData
    // succeeds, so it is not freed here.
    if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(::GlobalLock(memory)));
        ::GlobalUnlock(memory);
        ::SetClipboardData(CF_UNICODETEXT, memory);
    }
    ::CloseClipboard();
}

// Two one-shot signals: `opened` carries the thread's result to the constructor, `release` tells
// the thread to let go.
struct ClipboardHeldElsewhere::Holder {
    std::promise<bool> opened;
    std::promise<void> release;
    std::thread thread;
};

ClipboardHeldElsewhere::ClipboardHeldElsewhere() : m_holder(std::make_unique<Holder>()) {
    std::future<bool> opened = m_holder->opened.get_future();
    // The raw pointer stays valid because the destructor joins the thread before the Holder goes.
    m_holder->thread = std::thread([holder = m_holder.get()] {
        std::future<void> release = holder->release.get_future();
        // Opened and closed on this same thread, since an open clipboard belongs to the thread
        // that opened it.
        const bool open = ::OpenClipboard(nullptr) != FALSE;
        holder->opened.set_value(open);
        release.wait();
        if (open) ::CloseClipboard();
    });
    // Waits for the attempt, so the test goes on only once the clipboard is held or the failure is
    // recorded.
    if (!opened.get()) ADD_FAILURE() << "the other thread could not open the clipboard";
}

ClipboardHeldElsewhere::~ClipboardHeldElsewhere() {
    // Must come before the join, which would otherwise wait for ever on a thread waiting for this
    // signal.
    m_holder->release.set_value();
    m_holder->thread.join();
}

std::string ClipboardText() {
    const std::string bytes = ClipboardBytes(CF_UNICODETEXT);
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::copy_n(bytes.data(), text.size() * sizeof(wchar_t), reinterpret_cast<char*>(text.data()));
    return ToUtf8(text.c_str()); // up to the terminating null
}

std::string ClipboardHtmlFormat() {
    // Registering a name again gives the same format number, so this finds data stored under that
    // name by other code.
    const std::string bytes = ClipboardBytes(::RegisterClipboardFormatW(L"HTML Format"));
    return bytes.substr(0, bytes.find('\0'));
}

void PasteInto(WindowHandle field, const std::string& utf8) {
    SetClipboardText(utf8);
    HWND focus = FocusOn(field);
    ::SendMessageW(focus, EM_SETSEL, 0, -1);
    ::SendMessageW(focus, WM_CHAR, 0x16, 1); // Ctrl+V
}

// BM_CLICK is sent, so a click that opens a modal dialog returns only after that dialog closes;
// register its script with OnNextWindow first.
void Click(WindowHandle button) {
    NoteProgress();
    ::SendMessageW(HwndOf(button), BM_CLICK, 0, 0);
    Pump();
}

namespace {

// The button's messages as the system posts them for the mouse, in the middle of the window.
void PostMouse(HWND window, std::initializer_list<UINT> messages) {
    NoteProgress();
    RECT client{};
    ::GetClientRect(window, &client);
    const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
    // wParam tells which buttons are down after the event, hence 0 for the release.
    for (const UINT message : messages)
        ::PostMessageW(window, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
    Pump();
}

} // namespace

void MouseClick(WindowHandle window) {
    PostMouse(HwndOf(window), {WM_LBUTTONDOWN, WM_LBUTTONUP});
}

void DoubleClick(WindowHandle window) {
    // The system replaces the second press of a double click with WM_LBUTTONDBLCLK, so a plain
    // press comes first and only once.
    PostMouse(HwndOf(window), {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP});
}

void ChooseLastSystemMenuEntry(WindowHandle window) {
    NoteProgress();
    HWND hwnd = HwndOf(window);
    // The keys go to the menu's own loop once its pop-up shows (or give up when it never does).
    int ticks = kStuckMs / 10;
    // Started before the menu opens, because the menu runs its own loop inside the Pump below and
    // only a timer can act there. At 10 ms a tick, 20000 / 10 = 2000 ticks pass before it gives
    // up.
    Every(10, [hwnd, ticks]() mutable {
        HWND popup = ::FindWindowW(L"#32768", nullptr);
        if (!popup || !::IsWindowVisible(popup)) return --ticks <= 0;
        PostKey(hwnd, VK_END);
        PostKey(hwnd, VK_RETURN);
        return true;
    });
    ::PostMessageW(hwnd, WM_SYSCOMMAND, SC_KEYMENU, L' ');
    Pump();
}

void SystemCommand(WindowHandle window, unsigned command) {
    NoteProgress();
    ::SendMessageW(HwndOf(window), WM_SYSCOMMAND, command, 0);
    Pump();
}

// Clicks in the list's own window, which is separate from the combo box and has to be dropped down
// first. The index counts from 0.
void PickListItem(WindowHandle combo, int index) {
    HWND box = HwndOf(combo);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ::GetComboBoxInfo(box, &info);
    FocusOn(combo);
    ::SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    RECT item{};
    ::SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&item));
    // The item's middle in the list's client area: a rectangle of (0, 32)-(120, 48) gives (60,
    // 40).
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::SendMessageW(info.hwndList, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(info.hwndList, WM_LBUTTONUP, 0, at);
    Pump();
}

int ListCount(WindowHandle combo) {
    return static_cast<int>(::SendMessageW(HwndOf(combo), CB_GETCOUNT, 0, 0));
}

std::string Text(WindowHandle window) {
    return ToUtf8(platform::win32::WindowText(HwndOf(window)).c_str());
}

bool IsShown(WindowHandle window) {
    return ::IsWindow(HwndOf(window)) && ::IsWindowVisible(HwndOf(window));
}

WindowHandle Focused() {
    return HandleOf(::GetFocus());
}

bool AllSelected(WindowHandle edit) {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(HwndOf(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    // The end is one past the last selected character, so "abc" is all selected at 0 and 3; an
    // empty field gives 0 and 0 and counts as selected.
    return start == 0 && end == static_cast<DWORD>(::GetWindowTextLengthW(HwndOf(edit)));
}

WindowHandle Owner(WindowHandle window) {
    return HandleOf(::GetWindow(HwndOf(window), GW_OWNER));
}

// Goes through the system command, so the window's own WM_CLOSE handling decides what happens.
void Close(WindowHandle window) {
    NoteProgress();
    ::SendMessageW(HwndOf(window), WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
}

bool IsMinimized(WindowHandle window) {
    return ::IsIconic(HwndOf(window)) != FALSE;
}

void Restore(WindowHandle window) {
    ::ShowWindow(HwndOf(window), SW_RESTORE);
    Pump();
}

} // namespace win32_test
