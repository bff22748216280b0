/*
 * Drives dialogs with real Qt events and reads the results back from their widgets. RunModal
 * queues the test script on a timer and then enters DoModal, so the script runs inside the modal
 * loop while a second timer watches for a stall. Controls are looked up by numeric ID, and the
 * typing, clicking and reading helpers build on that lookup. OnNextModal and OnNextPopup must be
 * called before the action that opens the window, because that action may not return until the
 * window has closed.
 */
#include "gui_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "hesklor/tables/standard_table.h"

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the global
// namespace, where QString lives.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QColor& colour, std::ostream* os) {
    if (colour.isValid())
        *os << "RGB(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ")";
    else
        *os << "no single verdict colour";
}

namespace {
// How long a modal window may stay open while the test makes no progress.
constexpr int kModalTimeoutMs = 20000;

void CloseAllModals() {
    // The active modal window is asked for afresh after each close, so nested windows go innermost
    // first.
    while (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}

// One timer shared by NoteProgress and the watchdog in RunModal. It has no meaningful elapsed time
// until NoteProgress has started it, which is why RunModal calls that before its watchdog runs.
QElapsedTimer& SinceProgress() {
    static QElapsedTimer timer;
    return timer;
}
} // namespace

void NoteProgress() {
    SinceProgress().start();
}

int RunModal(CDialog& dlg, const std::function<void()>& script) {
    bool ran = false;
    // Queued before DoModal because that call blocks: the timer fires only once the dialog's own
    // loop handles events.
    QTimer::singleShot(0, [&] {
        QWidget* window = Widget(dlg);
        EXPECT_TRUE(window && QTest::qWaitForWindowExposed(window));
        ran = true;
        script();
        // The window is fetched again because the script may have ended the dialog, leaving no
        // window or a hidden one.
        if (Widget(dlg) && Widget(dlg)->isVisible()) {
            ADD_FAILURE() << "the dialog is still open after the test script";
            dlg.EndDialog(IDCANCEL);
        }
    });
    // Catches a stuck window, not a long session: it counts from the last progress, and keeps
    // watching, so every window a stuck script leaves open gets closed.
    NoteProgress();
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (SinceProgress().elapsed() < kModalTimeoutMs)
            return;
        ADD_FAILURE() << "a modal window was left open with no progress for " << kModalTimeoutMs
                      << " ms";
        CloseAllModals();
        // Starts a new full period, so a further stuck window is reported after another 20 s and
        // not at the next tick.
        NoteProgress();
    });
    // Ticks every 20000 / 20 = 1000 ms, so a stall is noticed roughly 20 to 21 s after the last
    // progress.
    watchdog.start(kModalTimeoutMs / 20);
    const int result = dlg.DoModal();
    EXPECT_TRUE(ran) << "the test script never ran";
    return result;
}

namespace {

// Polls until `current()` gives a new visible window, then runs the script on it.
void OnNextWindow(QWidget* (*current)(), std::function<void(QWidget*)> script, const char* what) {
    // Remembers a window that is already open, such as the dialog whose script calls this, so that
    // only a different one counts as the next.
    QWidget* before = current();
    auto* poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [=, script = std::move(script)] {
        QWidget* window = current();
        if (window && window != before && window->isVisible()) {
            // Stopped before the script runs: the script may spin an event loop of its own, where
            // a live timer would fire again and start the script a second time. Deletion is
            // deferred because this code runs inside the timer's own signal.
            poll->stop();
            poll->deleteLater();
            script(window);
        } else if (started->elapsed() > kModalTimeoutMs) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "the expected " << what << " never opened";
        }
    });
    poll->start(10);
}

} // namespace

void OnNextModal(std::function<void(QWidget*)> script) {
    OnNextWindow(&QApplication::activeModalWidget, std::move(script), "modal window");
}

void OnNextPopup(std::function<void(QWidget*)> script) {
    OnNextWindow(&QApplication::activePopupWidget, std::move(script), "pop-up");
}

QWidget* Control(CDialog& dlg, int id) {
    QWidget* window = Widget(dlg);
    // A control's object name is its ID in decimal, so ID 1001 is looked up as "1001". The result
    // is null when the dialog has no window or no such child.
    return window ? window->findChild<QWidget*>(QString::number(id)) : nullptr;
}

void TypeInto(CDialog& dlg, int id, const QString& text) {
    QWidget* control = Control(dlg, id);
    if (!control) {
        ADD_FAILURE() << "no control " << id;
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(control);
    // The control must be a line edit or an editable combo box; lineEdit() is null for a combo box
    // that cannot be edited.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        edit = combo->lineEdit();
    edit->setFocus();
    edit->selectAll();
    // Typing replaces the selection with its first character, but an empty text sends no
    // character, so the selected text has to be deleted by a key.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
        return;
    }
    // Key by key, as typed; QTest's own typing knows Latin-1 keys only.
    for (const QChar ch : text) {
        // The key code is 0 because the line edit inserts the event's text, which can be any
        // character, Chinese included.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

void TypeInto(CDialog& dlg, int id, const char* utf8) {
    TypeInto(dlg, id, QString::fromUtf8(utf8));
}

void PressKey(QWidget* target, Qt::Key key) {
    QTest::keyClick(target, key);
}

void PickListItem(QComboBox* list, int index) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    if (!QTest::qWaitForWindowExposed(view->window())) {
        ADD_FAILURE() << "the list did not open";
        return;
    }
    // visualRect is in viewport coordinates, so the click below goes to the viewport and not to
    // the view.
    const QPoint centre = view->visualRect(view->model()->index(index, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
}

void Click(CDialog& dlg, int id) {
    auto* button = qobject_cast<QAbstractButton*>(Control(dlg, id));
    if (!button) {
        ADD_FAILURE() << "no button " << id;
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

QString Text(CDialog& dlg, int id) {
    QWidget* control = Control(dlg, id);
    // qobject_cast passes null through, so a missing control falls past all three casts to the
    // failure at the end.
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    ADD_FAILURE() << "no text control " << id;
    return {};
}

bool PaintsWith(QWidget* widget, const QColor& colour) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // rgb() is fully opaque, as are the pixels after conversion to RGB32, so whole values can be
    // compared. The match is exact: blended edge pixels of antialiased text do not count.
    const QRgb wanted = colour.rgb();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == wanted)
                return true;
        }
    }
    return false;
}

QColor VerdictColour(QWidget* label) {
    QColor found;
    for (const QColor& colour : {kBlack, kDarkGreen, kRed}) {
        if (PaintsWith(label, colour)) {
            // A second match makes the verdict ambiguous: a label painting both black and red
            // stores black first, then returns an invalid colour at red.
            if (found.isValid())
                return {};
            found = colour;
        }
    }
    return found;
}

QTableWidget* ViewerGrid(QWidget* viewer) {
    auto* grid = viewer->findChild<QTableWidget*>(QStringLiteral("standardTable"));
    // The expectation does not stop the test, so callers still have to check for null.
    EXPECT_NE(grid, nullptr) << "the viewer shows no table";
    return grid;
}

void DoubleClickCell(QWidget* viewer, int row, int column) {
    QTableWidget* grid = ViewerGrid(viewer);
    if (!grid)
        return;
    const QPoint centre = grid->visualRect(grid->model()->index(row, column)).center();
    // What a real double-click delivers: press, release, double-click, release.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre);
}

void ChooseCell(QWidget* viewer, const hesklor::StandardTable& table, const char* cellName) {
    const hesklor::TableCell* cell = hesklor::FindValueCell(table, cellName);
    if (!cell) {
        ADD_FAILURE() << "no value cell " << cellName;
        // Closing the viewer lets its modal loop end; otherwise the failed script would leave it
        // waiting for a choice.
        viewer->close();
        return;
    }
    DoubleClickCell(viewer, cell->row, cell->column);
}

void ChooseCell(QWidget* viewer, const char* tableTitle, const char* cellName) {
    const hesklor::StandardTable* table = hesklor::FindStandardTable(tableTitle);
    if (!table) {
        ADD_FAILURE() << "no table " << tableTitle;
        viewer->close();
        return;
    }
    ChooseCell(viewer, *table, cellName);
}
