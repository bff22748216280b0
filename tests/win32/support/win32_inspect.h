// What a user, or a screen reader, finds in a real Win32 window: its frame, font and layout,
// its system menu and icons, a control's accessible name. Plain types only (see win32_driver.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace win32_test {

using platform::WindowHandle;

struct Rect {
    int left, top, right, bottom;
    bool operator==(const Rect&) const = default;
};
void PrintTo(const Rect& rect, std::ostream* os);

struct Frame {
    bool caption, systemMenu, minimizeBox, maximizeBox, resizable, appWindow;
};
Frame FrameOf(WindowHandle window);

// The face of the font the window draws its text in, and that font's height in pixels.
std::string FontFace(WindowHandle window);
// A place and size in the dialog's units, in pixels of its client area, mapped as the dialog
// manager maps a control of the template (each of the four numbers on its own).
Rect DialogUnitsToPixels(WindowHandle dialog, int x, int y, int cx, int cy);
Rect ClientSize(WindowHandle window);
// A control's rectangle in its dialog's client area.
Rect PlaceInDialog(WindowHandle control);
// Pixels the control's text takes in the control's font, on one line.
int TextWidth(WindowHandle control);
int LineHeight(WindowHandle control);

// The dialog's child control that holds the keyboard focus (a drop-down list for its field).
WindowHandle FocusedControl(WindowHandle dialog);
int ControlId(WindowHandle control);
// The static text just before the control in z-order (what the system names it by), or null.
WindowHandle StaticBefore(WindowHandle control);
// What a screen reader announces as the control's name.
std::string AccessibleName(WindowHandle control);
// What a screen reader learns of a window from its accessible object (MSAA): role and state are
// the ROLE_SYSTEM_* and STATE_SYSTEM_* numbers.
struct AccessibleFacts {
    std::string name, description, defaultAction;
    long role = 0, state = 0;
};
AccessibleFacts AccessibleOf(WindowHandle control);

// The entries of the window's system menu, a separator as "-".
std::vector<std::string> SystemMenuEntries(WindowHandle window);
// True when the system-menu entry with this command is greyed (and cannot be chosen).
bool SystemMenuEntryGreyed(WindowHandle window, unsigned command);
// The texts of the window's controls, in creation order (icons aside).
std::vector<std::string> ControlTexts(WindowHandle window);
// True when one of the window's controls shows an icon.
bool ShowsIcon(WindowHandle window);
// The colours (0x00BBGGRR) the window paints, as WM_PRINT draws it now, client area only.
std::vector<std::uint32_t> PaintedColours(WindowHandle window);
// True when the window has an icon of its own of that size (big: task bar, Alt+Tab).
bool HasIcon(WindowHandle window, bool big);

} // namespace win32_test
