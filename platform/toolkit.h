// What the framework needs from a toolkit. Each backend folder (platform/qt/, platform/win32/)
// defines every function here and the build links exactly one of them. Only plain C++ types
// cross, so a backend file can include this beside its toolkit's own headers; the rooms above
// platform/ never include it. Texts are UTF-8.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/handles.h"

class CDialog;

namespace platform::toolkit {

// The process.

// The command line as the user typed it, element 0 the program; empty when the system cannot
// split it. Called before the toolkit starts, so options the toolkit would take out still count.
std::vector<std::string> CommandLine(int argc, char** argv);
// Starts the toolkit, runs `body` while it is up and returns what `body` returns.
int RunApplication(int argc, char** argv, const std::function<int()>& body);
// The executable's file name without its extension: the caption of every message box.
std::string ExecutableName();
// The modal window the user is working in now, or null.
WindowHandle ActiveModalWindow();
// A message box with an OK button and the exclamation icon, owned by the active modal window;
// returns when the user has closed it.
void ShowMessageBox(const std::string& caption, const std::string& text);

// Dialogs. A dialog is built from its template, then the backend reports its life to the
// dialog through platform/dialog_events.h: InitDialog once its controls exist, then commands,
// colour requests and system commands while it runs.

// Runs the dialog modally over `owner` (may be null); returns the value given to EndDialog.
int RunModal(CDialog& dialog, const DialogTemplate& dialogTemplate, WindowHandle owner);
void EndDialog(WindowHandle dialog, int result);
// The dialog's control with this ID, or null.
WindowHandle Control(WindowHandle dialog, int id);
// The icon resource `iconId` as the window's large or small icon.
void SetIcon(WindowHandle dialog, int iconId, bool big);
// The menu the dialog's own system commands go in (null when it has none); a command chosen
// from it reaches the dialog as DialogEvents::SysCommand.
MenuHandle SystemMenu(WindowHandle dialog);
bool AppendMenuItem(MenuHandle menu, bool separator, unsigned id, const std::string& text);
// Enables the entry with this command ID, or greys it: a greyed entry cannot be chosen.
void EnableMenuItem(MenuHandle menu, unsigned id, bool enabled);

// A key the dialog answers whatever control has the focus: a letter or digit with modifiers.
struct Shortcut {
    bool control;
    bool shift;
    bool alt;
    char key; // 'A' to 'Z' or '0' to '9'
    unsigned command;
};
// From now until the dialog ends, the shortcut reaches it as DialogEvents::Accelerator.
void AddShortcut(WindowHandle dialog, const Shortcut& shortcut);

// Puts a text on the clipboard twice: as plain text (lines separated by "\n") and as an HTML
// fragment, each in the system's own form. False when the clipboard cannot be had.
bool SetClipboard(WindowHandle owner, const std::string& text, const std::string& htmlFragment);

// Windows and controls, each found by handle. Null handles are never passed.

int ControlId(WindowHandle control);
// The caption of a window, or the text of a control (for a drop-down, its edit field).
void SetText(WindowHandle window, const std::string& text);
std::string GetText(WindowHandle window);
// Repaints at once.
void Redraw(WindowHandle window);
// Restores a minimized or maximized window; one not shown yet is shown restored.
void Restore(WindowHandle window);
// Shows or hides a dialog's control; enables it or greys it (a greyed control takes no input
// and no focus).
void ShowControl(WindowHandle control, bool shown);
void EnableControl(WindowHandle control, bool enabled);
// Gives a dialog's control the keyboard focus; an edit field's text is then all selected, as
// when the user tabs into it.
void FocusControl(WindowHandle control);
// Check boxes: 0 or 1.
int GetCheck(WindowHandle button);
void SetCheck(WindowHandle button, int check);
// Drop-down lists. Indexes count from 0; -1 is "none" and the error answer.
void ResetList(WindowHandle combo);
int AddListItem(WindowHandle combo, const std::string& text);
int SelectListItem(WindowHandle combo, int index);
// -1 when no item is selected, also after the user typed into the edit field.
int SelectedListItem(WindowHandle combo);

} // namespace platform::toolkit
