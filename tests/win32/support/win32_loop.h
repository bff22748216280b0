// The message loop of a test of real Win32 windows: code run from inside a modal loop, the next
// window that opens, the pending messages handled as the dialog's loop handles them, and a
// watchdog for windows left open. Plain types only (see win32_driver.h).
#pragma once

#include <functional>
#include <memory>

#include "platform/handles.h"

namespace win32_test {

using platform::WindowHandle;

// Everything that waits on the message loop gives up after this long without progress.
constexpr int kStuckMs = 20000;

// While it lives, a window left open with nothing happening for kStuckMs (a script waiting on a
// window it never closes) is a test failure, and every dialog of the thread is ended. A long
// session that keeps acting is not stuck.
class Watchdog {
public:
    Watchdog();
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::shared_ptr<bool> m_alive;
};

// Every action of a script tells the watchdog here.
void NoteProgress();

// Calls `tick` from the message loop every `milliseconds` until it returns true.
void Every(unsigned milliseconds, std::function<bool()> tick);
// Runs `script` from the message loop once `window()` gives a visible window: the way to act
// inside a modal loop that is about to start.
void WhenShown(const std::function<WindowHandle()>& window, std::function<void()> script);
// Runs `script` on the next dialog of this thread that is shown after this call (a modal
// dialog, a message box); the script must close it.
void OnNextWindow(std::function<void(WindowHandle window)> script);
// Handles every message waiting, as the modal loop does (dialog keys through IsDialogMessage).
void Pump();

} // namespace win32_test
