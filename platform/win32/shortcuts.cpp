/*
 * Answers a dialog's shortcut keys ahead of the dialog manager. AddShortcut stores entries in a
 * list kept per thread; the filter checks key presses against it in order and passes the first
 * match's command to its owner through DialogEvents. Entries hold plain pointers to their owner,
 * so RemoveShortcuts must run before the owner goes.
 */
#include "platform/win32/shortcuts.h"

#include <vector>

#include "platform/dialog_events.h"

namespace platform::win32 {

namespace {

struct DialogShortcut {
    HWND dialog;
    CDialog* owner;
    toolkit::Shortcut shortcut;
};

struct ThreadShortcuts {
    HHOOK filter = nullptr;
    std::vector<DialogShortcut> shortcuts;
};

// A hook belongs to its thread, and so do the dialogs it serves.
thread_local ThreadShortcuts t_shortcuts;

bool Held(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

// Modifiers must match exactly: an entry for Ctrl+S is not answered by Ctrl+Shift+S.
bool Pressed(const toolkit::Shortcut& shortcut, const MSG& message) {
    // The virtual keys of letters and digits are their upper-case ASCII codes.
    return message.wParam == static_cast<WPARAM>(shortcut.key) &&
           Held(VK_CONTROL) == shortcut.control && Held(VK_SHIFT) == shortcut.shift &&
           Held(VK_MENU) == shortcut.alt;
}

LRESULT CALLBACK MessageFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX) {
        const MSG& message = *reinterpret_cast<const MSG*>(lParam);
        // Keys pressed with Alt held arrive as WM_SYSKEYDOWN.
        if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
            for (const DialogShortcut& entry : t_shortcuts.shortcuts) {
                const bool inDialog =
                    message.hwnd == entry.dialog || ::IsChild(entry.dialog, message.hwnd);
                if (!inDialog || !Pressed(entry.shortcut, message)) continue;
                // TRUE: the dialog manager neither handles nor dispatches the key.
                DialogEvents::Accelerator(*entry.owner, entry.shortcut.command);
                // Leaving at once also keeps the loop from going on over a list the command may
                // have changed.
                return TRUE;
            }
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

void AddShortcut(HWND dialog, CDialog& owner, const toolkit::Shortcut& shortcut) {
    if (!t_shortcuts.filter) {
        t_shortcuts.filter =
            ::SetWindowsHookExW(WH_MSGFILTER, MessageFilter, nullptr, ::GetCurrentThreadId());
        // Nothing is stored without a filter, so the next call tries to install it again.
        if (!t_shortcuts.filter) return;
    }
    t_shortcuts.shortcuts.push_back({dialog, &owner, shortcut});
}

void RemoveShortcuts(HWND dialog) {
    std::erase_if(t_shortcuts.shortcuts,
                  [dialog](const DialogShortcut& entry) { return entry.dialog == dialog; });
    if (t_shortcuts.shortcuts.empty() && t_shortcuts.filter) {
        ::UnhookWindowsHookEx(t_shortcuts.filter);
        t_shortcuts.filter = nullptr;
    }
}

} // namespace platform::win32
