// The Windows screenshot tool's side that knows windows: running code inside a modal loop, and
// saving what a window paints, frame and caption included, as a PNG. Plain types only, so the
// side that knows the dialogs never sees <windows.h>.
#pragma once

#include <functional>
#include <string>

#include "platform/handles.h"

namespace capture {

// Runs `script` from the message loop once `window()` gives a window that is shown.
void WhenShown(std::function<platform::WindowHandle()> window, std::function<void()> script);
// A dialog's control by its ID, and its text set.
platform::WindowHandle ControlOf(platform::WindowHandle dialog, int id);
void SetControlText(platform::WindowHandle dialog, int id, const std::string& utf8);
// A click on the button.
void Click(platform::WindowHandle button);
// The window of this thread the user works in: the one most recently opened.
platform::WindowHandle ActiveWindow();
// A double-click on the first cell of the table viewer that shows this text.
void DoubleClickCell(platform::WindowHandle viewer, const std::string& utf8Text);
// The arrow keys, pressed in the window with the focus: down, then right, so many times each.
void ArrowKeys(int down, int right);
// Runs the thread's messages until `done` says so, or a minute has passed.
void PumpUntil(const std::function<bool()>& done);
// Sets the window's outer size, in pixels at 96 DPI (more on a screen of more).
void Resize(platform::WindowHandle window, int width, int height);
// Closes the window as its close box does.
void Close(platform::WindowHandle window);
// Writes the whole window as the system draws it into a PNG file; false when that fails.
bool SavePng(platform::WindowHandle window, const std::string& utf8Path);

} // namespace capture
