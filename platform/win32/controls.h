// Win32 backend: what the dialog procedure tells the controls' side.
#pragma once

#include <windows.h>

namespace platform::win32 {

// A drop-down list reported a change: typing into its field (CBN_EDITCHANGE) leaves no item
// selected until the user picks one again (CBN_SELCHANGE). CB_SETCURSEL(-1) cannot say so: it
// would wipe the typed text.
void NoteListNotification(HWND combo, UINT code);

} // namespace platform::win32
