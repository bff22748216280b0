// The window's DPI where the system knows one per window (Windows 10 1607 on), the system's
// otherwise. The newer calls are looked up at run time so that the viewer loads on Windows 7.
#pragma once

#include <windows.h>

namespace hesklor::win32 {

UINT WindowDpi(HWND window);
// The window's outer size for this client size, at the window's DPI.
SIZE WindowSizeFor(HWND window, SIZE client);
// The dialog manager leaves re-laying out a dialog on a DPI change to the dialog itself.
void LayOutOwnDpiChanges(HWND dialog);

} // namespace hesklor::win32
