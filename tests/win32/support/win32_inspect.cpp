/*
 * Reports the state of a live window by asking the system: style bits, rectangles, fonts, menus,
 * icons, pixels and the accessible object. Text measurements share WithFont, which lends them a
 * device context carrying the window's font. AccessibleOf asks from a second thread while the
 * calling thread keeps dispatching messages, so it belongs on the thread that owns the window.
 * Painted colours are read from a bitmap in memory that the window is asked to draw into.
 */
#include "win32_inspect.h"

#include <windows.h>

#include <oleacc.h>

#include <ostream>
#include <set>

#include "platform/win32/utf16.h"
#include "platform/win32/window.h"

namespace win32_test {

using platform::win32::HandleOf;
using platform::win32::HwndOf;
using platform::win32::ToUtf8;
using platform::win32::WindowText;

namespace {

Rect FromRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Null when the control was given no font and draws in the system font. The font is borrowed, so
// it must not be deleted here.
HFONT FontOf(HWND window) {
    return reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
}

// Runs `measure` on a screen DC with the window's font selected.
template <class F> auto WithFont(HWND window, F measure) {
    HDC dc = ::GetDC(window);
    // With a null font nothing is selected and the context keeps its default, the system font,
    // which is what such a control uses. The previous font goes back before the context is
    // released.
    const HGDIOBJ previous = ::SelectObject(dc, FontOf(window));
    const auto result = measure(dc);
    ::SelectObject(dc, previous);
    ::ReleaseDC(window, dc);
    return result;
}

} // namespace

void PrintTo(const Rect& rect, std::ostream* os) {
    *os << "(" << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom
        << ")";
}

Frame FrameOf(WindowHandle window) {
    const LONG_PTR style = ::GetWindowLongPtrW(HwndOf(window), GWL_STYLE);
    const LONG_PTR exStyle = ::GetWindowLongPtrW(HwndOf(window), GWL_EXSTYLE);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so it is compared whole: a window with
    // only a border would pass a test for non-zero.
    return {(style & WS_CAPTION) == WS_CAPTION, (style & WS_SYSMENU) != 0,
            (style & WS_MINIMIZEBOX) != 0,      (style & WS_MAXIMIZEBOX) != 0,
            (style & WS_THICKFRAME) != 0,       (exStyle & WS_EX_APPWINDOW) != 0};
}

std::string FontFace(WindowHandle window) {
    return WithFont(HwndOf(window), [](HDC dc) {
        wchar_t face[LF_FACESIZE] = {};
        ::GetTextFaceW(dc, LF_FACESIZE, face);
        return ToUtf8(face);
    });
}

Rect DialogUnitsToPixels(WindowHandle dialog, int x, int y, int cx, int cy) {
    // The size travels in the right and bottom fields, so that each number is scaled and rounded
    // alone. With a base unit of 6 pixels, x = 5 and cx = 5 each become 8 (7.5 rounded), giving a
    // right edge of 16; mapping the edge 10 directly would give 15.
    RECT r{x, y, cx, cy};
    ::MapDialogRect(HwndOf(dialog), &r);
    return {r.left, r.top, r.left + r.right, r.top + r.bottom};
}

Rect ClientSize(WindowHandle window) {
    RECT r{};
    ::GetClientRect(HwndOf(window), &r);
    return FromRect(r);
}

// Taken in screen coordinates, then mapped to the parent's client area as two points, the corners
// of the rectangle.
Rect PlaceInDialog(WindowHandle control) {
    RECT r{};
    ::GetWindowRect(HwndOf(control), &r);
    ::MapWindowPoints(nullptr, ::GetParent(HwndOf(control)), reinterpret_cast<POINT*>(&r), 2);
    return FromRect(r);
}

// Nothing is wrapped, and the "&" of a mnemonic is measured like any other character, so "&OK"
// comes out wider than it is drawn.
int TextWidth(WindowHandle control) {
    const std::wstring text = WindowText(HwndOf(control));
    return WithFont(HwndOf(control), [&](HDC dc) {
        SIZE extent{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        return int(extent.cx);
    });
}

int LineHeight(WindowHandle control) {
    return WithFont(HwndOf(control), [](HDC dc) {
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        // The distance from one line to the next: a height of 16 with an external leading of 1
        // gives 17.
        return int(metrics.tmHeight + metrics.tmExternalLeading);
    });
}

WindowHandle FocusedControl(WindowHandle dialog) {
    HWND focus = ::GetFocus();
    // Climbs from the focused window to the dialog's direct child, so the edit field inside a
    // combo box yields the combo box. It ends at null when the focus is outside the dialog's
    // children.
    while (focus && ::GetParent(focus) != HwndOf(dialog))
        focus = ::GetParent(focus);
    return HandleOf(focus);
}

int ControlId(WindowHandle control) {
    return ::GetDlgCtrlID(HwndOf(control));
}

WindowHandle StaticBefore(WindowHandle control) {
    HWND before = ::GetWindow(HwndOf(control), GW_HWNDPREV);
    wchar_t name[16] = {};
    ::GetClassNameW(before, name, 16);
    // Compared without regard to case, as window class names are. With no window before the
    // control the name stays empty and the result is null.
    return HandleOf(before && ::lstrcmpiW(name, L"Static") == 0 ? before : nullptr);
}

namespace {

// What another process asks of the control's accessible object.
struct AccessibleQuery {
    HWND control;
    // Written by the querying thread and read by the caller only after that thread has ended, so
    // it needs no lock.
    AccessibleFacts facts;
};

std::string Answer(IAccessible* accessible,
                   HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                   const VARIANT& self) {
    BSTR text = nullptr;
    // A property the object does not support gives an empty text, just like an empty one.
    if ((accessible->*get)(self, &text) != S_OK || !text) return {};
    std::string utf8 = ToUtf8(text);
    ::SysFreeString(text);
    return utf8;
}

long NumberAnswer(IAccessible* accessible,
                  HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*),
                  const VARIANT& self) {
    VARIANT answer{};
    // 0 stands both for a failed call and for an answer that is not a VT_I4 number.
    return (accessible->*get)(self, &answer) == S_OK && answer.vt == VT_I4 ? answer.lVal : 0;
}

DWORD WINAPI QueryAccessible(LPVOID data) {
    auto* query = static_cast<AccessibleQuery*>(data);
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* accessible = nullptr;
    // Stays when no object can be had, which a failing test can then tell from "(no name)", an
    // object whose name is empty.
    query->facts.name = "(no accessible object)";
    if (SUCCEEDED(::AccessibleObjectFromWindow(query->control, static_cast<DWORD>(OBJID_CLIENT),
                                               __uuidof(IAccessible),
                                               reinterpret_cast<void**>(&accessible)))) {
        VARIANT self{};
        self.vt = VT_I4;
        // Asks about the object itself, not one of its child elements.
        self.lVal = CHILDID_SELF;
        AccessibleFacts& facts = query->facts;
        facts.name = Answer(accessible, &IAccessible::get_accName, self);
        if (facts.name.empty()) facts.name = "(no name)";
        facts.description = Answer(accessible, &IAccessible::get_accDescription, self);
        facts.defaultAction = Answer(accessible, &IAccessible::get_accDefaultAction, self);
        facts.role = NumberAnswer(accessible, &IAccessible::get_accRole, self);
        facts.state = NumberAnswer(accessible, &IAccessible::get_accState, self);
        // The object has to go before COM is closed on this thread.
        accessible->Release();
    }
    ::CoUninitialize();
    return 0;
}

} // namespace

AccessibleFacts AccessibleOf(WindowHandle control) {
    // Asked from a thread of its own, as a screen reader asks from its process: the question
    // crosses to the dialog's thread, which answers it from its message loop.
    AccessibleQuery query{HwndOf(control), {}};
    // The thread writes into `query` on this stack, so the function must not return before the
    // thread ends.
    HANDLE thread = ::CreateThread(nullptr, 0, QueryAccessible, &query, 0, nullptr);
    // Wakes either for the thread's end or for waiting messages. A plain wait on the thread would
    // never finish: its question needs this thread to answer.
    while (::MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    ::CloseHandle(thread);
    return query.facts;
}

std::string AccessibleName(WindowHandle control) {
    return AccessibleOf(control).name;
}

std::vector<std::string> SystemMenuEntries(WindowHandle window) {
    // FALSE gives the window's current menu, while TRUE would reset it to the default. Without a
    // menu the list stays empty.
    HMENU menu = ::GetSystemMenu(HwndOf(window), FALSE);
    std::vector<std::string> entries;
    for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
        // Texts come as stored, with "&" and any tab and shortcut, and are cut after 127
        // characters.
        wchar_t text[128] = {};
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_FTYPE | MIIM_STRING;
        item.dwTypeData = text;
        item.cch = 128;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item);
        entries.push_back((item.fType & MFT_SEPARATOR) ? "-" : ToUtf8(text));
    }
    return entries;
}

bool SystemMenuEntryGreyed(WindowHandle window, unsigned command) {
    const UINT state = ::GetMenuState(::GetSystemMenu(HwndOf(window), FALSE), command, MF_BYCOMMAND);
    // A command not in the menu gives -1, whose bits are all set, so it is ruled out before the
    // flags are tested.
    return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0;
}

// Walks the direct children only, from the top of the z-order. Empty texts are kept, so positions
// in the result match the controls.
std::vector<std::string> ControlTexts(WindowHandle window) {
    std::vector<std::string> texts;
    for (HWND child = ::GetWindow(HwndOf(window), GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::SendMessageW(child, STM_GETICON, 0, 0) == 0) // an icon's text names its resource
            texts.push_back(ToUtf8(WindowText(child).c_str()));
    }
    return texts;
}

bool ShowsIcon(WindowHandle window) {
    for (HWND child = ::GetWindow(HwndOf(window), GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::SendMessageW(child, STM_GETICON, 0, 0) != 0) return true;
    }
    return false;
}

bool HasIcon(WindowHandle window, bool big) {
    // Default handling reports only icons set with WM_SETICON; an icon from the window class alone
    // gives false.
    return ::SendMessageW(HwndOf(window), WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0) != 0;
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
    // At 32 bits a pixel the rows have no padding, so the bitmap can be read below as one flat
    // array.
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The set drops repeated colours and leaves the result in ascending order.
    std::set<std::uint32_t> colours;
    // A client area without width or height gets no bitmap, and the result is empty.
    if (bitmap) {
        const HGDIOBJ previous = ::SelectObject(memory, bitmap);
        ::PrintWindow(hwnd, memory, PW_CLIENTONLY);
        ::GdiFlush();
        // The pixels belong to the bitmap: they are read after GdiFlush has finished the drawing
        // and before the bitmap is deleted.
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        for (long i = 0; i < long(client.right) * client.bottom; ++i) {
            const std::uint32_t bgr = pixels[i] & 0xFFFFFF; // 0x00RRGGBB in memory order B, G, R
            // Swaps red and blue to match COLORREF: a pixel of 0x00FF8000 becomes 0x000080FF.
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
