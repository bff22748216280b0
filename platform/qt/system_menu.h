// Qt backend: the dialog's system-menu entries. The window manager owns the real window menu
// here, so the entries a dialog adds are offered as its context menu instead.
#pragma once

#include <QPoint>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform::qt {

class SystemMenu {
public:
    void Append(bool separator, unsigned id, const std::string& text);
    // A greyed entry shows, but cannot be chosen.
    void Enable(unsigned id, bool enabled);
    // True when some entry is a command, not only a separator.
    bool HasCommands() const;
    // Shows the entries as a context menu at `position`; the chosen entry's command ID, once
    // the menu has closed.
    std::optional<unsigned> Choose(QWidget* parent, const QPoint& position) const;

private:
    struct Entry {
        bool separator;
        unsigned id;
        std::string text;
        bool enabled;
    };
    std::vector<Entry> m_entries;
};

} // namespace platform::qt
