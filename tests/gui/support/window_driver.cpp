/*
 * Runs the schedule window with a test script inside its event loop, and lets the script act on
 * the window and read what it shows. RunWindow returns when the window's loop has ended, with a
 * timer closing modal windows that would hold it up. Clicks, keys and drops are delivered as Qt
 * events, while headers, rows and status texts are read from models and labels. After starting a
 * run, a script calls WaitUntilIdle before it reads the results.
 */
#include "window_driver.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include "gui_test.h"

namespace {
constexpr int kIdleTimeoutMs = 60000;
constexpr int kWindowTimeoutMs = 120000;
}

void RunWindow(const std::optional<std::string>& path, const std::function<void(CScheduleWnd&)>& script) {
    bool ran = false;
    CScriptedScheduleWnd window([&](CScriptedScheduleWnd& shown) {
        QWidget* widget = WindowWidget(shown);
        EXPECT_TRUE(widget && QTest::qWaitForWindowExposed(widget));
        // Keyboard focus belongs to the active window, so the script's key presses depend on this.
        QApplication::setActiveWindow(widget);
        ran = true;
        script(shown);
    });
    // A modal window the script leaves open would keep the window from closing: the watchdog
    // fails the test and closes it.
    QElapsedTimer running;
    running.start();
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        // Counts from the start of the whole run, not from the last progress as RunModal does: a
        // script has 120 s in total, checked every 500 ms.
        if (running.elapsed() < kWindowTimeoutMs) return;
        ADD_FAILURE() << "the window's test ran for more than " << kWindowTimeoutMs << " ms";
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        // Without a restart the failure would be added again at each later tick.
        running.restart();
    });
    watchdog.start(500);
    window.Run(path);
    EXPECT_TRUE(ran) << "the test script never ran";
}

void WaitUntilIdle(CScheduleWnd& window) {
    // qWaitFor keeps handling events between its checks, so the run can go on while the test
    // waits.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Busy(); }, kIdleTimeoutMs)) << "the run never ended";
    // Delivers updates still queued when Busy() turned false, so the test reads the widgets after
    // them.
    QApplication::processEvents();
}

QWidget* WindowWidget(CScheduleWnd& window) {
    return Widget(window);
}

QTableView* ListView(CScheduleWnd& window, int which) {
    return qobject_cast<QTableView*>(Widget(window.List(which)));
}

std::vector<std::string> Headers(QTableView* list) {
    std::vector<std::string> headers;
    // Follows the model's column order, which stays the same when columns are moved or hidden on
    // screen.
    for (int column = 0; column < list->model()->columnCount(); ++column)
        headers.push_back(list->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    return headers;
}

std::vector<std::vector<std::string>> Rows(QTableView* list) {
    std::vector<std::vector<std::string>> rows;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.push_back(model->index(row, column).data(Qt::DisplayRole).toString().toStdString());
        rows.push_back(cells);
    }
    return rows;
}

QColor CellColour(QTableView* list, int row, int column) {
    // The cell as painted, its selection cleared: the colour of its darkest pixels is its text's.
    list->clearSelection();
    const QModelIndex index = list->model()->index(row, column);
    // Only what lies inside the viewport can be grabbed, so the cell is scrolled into view before
    // its rectangle is taken.
    list->scrollTo(index);
    const QImage image = list->viewport()->grab(list->visualRect(index)).toImage();
    QColor darkest(255, 255, 255);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Lightness is the mean of the largest and smallest channel: white is 255, pure red
            // about 127 and (0, 66, 0) is 33. Text therefore wins over a light background, and its
            // blended edges lose to its solid pixels. A cell with nothing drawn on white gives
            // white.
            if (pixel.lightness() < darkest.lightness()) darkest = pixel;
        }
    }
    return darkest;
}

void ClickHeader(QTableView* list, int column) {
    QHeaderView* header = list->horizontalHeader();
    // The middle of the section, clear of the resize handles at its edges: a section at 120 that
    // is 80 wide is clicked at x = 160. The viewport position already allows for horizontal
    // scrolling.
    const QPoint point(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

void ClickRow(QTableView* list, int row) {
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
}

void Press(QWidget* target, QKeySequence keys) {
    QWidget* to = target ? target : QApplication::focusWidget();
    // A failed assertion leaves only this function; the calling script carries on.
    ASSERT_NE(to, nullptr);
    // Keys go to the active window: the user's is (a dialog that closed may have left none).
    if (!QApplication::activeModalWidget()) QApplication::setActiveWindow(to->window());
    // Only the first combination of the sequence is sent, so a shortcut of several strokes needs
    // one call for each.
    const QKeyCombination key = keys[0];
    QTest::keyClick(to, key.key(), key.keyboardModifiers());
}

void DropFiles(CScheduleWnd& window, const std::vector<std::string>& paths) {
    // The widget under the pointer that takes drops: the list, or whatever holds it.
    QWidget* target = ListView(window, 1)->isVisible() ? ListView(window, 1)->viewport() : WindowWidget(window);
    // Climbs until a widget accepts drops or has no parent. If even the topmost one refuses, the
    // check after the move event reports it.
    while (!target->acceptDrops() && target->parentWidget())
        target = target->parentWidget();
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(path));
    data.setUrls(urls);
    const QPoint point = target->rect().center();
    // Enter, move and drop are sent in the order of a real drag, and the drop only follows an
    // accepted move. The events point to the mime data on this stack frame, which is enough
    // because sendEvent returns after delivery.
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    ASSERT_TRUE(move.isAccepted()) << "the window takes no drop";
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

std::string StatusText(CScheduleWnd& window) {
    auto* frame = qobject_cast<QMainWindow*>(WindowWidget(window));
    const QLabel* status = frame->statusBar()->findChild<QLabel*>(QStringLiteral("status"));
    return status ? status->text().toStdString() : std::string();
}

std::string ProgressText(CScheduleWnd& window) {
    auto* frame = qobject_cast<QMainWindow*>(WindowWidget(window));
    const QLabel* progress = frame->statusBar()->findChild<QLabel*>(QStringLiteral("progressText"));
    // Empty for a hidden label as well as a missing one, so text left over from an earlier run is
    // not reported.
    return progress && progress->isVisible() ? progress->text().toStdString() : std::string();
}

namespace {
QAction* MenuAction(CScheduleWnd& window, const char* text) {
    auto* frame = qobject_cast<QMainWindow*>(WindowWidget(window));
    for (QAction* menu : frame->menuBar()->actions()) {
        for (QAction* entry : menu->menu()->actions()) {
            // The text must match exactly, including any "&" that marks a mnemonic. Only entries
            // directly in a menu of the menu bar are searched, not those in submenus.
            if (entry->text() == QString::fromUtf8(text)) return entry;
        }
    }
    ADD_FAILURE() << "no menu entry " << text;
    return nullptr;
}
} // namespace

bool MenuEntryEnabled(CScheduleWnd& window, const char* text) {
    QAction* entry = MenuAction(window, text);
    // An unknown entry gives false and also fails the test in MenuAction, so a misspelt text
    // cannot pass as a disabled entry.
    return entry && entry->isEnabled();
}

bool MenuEntryChecked(CScheduleWnd& window, const char* text) {
    QAction* entry = MenuAction(window, text);
    return entry && entry->isChecked();
}
