/*
 * Gives widgets their control IDs, paints static texts in a colour their dialog chooses, and keeps
 * text fields to one line. The ID is held in a dynamic property, so any QWidget can carry one. The
 * first-line rule is attached to both the plain edit and the inner field of the editable combo.
 * That combo also keeps a flag that typing raises and picking lowers, which decides whether an
 * item counts as selected.
 */
#include "platform/qt/controls.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QVariant>

#include "platform/qt/dialog_window.h"

namespace platform::qt {

namespace {
constexpr char kControlIdProperty[] = "controlId";
}

void SetControlId(QWidget* widget, int id) {
    widget->setProperty(kControlIdProperty, id);
    // Controls with the ID -1 get no object name; ID 101 is named "101".
    if (id != -1)
        widget->setObjectName(QString::number(id));
}

int ControlId(const QWidget* widget) {
    const QVariant id = widget->property(kControlIdProperty);
    return id.isValid() ? id.toInt() : 0;
}

StaticText::StaticText(const QString& text, Qt::Alignment alignment, QWidget* parent)
    : QLabel(text, parent) {
    setAlignment(alignment);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

void StaticText::paintEvent(QPaintEvent* event) {
    // An icon control is a StaticText with a pixmap, which QLabel draws itself.
    if (!pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPalette colours = palette();
    if (auto* dialog = dynamic_cast<DialogWindow*>(window())) {
        if (const auto colour = dialog->TextColourFor(this))
            colours.setColor(QPalette::WindowText, *colour);
    }
    QPainter painter(this);
    // A caption of a control shows its mnemonic underlined, as a Windows static does.
    const int mnemonic = buddy() ? int(Qt::TextShowMnemonic) : 0;
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextWordWrap | mnemonic, colours,
                          isEnabled(), text(), QPalette::WindowText);
}

void KeepFirstLine(QLineEdit* edit) {
    // textEdited fires for the user's edits but not for setText, so the setText below does not
    // call this again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        qsizetype lineBreak = 0;
        while (lineBreak < text.size() && text[lineBreak] != u'\r' && text[lineBreak] != u'\n')
            ++lineBreak;
        if (lineBreak == text.size())
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(text.left(lineBreak));
        // setText moves the cursor to the end, so it is put back: "12\n34" with the cursor at 5
        // becomes "12" with the cursor at 2.
        edit->setCursorPosition(qMin<int>(cursor, int(lineBreak)));
    });
}

EditControl::EditControl(QWidget* parent) : QLineEdit(parent) {
    KeepFirstLine(this);
}

DropDownCombo::DropDownCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // The inner field exists only once the combo is editable, so setEditable comes first.
    KeepFirstLine(lineEdit());
    setInsertPolicy(QComboBox::NoInsert); // Enter never adds the typed text to the list
    setCompleter(nullptr);                // no inline completion while typing
    // Typed text stays typed text, even when it spells an item: only picking selects one.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_typedSincePick = true; });
    // activated also fires when the same item is picked again, so the flag drops even if the index
    // stays.
    connect(this, &QComboBox::activated, this, [this] { m_typedSincePick = false; });
}

void DropDownCombo::Select(int index) {
    setCurrentIndex(index);
    // setCurrentIndex emits no activated, so the flag is lowered by hand.
    m_typedSincePick = false;
}

} // namespace platform::qt
