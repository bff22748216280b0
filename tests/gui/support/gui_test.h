// Driving the real dialogs offscreen: modal runs, typing by control ID, recorded message boxes,
// colours read from the painted pixels.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QString>
#include <QWidget>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "message_log.h"
#include "random_use_model.h"
#include "platform/dialog.h"
#include "platform/qt/widget.h"

using platform::qt::Widget;

// Readable failures.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QColor& colour, std::ostream* os);

// Runs dlg.DoModal(); `script` runs inside the dialog's modal loop once its window is shown.
// A dialog left open by the script is a test failure (and is closed), and so is a modal window
// that stays open with no progress for a while. Returns DoModal's result.
int RunModal(CDialog& dlg, const std::function<void()>& script);
// Tells the modal watchdog the test is moving on; a long script calls it at every step.
void NoteProgress();

// Runs `script` on the next modal window that opens after this call; the script must close it.
void OnNextModal(std::function<void(QWidget* modal)> script);
// The same for the next pop-up (a menu).
void OnNextPopup(std::function<void(QWidget* popup)> script);

inline QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

QWidget* Control(CDialog& dlg, int id);
template <class T> T* ControlAs(CDialog& dlg, int id) {
    return qobject_cast<T*>(Control(dlg, id));
}

// Replaces a field's text the way a user does: select all, type.
void TypeInto(CDialog& dlg, int id, const QString& text);
void TypeInto(CDialog& dlg, int id, const char* utf8);
void PressKey(QWidget* target, Qt::Key key);
// Opens the list and clicks the item, as a user picks one.
void PickListItem(QComboBox* list, int index);
void Click(CDialog& dlg, int id);
QString Text(CDialog& dlg, int id);

// True when some pixel of the widget, as it paints now, has exactly this colour.
bool PaintsWith(QWidget* widget, const QColor& colour);

class QTableWidget;
namespace hesklor { struct StandardTable; }

// The open table viewer's grid.
QTableWidget* ViewerGrid(QWidget* viewer);
void DoubleClickCell(QWidget* viewer, int row, int column);
// Double-clicks the value cell with this name (row and column headers joined with "/").
void ChooseCell(QWidget* viewer, const hesklor::StandardTable& table, const char* cellName);
void ChooseCell(QWidget* viewer, const char* tableTitle, const char* cellName);

// A right-click on the dialog's background, below its group boxes; true when a menu took it.
bool RightClickBackground(QWidget* window);
// The entries of the dialog's context menu, a separator as "----", each with whether it can be
// chosen; the menu is closed again.
struct MenuEntry {
    QString text;
    bool enabled;
    bool operator==(const MenuEntry&) const = default;
};
void PrintTo(const MenuEntry& entry, std::ostream* os);
std::vector<MenuEntry> ContextMenuEntries(CDialog& dlg);
// Opens the context menu and presses an entry's mnemonic key in it.
void ChooseFromContextMenu(CDialog& dlg, Qt::Key mnemonic);

// The clipboard's plain text and its HTML.
QString ClipboardText();
QString ClipboardHtml();
void SetClipboardText(const QString& text);

inline const QColor kBlack(0, 0, 0);
inline const QColor kDarkGreen(0, 66, 0);
inline const QColor kRed(255, 0, 0);
// The one verdict colour the label paints in, or an invalid colour when none or several show.
QColor VerdictColour(QWidget* label);
// A case table's colour as painted.
inline QColor Painted(random_use::Colour colour) {
    return colour == random_use::Colour::Red ? kRed : colour == random_use::Colour::DarkGreen ? kDarkGreen : kBlack;
}
