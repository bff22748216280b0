// Driving real Win32 windows in-process, by handle, as a user would: keys posted to the focused
// control and passed through the dialog's message loop, characters typed into fields, clicks,
// the clipboard, and the pixels a window paints. Plain types only, so that the files that know
// the dialogs never see <windows.h>.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace win32_test {

using platform::WindowHandle;

enum class Key { Enter, Escape, Tab, ShiftTab, Down, Space };

// Everything that waits on the message loop gives up after this long without progress.
constexpr int kStuckMs = 20000;

// While it lives, a window left open with nothing happening for kStuckMs (a script waiting on a
// window it never closes) is a test failure, and every dialog of the thread is ended. A long
// session that keeps acting is not stuck.
class Watchdog {
public:
    Watchdog();
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::shared_ptr<bool> m_alive;
};

// Runs `script` from the message loop once `window()` gives a visible window: the way to act
// inside a modal loop that is about to start. Closes what the script leaves stuck open.
void WhenShown(const std::function<WindowHandle()>& window, std::function<void()> script);
// Runs `script` on the next window of this thread that opens after this call, once it is shown
// (a modal dialog, a message box); the script must close it.
void OnNextWindow(std::function<void(WindowHandle window)> script);
// Handles every message waiting, as the modal loop does (dialog keys through IsDialogMessage).
void Pump();

// Focuses `target` and presses the key: down and up, through the message loop.
void PressKey(WindowHandle target, Key key);
// Replaces the field's text as a user does: focus, select all, type character by character
// (an empty text deletes the selection). A drop-down list's field takes the keys of the list.
void TypeInto(WindowHandle field, const std::string& utf8);
// Select all, then Ctrl+V with `utf8` on the clipboard.
void PasteInto(WindowHandle field, const std::string& utf8);
// A click with the mouse's left button: down and up over the button.
void Click(WindowHandle button);
// Opens the window's system menu from the keyboard (Alt+Space) and chooses its last entry
// (End, Enter).
void ChooseLastSystemMenuEntry(WindowHandle window);
// Sends a system command, as the system does for an entry of the system menu.
void SystemCommand(WindowHandle window, unsigned command);
// Opens the drop-down list and clicks its item.
void PickListItem(WindowHandle combo, int index);
int ListCount(WindowHandle combo);

std::string Text(WindowHandle window);
std::string ClassName(WindowHandle window);
bool IsShown(WindowHandle window);
WindowHandle Focused();
// The window's owner (for a dialog, the window it is modal over), or null.
WindowHandle Owner(WindowHandle window);
// Closes the window as its close box does.
void Close(WindowHandle window);
bool IsMinimized(WindowHandle window);
void Restore(WindowHandle window);

// The colours (0x00BBGGRR) the window paints, as WM_PRINT draws it now, client area only.
std::vector<std::uint32_t> PaintedColours(WindowHandle window);

} // namespace win32_test
