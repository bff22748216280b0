// Win32 backend: the system's handle behind an opaque window or menu handle.
#pragma once

#include <windows.h>

#include "platform/handles.h"

namespace platform::win32 {

inline HWND HwndOf(WindowHandle handle) {
    return reinterpret_cast<HWND>(handle);
}

inline WindowHandle HandleOf(HWND hwnd) {
    return reinterpret_cast<WindowHandle>(hwnd);
}

inline HMENU HmenuOf(MenuHandle handle) {
    return reinterpret_cast<HMENU>(handle);
}

inline MenuHandle HandleOf(HMENU menu) {
    return reinterpret_cast<MenuHandle>(menu);
}

} // namespace platform::win32
