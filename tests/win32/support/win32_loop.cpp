/*
 * Lets test code act while a modal loop has control of the thread. Every ties a callback to a
 * thread timer, OnTimer runs it from whichever loop is dispatching, and a callback that returns
 * true is removed; Watchdog, WhenShown and OnNextWindow are built on this. Register a script
 * before the call that opens its window, as a modal call returns only after the window closes. The
 * polls and the time of last progress are shared without a lock, so keep to one thread.
 */
#include "win32_loop.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/frame_loop.h"
#include "platform/win32/window.h"

namespace win32_test {

using platform::win32::HandleOf;
using platform::win32::HwndOf;

namespace {

using Clock = std::chrono::steady_clock;

// Thread timers, each ticking a callback until it says it is done. A tick never re-enters itself
// (a script may run a modal loop of its own, which dispatches timers too).
struct Poll {
    std::function<bool()> tick;
    bool running = false;
};

std::map<UINT_PTR, std::shared_ptr<Poll>>& Polls() {
    static std::map<UINT_PTR, std::shared_ptr<Poll>> polls;
    return polls;
}

VOID CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = Polls().find(id);
    // A timer message already queued can still arrive after its poll was removed.
    if (found == Polls().end()) {
        ::KillTimer(nullptr, id);
        return;
    }
    // This reference keeps the callback alive throughout its run, whatever happens to the map
    // meanwhile.
    const std::shared_ptr<Poll> poll = found->second;
    // Only this poll's nested ticks are dropped. Others go on, so the watchdog still works while a
    // script sits in a modal loop.
    if (poll->running) return;
    poll->running = true;
    const bool done = poll->tick();
    poll->running = false;
    if (done) {
        ::KillTimer(nullptr, id);
        Polls().erase(id);
    }
}

bool TimedOut(Clock::time_point since) {
    return Clock::now() - since > std::chrono::milliseconds(kStuckMs);
}

Clock::time_point& LastProgress() {
    static Clock::time_point last = Clock::now();
    return last;
}

bool IsDialogWindow(HWND window) {
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    // #32770 is the system's window class for dialogs, message boxes included.
    return std::wstring(name) == L"#32770";
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM found) {
    if (::IsWindowVisible(window) && IsDialogWindow(window))
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    // TRUE continues the enumeration.
    return TRUE;
}

// The visible dialogs and message boxes of this thread.
std::vector<HWND> ShownDialogs() {
    std::vector<HWND> found;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

void NoteProgress() {
    LastProgress() = Clock::now();
}

void Every(unsigned milliseconds, std::function<bool()> tick) {
    // Without a window the system picks the timer's id. The callback cannot run before it is
    // stored below, since timers fire only from a message loop. Intervals under 10 ms are raised
    // to 10.
    const UINT_PTR id = ::SetTimer(nullptr, 0, milliseconds, OnTimer);
    Polls()[id] = std::make_shared<Poll>(Poll{std::move(tick)});
}

Watchdog::Watchdog() : m_alive(std::make_shared<bool>(true)) {
    NoteProgress();
    // The tick shares the flag rather than pointing to the Watchdog, so it may outlive it: it
    // finds the flag false on its next tick and removes itself.
    Every(500, [alive = m_alive] {
        if (!*alive) return true;
        if (TimedOut(LastProgress())) {
            ADD_FAILURE() << "a window was left open with nothing happening";
            for (HWND window : ShownDialogs())
                ::EndDialog(window, IDCANCEL);
            // Starts a new full period, so the failure is not repeated every 500 ms while the
            // dialogs close.
            NoteProgress();
        }
        return false;
    });
}

Watchdog::~Watchdog() {
    *m_alive = false;
}

void WhenShown(const std::function<WindowHandle()>& window, std::function<void()> script) {
    const Clock::time_point started = Clock::now();
    // Copies both functions, as the caller's may be gone when the timer fires.
    Every(1, [=] {
        const WindowHandle shown = window();
        if (shown && ::IsWindowVisible(HwndOf(shown))) {
            NoteProgress();
            script();
            return true;
        }
        if (TimedOut(started)) {
            ADD_FAILURE() << "the window never showed";
            return true;
        }
        return false;
    });
}

void OnNextWindow(std::function<void(WindowHandle)> script) {
    // Dialogs already showing are left out: with a dialog open, the message box it raises is the
    // one found. One that exists but is hidden now counts as new once shown.
    const std::vector<HWND> before = ShownDialogs();
    const Clock::time_point started = Clock::now();
    Every(10, [=] {
        for (HWND window : ShownDialogs()) {
            if (std::find(before.begin(), before.end(), window) == before.end()) {
                NoteProgress();
                script(HandleOf(window));
                return true;
            }
        }
        if (TimedOut(started)) {
            ADD_FAILURE() << "the expected window never opened";
            return true;
        }
        return false;
    });
}

void Pump() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Posted again for the outer loop, which would otherwise never learn that it should end.
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        // Messages without a window, such as those of the timers above, have no root and go
        // straight to dispatch.
        HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        // IsDialogMessage has already dispatched what it accepts, so handling the message further
        // would deliver it twice.
        if (root && IsDialogWindow(root) && ::IsDialogMessageW(root, &message)) continue;
        if (platform::win32::TranslateFrameMessage(message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

} // namespace win32_test
