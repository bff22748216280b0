// Win32 backend: the dialog's real system menu.
#include "platform/toolkit.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window.h"

namespace platform::toolkit {

MenuHandle SystemMenu(WindowHandle dialog) {
    // FALSE returns the window's own copy of the menu, which can be changed; TRUE would reset it
    // and drop the items appended so far.
    return win32::HandleOf(::GetSystemMenu(win32::HwndOf(dialog), FALSE));
}

bool AppendMenuItem(MenuHandle menu, bool separator, unsigned id, const std::string& text) {
    const std::wstring label = win32::ToUtf16(text);
    // A separator has no text; otherwise the local label need only live through the call, as the
    // system copies it.
    return ::AppendMenuW(win32::HmenuOf(menu), separator ? MF_SEPARATOR : MF_STRING, id,
                         separator ? nullptr : label.c_str()) != FALSE;
}

void EnableMenuItem(MenuHandle menu, unsigned id, bool enabled) {
    ::EnableMenuItem(win32::HmenuOf(menu), id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

} // namespace platform::toolkit
