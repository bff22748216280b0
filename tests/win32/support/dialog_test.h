// Driving the real Win32 dialogs of the checks in-process: modal runs, fields by control ID,
// keys, clicks, recorded message boxes, the verdict colour from the painted pixels. Knows the
// dialogs, never <windows.h> (the handle side is win32_driver.h).
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "message_log.h"
#include "platform/dialog.h"
#include "random_use_model.h"
#include "win32_driver.h"

using random_use::Colour;
using win32_test::Key;
using win32_test::WindowHandle;

// Runs dlg.DoModal(); `script` runs inside the dialog's modal loop once its window is shown.
// A dialog left open by the script is a test failure (and is closed). Returns DoModal's result.
int RunModal(CDialog& dlg, const std::function<void()>& script);

WindowHandle Control(CDialog& dlg, int id);
// Replaces a field's text the way a user does: select all, type.
void TypeInto(CDialog& dlg, int id, const std::string& utf8);
// Types into each field in turn.
struct FieldText {
    int id;
    const char* text;
};
void Fill(CDialog& dlg, std::initializer_list<FieldText> fields);
// Focuses control `id` and presses the key.
void PressKey(CDialog& dlg, int id, Key key);
void Click(CDialog& dlg, int id);
std::string Text(CDialog& dlg, int id);

// The one verdict colour (black, dark green or red) the control paints in; nothing when it
// paints in none or in several of them.
std::optional<Colour> VerdictColour(CDialog& dlg, int id);

namespace random_use {
void PrintTo(Colour colour, std::ostream* os);
}
