// Handles of the toolkit's windows and menus. They are opaque: only the backend that made one
// knows what it points to (a QWidget on Qt, an HWND or HMENU on Win32).
#pragma once

namespace platform {

struct OpaqueWindow;
using WindowHandle = OpaqueWindow*;

struct OpaqueMenu;
using MenuHandle = OpaqueMenu*;

} // namespace platform
