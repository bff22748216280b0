// Win32 backend: what the document window's message loop does with a message before it is
// dispatched (the menu's shortcuts, Tab and Enter between its controls), for any loop that
// runs while the window is open: its own, and a test's.
#pragma once

#include <windows.h>

namespace platform::win32 {

// True when the message was a frame window's shortcut or dialog key, and has been handled.
bool TranslateFrameMessage(MSG& message);

} // namespace platform::win32
