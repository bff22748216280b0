#include "win32_driver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>

#include "platform/win32/utf16.h"
#include "platform/win32/window.h"

namespace win32_test {

using platform::win32::HandleOf;
using platform::win32::HwndOf;
using platform::win32::ToUtf16;
using platform::win32::ToUtf8;

namespace {

using Clock = std::chrono::steady_clock;

// Thread timers, each ticking a callback until it says it is done. A tick never re-enters itself
// (a script may run a modal loop of its own, which dispatches timers too).
struct Poll {
    std::function<bool()> tick;
    bool running = false;
};

std::map<UINT_PTR, std::shared_ptr<Poll>>& Polls() {
    static std::map<UINT_PTR, std::shared_ptr<Poll>> polls;
    return polls;
}

VOID CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = Polls().find(id);
    if (found == Polls().end()) {
        ::KillTimer(nullptr, id);
        return;
    }
    const std::shared_ptr<Poll> poll = found->second;
    if (poll->running) return;
    poll->running = true;
    const bool done = poll->tick();
    poll->running = false;
    if (done) {
        ::KillTimer(nullptr, id);
        Polls().erase(id);
    }
}

void Every(UINT milliseconds, std::function<bool()> tick) {
    const UINT_PTR id = ::SetTimer(nullptr, 0, milliseconds, OnTimer);
    Polls()[id] = std::make_shared<Poll>(Poll{std::move(tick)});
}

bool TimedOut(Clock::time_point since) {
    return Clock::now() - since > std::chrono::milliseconds(kStuckMs);
}

Clock::time_point& LastProgress() {
    static Clock::time_point last = Clock::now();
    return last;
}

// Every action of a script counts as progress.
void Progress() {
    LastProgress() = Clock::now();
}

bool IsDialogWindow(HWND window) {
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    return std::wstring(name) == L"#32770";
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM found) {
    if (::IsWindowVisible(window) && IsDialogWindow(window))
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// The visible dialogs and message boxes of this thread.
std::vector<HWND> ShownDialogs() {
    std::vector<HWND> found;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND FocusOn(WindowHandle target) {
    Progress();
    ::SetFocus(HwndOf(target));
    Pump();
    return ::GetFocus();
}

void PostKey(HWND window, UINT key) {
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(window, WM_KEYDOWN, key, scan | 1);
    ::PostMessageW(window, WM_KEYUP, key, scan | 1 | (LPARAM(1) << 30) | (LPARAM(1) << 31));
}

// Holds Shift down, as far as GetKeyState can tell, while it lives.
class ShiftHeld {
public:
    ShiftHeld() {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        std::copy(std::begin(m_saved), std::end(m_saved), state);
        state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
        ::SetKeyboardState(state);
    }
    ~ShiftHeld() { ::SetKeyboardState(m_saved); }
    ShiftHeld(const ShiftHeld&) = delete;
    ShiftHeld& operator=(const ShiftHeld&) = delete;

private:
    BYTE m_saved[256] = {};
};

void SetClipboardText(const std::wstring& text) {
    if (!::OpenClipboard(nullptr)) {
        ADD_FAILURE() << "the clipboard cannot be opened";
        return;
    }
    ::EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(::GlobalLock(memory)));
        ::GlobalUnlock(memory);
        ::SetClipboardData(CF_UNICODETEXT, memory);
    }
    ::CloseClipboard();
}

} // namespace

Watchdog::Watchdog() : m_alive(std::make_shared<bool>(true)) {
    Progress();
    Every(500, [alive = m_alive] {
        if (!*alive) return true;
        if (TimedOut(LastProgress())) {
            ADD_FAILURE() << "a window was left open with nothing happening";
            for (HWND window : ShownDialogs())
                ::EndDialog(window, IDCANCEL);
            Progress();
        }
        return false;
    });
}

Watchdog::~Watchdog() {
    *m_alive = false;
}

void WhenShown(const std::function<WindowHandle()>& window, std::function<void()> script) {
    const Clock::time_point started = Clock::now();
    Every(1, [=] {
        const WindowHandle shown = window();
        if (shown && ::IsWindowVisible(HwndOf(shown))) {
            Progress();
            script();
            return true;
        }
        if (TimedOut(started)) {
            ADD_FAILURE() << "the window never showed";
            return true;
        }
        return false;
    });
}

void OnNextWindow(std::function<void(WindowHandle)> script) {
    const std::vector<HWND> before = ShownDialogs();
    const Clock::time_point started = Clock::now();
    Every(10, [=] {
        for (HWND window : ShownDialogs()) {
            if (std::find(before.begin(), before.end(), window) == before.end()) {
                Progress();
                script(HandleOf(window));
                return true;
            }
        }
        if (TimedOut(started)) {
            ADD_FAILURE() << "the expected window never opened";
            return true;
        }
        return false;
    });
}

void Pump() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (root && IsDialogWindow(root) && ::IsDialogMessageW(root, &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void PressKey(WindowHandle target, Key key) {
    static const std::map<Key, UINT> kVirtualKeys = {
        {Key::Enter, VK_RETURN}, {Key::Escape, VK_ESCAPE}, {Key::Tab, VK_TAB},
        {Key::ShiftTab, VK_TAB}, {Key::Down, VK_DOWN},     {Key::Space, VK_SPACE},
    };
    HWND focus = FocusOn(target);
    const auto shift = key == Key::ShiftTab ? std::make_unique<ShiftHeld>() : nullptr;
    PostKey(focus, kVirtualKeys.at(key));
    Pump();
}

void TypeInto(WindowHandle field, const std::string& utf8) {
    HWND focus = FocusOn(field);
    ::SendMessageW(focus, EM_SETSEL, 0, -1);
    if (utf8.empty()) {
        ::SendMessageW(focus, WM_CHAR, VK_BACK, 1);
        return;
    }
    for (const wchar_t unit : ToUtf16(utf8))
        ::SendMessageW(focus, WM_CHAR, unit, 1);
}

void PasteInto(WindowHandle field, const std::string& utf8) {
    SetClipboardText(ToUtf16(utf8));
    HWND focus = FocusOn(field);
    ::SendMessageW(focus, EM_SETSEL, 0, -1);
    ::SendMessageW(focus, WM_CHAR, 0x16, 1); // Ctrl+V
}

void Click(WindowHandle button) {
    Progress();
    ::SendMessageW(HwndOf(button), BM_CLICK, 0, 0);
    Pump();
}

void ChooseLastSystemMenuEntry(WindowHandle window) {
    Progress();
    HWND hwnd = HwndOf(window);
    // The keys go to the menu's own loop once its pop-up shows.
    const Clock::time_point started = Clock::now();
    Every(10, [hwnd, started] {
        HWND popup = ::FindWindowW(L"#32768", nullptr);
        if (!popup || !::IsWindowVisible(popup)) return TimedOut(started);
        PostKey(hwnd, VK_END);
        PostKey(hwnd, VK_RETURN);
        return true;
    });
    ::PostMessageW(hwnd, WM_SYSCOMMAND, SC_KEYMENU, L' ');
    Pump();
}

void SystemCommand(WindowHandle window, unsigned command) {
    Progress();
    ::SendMessageW(HwndOf(window), WM_SYSCOMMAND, command, 0);
    Pump();
}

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
    HWND hwnd = HwndOf(window);
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return ToUtf8(text.c_str());
}

std::string ClassName(WindowHandle window) {
    wchar_t name[64] = {};
    ::GetClassNameW(HwndOf(window), name, 64);
    return ToUtf8(name);
}

bool IsShown(WindowHandle window) {
    return ::IsWindow(HwndOf(window)) && ::IsWindowVisible(HwndOf(window));
}

WindowHandle Focused() {
    return HandleOf(::GetFocus());
}

WindowHandle Owner(WindowHandle window) {
    return HandleOf(::GetWindow(HwndOf(window), GW_OWNER));
}

void Close(WindowHandle window) {
    Progress();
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

std::vector<std::uint32_t> PaintedColours(WindowHandle window) {
    HWND hwnd = HwndOf(window);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = client.right;
    format.bmiHeader.biHeight = -client.bottom; // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::set<std::uint32_t> colours;
    if (bitmap) {
        const HGDIOBJ previous = ::SelectObject(memory, bitmap);
        ::PrintWindow(hwnd, memory, PW_CLIENTONLY);
        ::GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        for (long i = 0; i < long(client.right) * client.bottom; ++i) {
            const std::uint32_t bgr = pixels[i] & 0xFFFFFF; // 0x00RRGGBB in memory order B, G, R
            colours.insert(((bgr & 0xFF) << 16) | (bgr & 0xFF00) | (bgr >> 16));
        }
        ::SelectObject(memory, previous);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return {colours.begin(), colours.end()};
}

} // namespace win32_test
