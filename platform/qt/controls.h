// Toolkit widgets that behave like the system controls the templates describe.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace platform::qt {

// Each control carries its ID, so wrappers and tests find it by number.
void SetControlId(QWidget* widget, int id);
int ControlId(const QWidget* widget);

// A static text that asks its dialog for the text colour every time it paints.
class StaticText : public QLabel {
public:
    StaticText(const QString& text, Qt::Alignment alignment, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A single-line edit: like the system's, it keeps only the first line of what is pasted into it
// (a spreadsheet cell arrives with its line end).
class EditControl : public QLineEdit {
public:
    explicit EditControl(QWidget* parent);
};

// Cuts what the user put into a single-line field at its first line break.
void KeepFirstLine(QLineEdit* edit);

// A drop-down list with an editable field. Typing into the field leaves no item selected,
// until the user picks one from the list again.
class DropDownCombo : public QComboBox {
public:
    explicit DropDownCombo(QWidget* parent);
    int CurrentSelection() const { return m_typedSincePick ? -1 : currentIndex(); }
    void Select(int index);

private:
    bool m_typedSincePick = false;
};

} // namespace platform::qt
