// Qt backend: the window of a CDialog, built from its template; routes input back to the
// dialog through DialogEvents.
#pragma once

#include <QColor>
#include <QDialog>
#include <optional>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/qt/system_menu.h"
#include "platform/toolkit.h"

class CDialog;

namespace platform::qt {

class DialogWindow : public QDialog {
public:
    DialogWindow(CDialog& owner, const DialogTemplate& dialogTemplate, QWidget* parent);

    QWidget* Control(int id) const;
    // The first control that takes the keyboard focus, in template order.
    QWidget* FirstTabStop() const;
    SystemMenu& Menu() { return m_systemMenu; }
    // The shortcut works in the whole window, whatever control has the focus.
    void AddShortcut(const toolkit::Shortcut& shortcut);

    // The colour request of a static control: the dialog's answer, if it gives one.
    std::optional<QColor> TextColourFor(QWidget* control);

    void reject() override;
    void accept() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* CreateControl(const ControlTemplate& control);
    // A click, or Enter; it may open a modal window (a message box, the table viewer).
    void RunCommand(int id);
    // An item of a drop-down list picked (the same one again too: the dialog's answer to it
    // does not depend on a change).
    void SelectionChanged(int id);
    // Once a modal window the dialog opened has closed, the dialog is the active window again,
    // so that its keys and shortcuts work: the window manager would give the activation back,
    // but a display without one leaves no window active.
    void ReclaimActivation();

    CDialog& m_owner;
    std::vector<QWidget*> m_controls; // template order
    SystemMenu m_systemMenu;
};

} // namespace platform::qt
