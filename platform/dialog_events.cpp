/*
 * Turns a backend's reports into calls on the dialog's handlers; system commands, and shortcuts
 * that match one, are first looked up in the dialog's own system menu.
 */
#include "platform/dialog_events.h"

#include "platform/dialog.h"

namespace platform {

bool DialogEvents::InitDialog(CDialog& dialog, WindowHandle window) {
    dialog.Attach(window);
    return dialog.OnInitDialog();
}

void DialogEvents::Command(CDialog& dialog, int id) {
    dialog.OnCommand(id);
}

void DialogEvents::SelectionChanged(CDialog& dialog, int id) {
    dialog.OnSelectionChange(id);
}

void DialogEvents::Cancel(CDialog& dialog) {
    dialog.OnCancel();
}

std::optional<std::uint32_t> DialogEvents::TextColour(CDialog& dialog, WindowHandle control) {
    CDC dc;
    CWnd wnd(control);
    dialog.OnCtlColor(&dc, &wnd);
    if (!dc.HasTextColor())
        return std::nullopt;
    return dc.GetTextColor();
}

bool DialogEvents::SysCommand(CDialog& dialog, unsigned command) {
    // Only the lookup clears the low four bits: 0x0013 finds entry 0x0010, while OnSysCommand
    // still receives 0x0013.
    const CMenu::Item* item = dialog.m_systemMenu.FindItem(command & 0xFFF0u);
    if (!item)
        return false;
    // A greyed entry still returns true, which keeps the toolkit's default from running.
    if (item->enabled)
        dialog.OnSysCommand(command);
    return true;
}

void DialogEvents::Accelerator(CDialog& dialog, unsigned command) {
    if (dialog.m_systemMenu.FindItem(command))
        SysCommand(dialog, command);
    else
        dialog.OnCommand(static_cast<int>(command));
}

} // namespace platform
