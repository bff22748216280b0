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
    for (const CMenu::Item& item : dialog.m_systemMenu.Items()) {
        if (!item.separator && item.id == (command & 0xFFF0u)) {
            dialog.OnSysCommand(command);
            return true;
        }
    }
    return false;
}

} // namespace platform
