/*
 * Inspects a viewer through its child windows of the grid's cell class: their text and place,
 * their accessible description, their painted colours and the focus events they raise. ViewerCells
 * gathers the cells anew at each call, and ValueCellNamed searches that result. Focus events go
 * into one shared list, which FocusEventsDuring empties before each recording, so recordings must
 * not be nested.
 */
#include "viewer_inspect.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "hesklor/win32/table_grid.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window.h"
#include "win32_driver.h"
#include "win32_loop.h"

namespace win32_test {

using platform::win32::HandleOf;
using platform::win32::HwndOf;

namespace {

BOOL CALLBACK CollectCell(HWND window, LPARAM found) {
    wchar_t name[32] = {};
    ::GetClassNameW(window, name, 32);
    // The std::wstring makes this a comparison of the characters, not of two pointers.
    if (std::wstring(name) == hesklor::win32::kCellClass)
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// Shared state, because a WinEvent callback gets no pointer from the caller.
std::vector<WindowHandle>& FocusEvents() {
    static std::vector<WindowHandle> events;
    return events;
}

void CALLBACK OnFocusEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                           DWORD) {
    // Keeps focus on a window itself and drops focus on an item inside a control, which carries a
    // child ID of its own.
    if (object == OBJID_CLIENT && child == CHILDID_SELF) FocusEvents().push_back(HandleOf(window));
}

} // namespace

std::vector<ViewerCell> ViewerCells(WindowHandle viewer) {
    std::vector<HWND> windows;
    ::EnumChildWindows(HwndOf(viewer), CollectCell, reinterpret_cast<LPARAM>(&windows));
    std::vector<ViewerCell> cells;
    for (HWND window : windows) {
        RECT place{};
        ::GetWindowRect(window, &place);
        ::MapWindowPoints(nullptr, HwndOf(viewer), reinterpret_cast<POINT*>(&place), 2);
        cells.push_back({HandleOf(window),
                         Text(HandleOf(window)),
                         {place.left, place.top, place.right, place.bottom}});
    }
    return cells;
}

WindowHandle ValueCellNamed(WindowHandle viewer, const std::string& headers) {
    for (const ViewerCell& cell : ViewerCells(viewer)) {
        // The description must match exactly, and the first such cell wins.
        if (AccessibleOf(cell.window).description == headers) return cell.window;
    }
    ADD_FAILURE() << "no value cell " << headers;
    return nullptr;
}

bool PaintsSelected(WindowHandle cell) {
    const std::vector<std::uint32_t> painted = PaintedColours(cell);
    // One pixel in the system's current highlight colour is enough.
    return std::find(painted.begin(), painted.end(), ::GetSysColor(COLOR_HIGHLIGHT)) !=
           painted.end();
}

std::vector<WindowHandle> FocusEventsDuring(const std::function<void()>& action) {
    FocusEvents().clear();
    HWINEVENTHOOK hook =
        ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, OnFocusEvent,
                          ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    action();
    // Out-of-context events are queued to this thread, so the pump has to run before the hook is
    // removed.
    Pump(); // the events come through the message loop
    ::UnhookWinEvent(hook);
    return FocusEvents();
}

} // namespace win32_test
