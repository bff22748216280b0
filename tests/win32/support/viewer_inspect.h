// The table viewer (hesklor.dll) as a user finds it on the screen: the windows of its cells with
// their texts and places; and what the system tells screen readers when the focus moves. Plain
// types only (see win32_driver.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win32_inspect.h"

namespace win32_test {

struct ViewerCell {
    WindowHandle window;
    std::string text;
    Rect place; // in the viewer's client area
};

// The cells of the viewer's table, headers and values; none when it shows no table.
std::vector<ViewerCell> ViewerCells(WindowHandle viewer);

// The value cell a screen reader describes by these headers, e.g.
// "两管制定风量系统/办公建筑/粗效过滤" (a test failure and null when there is none).
WindowHandle ValueCellNamed(WindowHandle viewer, const std::string& headers);

// True when the cell paints in the system's colour of a selection.
bool PaintsSelected(WindowHandle cell);

// The windows the system reported to screen readers as getting the focus (EVENT_OBJECT_FOCUS)
// while `action` ran, in order.
std::vector<WindowHandle> FocusEventsDuring(const std::function<void()>& action);

} // namespace win32_test
