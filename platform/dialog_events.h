// What a toolkit backend tells a running dialog: the one way back from a backend into the
// framework. Plain types only, like platform/toolkit.h, so a backend file can include it
// beside its toolkit's headers.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/handles.h"

class CDialog;

namespace platform {

struct DialogEvents {
    // The dialog's window exists with all its controls: binds it to the dialog and runs
    // OnInitDialog. True when the backend should put the focus on the first tab stop.
    static bool InitDialog(CDialog& dialog, WindowHandle window);
    // A click on button `id`; Enter arrives as IDOK.
    static void Command(CDialog& dialog, int id);
    // The user picked an item of drop-down list `id` (by mouse or keys; not when the dialog
    // selects one itself). A backend may report the item already selected picked again.
    static void SelectionChanged(CDialog& dialog, int id);
    // Esc or the close box.
    static void Cancel(CDialog& dialog);
    // A static control is about to paint: its text colour (0x00BBGGRR), if the dialog sets one.
    static std::optional<std::uint32_t> TextColour(CDialog& dialog, WindowHandle control);
    // A system command: true when it was one of the entries the dialog put in its system menu
    // (compared with the low four bits cleared), which the dialog has run if it is enabled;
    // false leaves it to the toolkit's default.
    static bool SysCommand(CDialog& dialog, unsigned command);
    // A shortcut of the dialog was pressed (toolkit::AddShortcut). A command that is an entry of
    // the dialog's system menu runs as that system command, and only while the entry is enabled,
    // as the system's accelerators do; any other command reaches the dialog as a click would.
    static void Accelerator(CDialog& dialog, unsigned command);
};

} // namespace platform
