// Qt backend: the window of a CDialog, built from its template; routes input back to the
// dialog through DialogEvents.
#pragma once

#include <QColor>
#include <QDialog>
#include <optional>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/qt/system_menu.h"

class CDialog;

namespace platform::qt {

class DialogWindow : public QDialog {
public:
    DialogWindow(CDialog& owner, const DialogTemplate& dialogTemplate, QWidget* parent);

    QWidget* Control(int id) const;
    // The first control that takes the keyboard focus, in template order.
    QWidget* FirstTabStop() const;
    SystemMenu& Menu() { return m_systemMenu; }

    // The colour request of a static control: the dialog's answer, if it gives one.
    std::optional<QColor> TextColourFor(QWidget* control);

    void reject() override;
    void accept() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* CreateControl(const ControlTemplate& control);

    CDialog& m_owner;
    std::vector<QWidget*> m_controls; // template order
    SystemMenu m_systemMenu;
};

} // namespace platform::qt
