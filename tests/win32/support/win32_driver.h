// Driving real Win32 windows in-process, by handle, as a user would: keys posted to the focused
// control and passed through the dialog's message loop, characters typed into fields, clicks,
// the clipboard, the system menu. Plain types only, so that the files that know the dialogs
// never see <windows.h>.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "win32_loop.h"

namespace win32_test {

using platform::WindowHandle;

enum class Key { Enter, Escape, Tab, ShiftTab, Up, Down, Left, Right, Space, F5, Home };

// Focuses `target` and presses the key: down and up, through the message loop.
void PressKey(WindowHandle target, Key key);
// Replaces the field's text as a user does: focus, select all, type character by character
// (an empty text deletes the selection). A drop-down list's field takes the keys of the list.
void TypeInto(WindowHandle field, const std::string& utf8);
// Select all, then Ctrl+V with `utf8` on the clipboard.
void PasteInto(WindowHandle field, const std::string& utf8);
// Focuses `target` and presses the letter with Ctrl and Shift held, through the message loop.
void PressCtrlShift(WindowHandle target, char letter);
// The same with Ctrl alone.
void PressCtrl(WindowHandle target, char letter);
// The clipboard: its Unicode text (as UTF-8, CR LF as stored), its "HTML Format" as stored, and
// a text put on it.
std::string ClipboardText();
std::string ClipboardHtmlFormat();
void SetClipboardText(const std::string& utf8);
// While it lives, another thread holds the clipboard open, as a program reading it does.
class ClipboardHeldElsewhere {
public:
    ClipboardHeldElsewhere();
    ~ClipboardHeldElsewhere();
    ClipboardHeldElsewhere(const ClipboardHeldElsewhere&) = delete;
    ClipboardHeldElsewhere& operator=(const ClipboardHeldElsewhere&) = delete;

private:
    struct Holder;
    std::unique_ptr<Holder> m_holder;
};
// A click with the mouse's left button: down and up over the button.
void Click(WindowHandle button);
// The mouse's left button clicked, or double-clicked, in the middle of the window.
void MouseClick(WindowHandle window);
void DoubleClick(WindowHandle window);
// Opens the window's system menu from the keyboard (Alt+Space) and chooses its last entry
// (End, Enter).
void ChooseLastSystemMenuEntry(WindowHandle window);
// Sends a system command, as the system does for an entry of the system menu.
void SystemCommand(WindowHandle window, unsigned command);
// Opens the drop-down list and clicks its item.
void PickListItem(WindowHandle combo, int index);
int ListCount(WindowHandle combo);

std::string Text(WindowHandle window);
bool IsShown(WindowHandle window);
WindowHandle Focused();
// Whether all of an edit field's text is selected (none, where it has none).
bool AllSelected(WindowHandle edit);
// The window's owner (for a dialog, the window it is modal over), or null.
WindowHandle Owner(WindowHandle window);
// Closes the window as its close box does.
void Close(WindowHandle window);
bool IsMinimized(WindowHandle window);
void Restore(WindowHandle window);

} // namespace win32_test
