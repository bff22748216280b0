// Win32 backend: a dialog's keyboard shortcuts. The modal loop of the system's dialog manager
// has no accelerator table; it does show every message to a message filter of the dialog's
// thread (WH_MSGFILTER, MSGF_DIALOGBOX) before it handles it, whatever control has the focus.
#pragma once

#include <windows.h>

#include "platform/toolkit.h"

class CDialog;

namespace platform::win32 {

// From now on the dialog answers the shortcut; the filter is installed with the thread's first.
void AddShortcut(HWND dialog, CDialog& owner, const toolkit::Shortcut& shortcut);
// The dialog is going: its shortcuts go, and the filter with the thread's last.
void RemoveShortcuts(HWND dialog);

} // namespace platform::win32
