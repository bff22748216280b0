// Win32 backend: the name a screen reader announces for a control. The system guesses an edit's
// name from the static text before it, and a drop-down list's from its own text; a control whose
// caption is a check box or a group box, or a drop-down list, is named here explicitly.
#pragma once

#include <windows.h>

#include <string>

namespace platform::win32 {

// From now on the control's accessible object answers `name` as its name; everything else is
// the system's own accessible object for it.
void SetAccessibleName(HWND control, const std::wstring& name);

} // namespace platform::win32
