// Win32 backend: one-line statics whose text is a little wider than their box. With a face of
// other widths than the template's (a Song face standing in for 宋体), such a text would wrap or
// be cut and lose its end; the static grows to its text instead, about its alignment side.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/win32/dialog_template_builder.h"

namespace platform::win32 {

// Every text static among the controls, measured in the dialog's font.
void FitOneLineStatics(HWND dialog, const std::vector<CreatedControl>& controls);

} // namespace platform::win32
