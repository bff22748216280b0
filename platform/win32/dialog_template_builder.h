// Win32 backend: a dialog template from res/ as the extended in-memory template the system's
// dialog manager lays out (DLGTEMPLATEEX followed by one DLGITEMTEMPLATEEX per control).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/dialog_template.h"

namespace platform::win32 {

// The order controls are created in, as indexes into the template: template order, except that
// a static caption comes directly before the control it names (the system names an edit by the
// static text before it). Statics take no focus, so the tab order stays the template's.
std::vector<std::size_t> CreationOrder(const DialogTemplate& dialogTemplate);

// The template in memory, DWORD-aligned as DialogBoxIndirectParamW wants it.
std::vector<std::uint16_t> BuildDialogTemplate(const DialogTemplate& dialogTemplate);

// The controls of a dialog just made from that template, each with its row.
struct CreatedControl {
    HWND window;
    const ControlTemplate& control;
};
std::vector<CreatedControl> CreatedControls(HWND dialog, const DialogTemplate& dialogTemplate);

} // namespace platform::win32
