// Qt backend: reading and changing windows and controls by handle.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/qt/controls.h"
#include "platform/qt/widget.h"
#include "platform/toolkit.h"

namespace platform::toolkit {

using qt::WidgetOf;

// The ID comes from the property that SetControlId stored on the widget; a widget that never got
// one reads as 0.
int ControlId(WindowHandle control) {
    return qt::ControlId(WidgetOf(control));
}

void SetText(WindowHandle window, const std::string& text) {
    QWidget* widget = WidgetOf(window);
    const QString value = QString::fromUtf8(text);
    // Each control class keeps its text in a different property, so the casts pick the setter.
    // QPushButton and QCheckBox both match QAbstractButton. A widget that matches no cast gets the
    // text as its window title.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(value);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setEditText(value);
    else
        widget->setWindowTitle(value);
}

std::string GetText(WindowHandle window) {
    QWidget* widget = WidgetOf(window);
    QString value;
    // The casts mirror those in SetText, so text is read from the property it was written to. For
    // a combo it is the text on show, typed or picked.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        value = edit->text();
    else if (auto* label = qobject_cast<QLabel*>(widget))
        value = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        value = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        value = group->title();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        value = combo->currentText();
    else
        value = widget->windowTitle();
    return value.toStdString();
}

void Redraw(WindowHandle window) {
    // repaint() paints before it returns, where update() would wait for the event loop.
    WidgetOf(window)->repaint();
}

void Restore(WindowHandle window) {
    QWidget* widget = WidgetOf(window);
    // Minimized and maximized states belong to top-level windows, so a child control is only
    // shown.
    if (!widget->isWindow()) {
        widget->show();
        return;
    }
    if (widget->isVisible()) {
        widget->showNormal();
        return;
    }
    // Not shown yet: the modal loop shows it, and a window shown early would not be modal.
    widget->setWindowState(widget->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void FocusControl(WindowHandle control) {
    QWidget* widget = WidgetOf(control);
    widget->setFocus(Qt::TabFocusReason);
    // setFocus does nothing on a field that already has the focus, so the text is selected here in
    // any case.
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
}

int GetCheck(WindowHandle button) {
    auto* box = qobject_cast<QCheckBox*>(WidgetOf(button));
    // A handle that is not a check box reads as 0, the same as an unchecked box.
    return box && box->isChecked() ? 1 : 0;
}

void SetCheck(WindowHandle button, int check) {
    // setChecked does not emit clicked, the signal DialogWindow listens to, so setting a box from
    // code runs no command.
    if (auto* box = qobject_cast<QCheckBox*>(WidgetOf(button)))
        box->setChecked(check != 0);
}

void ShowControl(WindowHandle control, bool shown) {
    WidgetOf(control)->setVisible(shown);
}

void EnableControl(WindowHandle control, bool enabled) {
    WidgetOf(control)->setEnabled(enabled);
}

namespace {
QComboBox* ComboOf(WindowHandle combo) {
    return qobject_cast<QComboBox*>(WidgetOf(combo));
}
} // namespace

void ResetList(WindowHandle combo) {
    if (auto* list = ComboOf(combo))
        list->clear();
}

int AddListItem(WindowHandle combo, const std::string& text) {
    auto* list = ComboOf(combo);
    if (!list)
        return -1;
    list->addItem(QString::fromUtf8(text));
    // Items are appended, so the new one is last: the third item returns 2.
    return list->count() - 1;
}

int SelectListItem(WindowHandle combo, int index) {
    auto* list = ComboOf(combo);
    // With three items only 0 to 2 pass. An index of -1 is refused too, so this call cannot clear
    // a selection.
    if (!list || index < 0 || index >= list->count())
        return -1;
    // An editable combo must go through Select, which also drops its typed-text flag;
    // setCurrentIndex alone would leave SelectedListItem returning -1.
    if (auto* editable = dynamic_cast<qt::DropDownCombo*>(list))
        editable->Select(index);
    else
        list->setCurrentIndex(index);
    return index;
}

int SelectedListItem(WindowHandle combo) {
    auto* list = ComboOf(combo);
    if (!list)
        return -1;
    // After typing, currentIndex() can still name the old item, so the combo's own answer is used.
    if (auto* editable = dynamic_cast<qt::DropDownCombo*>(list))
        return editable->CurrentSelection();
    return list->currentIndex();
}

} // namespace platform::toolkit
