/*
 * Collects a dialog's extra commands and offers them as a popup menu. The toolkit functions at the
 * end find the list through the dialog's window and pass it around as an opaque handle, while the
 * entries themselves stay plain data. A QMenu is built from them afresh each time the user is
 * asked, so changes made between two showings appear in the next one.
 */
#include "platform/qt/system_menu.h"

#include <QMenu>

#include "platform/qt/dialog_window.h"
#include "platform/qt/widget.h"
#include "platform/toolkit.h"

namespace platform::qt {

void SystemMenu::Append(bool separator, unsigned id, const std::string& text) {
    m_entries.push_back({separator, id, text, true});
}

void SystemMenu::Enable(unsigned id, bool enabled) {
    for (Entry& entry : m_entries) {
        // Separators are skipped because their id means nothing and could equal a command's; an id
        // that matches no entry changes nothing.
        if (!entry.separator && entry.id == id)
            entry.enabled = enabled;
    }
}

bool SystemMenu::HasCommands() const {
    for (const Entry& entry : m_entries) {
        if (!entry.separator)
            return true;
    }
    return false;
}

std::optional<unsigned> SystemMenu::Choose(QWidget* parent, const QPoint& position) const {
    QMenu menu(parent);
    for (const Entry& entry : m_entries) {
        if (entry.separator) {
            // A separator ahead of the first command is dropped: separator, command, separator,
            // command shows just one line, between the two commands.
            if (!menu.isEmpty())
                menu.addSeparator();
            continue;
        }
        // A tab in the text sets off the entry's shortcut, shown on the right.
        QAction* action = menu.addAction(QString::fromUtf8(entry.text));
        action->setData(entry.id);
        action->setEnabled(entry.enabled);
    }
    // Waits until the menu closes, and gives null when it is dismissed without a choice. The
    // action belongs to the local menu, so its ID is read before returning.
    const QAction* chosen = menu.exec(position);
    if (!chosen)
        return std::nullopt;
    return chosen->data().toUInt();
}

} // namespace platform::qt

namespace platform::toolkit {

MenuHandle SystemMenu(WindowHandle dialog) {
    auto* window = dynamic_cast<qt::DialogWindow*>(qt::WidgetOf(dialog));
    // The handle is the address of the window's own SystemMenu, so it must not outlive the dialog.
    return window ? reinterpret_cast<MenuHandle>(&window->Menu()) : nullptr;
}

bool AppendMenuItem(MenuHandle menu, bool separator, unsigned id, const std::string& text) {
    reinterpret_cast<qt::SystemMenu*>(menu)->Append(separator, id, text);
    return true;
}

void EnableMenuItem(MenuHandle menu, unsigned id, bool enabled) {
    reinterpret_cast<qt::SystemMenu*>(menu)->Enable(id, enabled);
}

} // namespace platform::toolkit
