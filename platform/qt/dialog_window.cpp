#include "platform/qt/dialog_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "platform/dialog_events.h"
#include "platform/qt/controls.h"
#include "platform/qt/dialog_font.h"
#include "platform/qt/icons.h"
#include "platform/qt/widget.h"
#include "platform/types.h"

namespace platform::qt {

namespace {

Qt::Alignment StaticAlignment(unsigned style) {
    Qt::Alignment alignment = Qt::AlignLeft;
    if (style & kCenter)
        alignment = Qt::AlignHCenter;
    else if (style & kRight)
        alignment = Qt::AlignRight;
    return alignment | ((style & kVCenter) ? Qt::AlignVCenter : Qt::AlignTop);
}

// A static one line high whose text is a little wider than its box would wrap and lose its end;
// it grows to its text instead, about the side it is aligned to.
QRect FitOneLineText(QRect box, const QFontMetrics& metrics, const QString& text, unsigned style) {
    const int needed = metrics.horizontalAdvance(text);
    if (needed <= box.width() || box.height() >= 2 * metrics.lineSpacing())
        return box;
    const int extra = needed - box.width();
    if (style & kCenter)
        return box.adjusted(-extra / 2, 0, extra - extra / 2, 0);
    if (style & kRight)
        return box.adjusted(-extra, 0, 0, 0);
    return box.adjusted(0, 0, extra, 0);
}

Qt::WindowFlags WindowFlagsFor(const DialogTemplate& dialogTemplate) {
    // Caption, system menu and close box, fixed size, no maximize box.
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // An application window is a normal top-level window with its own task-bar entry.
    flags |= (dialogTemplate.style & kAppWindow) ? Qt::Window : Qt::Dialog;
    if (dialogTemplate.style & kMinimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

} // namespace

DialogWindow::DialogWindow(CDialog& owner, const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), m_owner(owner) {
    setWindowFlags(WindowFlagsFor(dialogTemplate));
    setWindowTitle(QString::fromUtf8(dialogTemplate.title));
    setFont(DialogFont(dialogTemplate.font, dialogTemplate.pointSize));

    const BaseUnits units = DialogBaseUnits(font());
    const QRect client = DialogUnitsToPixels(units, 0, 0, dialogTemplate.cx, dialogTemplate.cy);
    setFixedSize(client.size());

    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = CreateControl(control);
        SetControlId(widget, control.id);
        QRect geometry = DialogUnitsToPixels(units, control.x, control.y, control.cx, control.cy);
        if (control.kind == ControlKind::DropDownCombo || control.kind == ControlKind::DropDownList)
            // the template height is the open list's
            geometry.setHeight(widget->sizeHint().height());
        if (control.kind == ControlKind::Icon) // an icon control takes the icon's own size
            geometry.setSize(QSize(32, 32));
        if (control.kind == ControlKind::Static)
            geometry = FitOneLineText(geometry, widget->fontMetrics(), QString::fromUtf8(control.text), control.style);
        widget->setGeometry(geometry);
        if (widget->focusPolicy() != Qt::NoFocus) {
            if (previousTabStop)
                setTabOrder(previousTabStop, widget);
            previousTabStop = widget;
        }
        m_controls.push_back(widget);
    }

    // Captions name their controls for screen readers.
    for (const ControlTemplate& control : dialogTemplate.controls) {
        if (control.labelFor == 0)
            continue;
        QWidget* target = Control(control.labelFor);
        if (!target)
            continue;
        // As Windows names it: the caption without its mnemonic's marker ("气候区(Z)：").
        QString name = QString::fromUtf8(control.text);
        if (const qsizetype mnemonic = name.indexOf(QLatin1Char('&')); mnemonic >= 0) name.remove(mnemonic, 1);
        target->setAccessibleName(name);
        if (auto* label = qobject_cast<QLabel*>(Control(control.id)))
            label->setBuddy(target);
    }
}

QWidget* DialogWindow::CreateControl(const ControlTemplate& control) {
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
    case ControlKind::DefPushButton:
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, this);
        button->setAutoDefault(true);
        button->setDefault(control.kind == ControlKind::DefPushButton);
        connect(button, &QPushButton::clicked, this,
                [this, id = control.id] { RunCommand(id); });
        return button;
    }
    case ControlKind::AutoCheckBox: {
        auto* box = new QCheckBox(text, this);
        connect(box, &QCheckBox::clicked, this,
                [this, id = control.id] { RunCommand(id); });
        return box;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(text, this);
    case ControlKind::Static:
        return new StaticText(text, StaticAlignment(control.style), this);
    case ControlKind::Icon: {
        auto* picture = new StaticText(QString(), Qt::AlignLeft | Qt::AlignTop, this);
        picture->setPixmap(LoadIconResource(text.toInt()).pixmap(32, 32));
        return picture;
    }
    case ControlKind::Edit: {
        auto* edit = new EditControl(this);
        edit->setReadOnly((control.style & kReadOnly) != 0);
        return edit;
    }
    case ControlKind::DropDownCombo:
        return new DropDownCombo(this);
    case ControlKind::DropDownList: {
        auto* list = new QComboBox(this);
        // Picked by the user, as CBN_SELCHANGE: by mouse, or by the keys on the closed list.
        connect(list, &QComboBox::activated, this, [this, id = control.id] { SelectionChanged(id); });
        return list;
    }
    }
    return new QWidget(this);
}

QWidget* DialogWindow::Control(int id) const {
    for (QWidget* widget : m_controls) {
        if (ControlId(widget) == id)
            return widget;
    }
    return nullptr;
}

QWidget* DialogWindow::FirstTabStop() const {
    for (QWidget* widget : m_controls) {
        if (widget->focusPolicy() != Qt::NoFocus)
            return widget;
    }
    return nullptr;
}

void DialogWindow::AddShortcut(const toolkit::Shortcut& shortcut) {
    Qt::KeyboardModifiers modifiers;
    if (shortcut.control)
        modifiers |= Qt::ControlModifier;
    if (shortcut.shift)
        modifiers |= Qt::ShiftModifier;
    if (shortcut.alt)
        modifiers |= Qt::AltModifier;
    // Qt's codes of the letters and digits are their ASCII codes.
    const QKeySequence keys(QKeyCombination(modifiers, static_cast<Qt::Key>(shortcut.key)));
    auto* action = new QShortcut(keys, this);
    action->setContext(Qt::WindowShortcut);
    connect(action, &QShortcut::activated, this,
            [this, command = shortcut.command] { DialogEvents::Accelerator(m_owner, command); });
}

std::optional<QColor> DialogWindow::TextColourFor(QWidget* control) {
    const auto colour = DialogEvents::TextColour(m_owner, HandleOf(control));
    if (!colour)
        return std::nullopt;
    return QColor(int(GetRValue(*colour)), int(GetGValue(*colour)), int(GetBValue(*colour)));
}

void DialogWindow::reject() {
    // Esc and the close box: the dialog decides (by default it ends the modal loop).
    DialogEvents::Cancel(m_owner);
}

void DialogWindow::accept() {
    RunCommand(IDOK);
}

void DialogWindow::RunCommand(int id) {
    DialogEvents::Command(m_owner, id);
    ReclaimActivation();
}

void DialogWindow::SelectionChanged(int id) {
    DialogEvents::SelectionChanged(m_owner, id);
    ReclaimActivation();
}

void DialogWindow::ReclaimActivation() {
    if (isVisible() && !isActiveWindow() && QApplication::activeModalWidget() == this)
        activateWindow();
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_systemMenu.HasCommands()) {
        event->ignore();
        return;
    }
    // The command runs once the menu has closed, as a system command does.
    if (const auto command = m_systemMenu.Choose(this, event->globalPos())) {
        DialogEvents::SysCommand(m_owner, *command);
        ReclaimActivation();
    }
}

} // namespace platform::qt
