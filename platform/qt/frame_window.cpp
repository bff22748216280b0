// Qt backend: a document window (CFrameWnd): a QMainWindow with a menu bar, two QTableViews over
// virtual models in a splitter, a placeholder text, and a status line with a progress bar and
// 取消; files dropped on it; calls posted to it from other threads.
#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QUrl>
#include <map>

#include "platform/frame_events.h"
#include "platform/frame_toolkit.h"
#include "platform/qt/dialog_font.h"
#include "platform/qt/icons.h"
#include "platform/qt/widget.h"

namespace platform::qt {

namespace {

constexpr int kCancel = 2; // IDCANCEL

// A list's rows and cells, asked of the window as they are shown.
class ListModel : public QAbstractTableModel {
public:
    // The list number goes back to the frame with every request, so one frame can serve both
    // lists. The model keeps only a reference, so the frame must outlive it.
    ListModel(CFrameWnd& frame, int which, QObject* parent)
        : QAbstractTableModel(parent), m_frame(frame), m_which(which) {}

    void SetColumns(const std::vector<toolkit::ListColumn>& columns) {
        // A model reset makes the view drop its current row and selection. The selection model
        // emits nothing while resetting, so the frame gets no ListSelect call for the lost
        // selection.
        beginResetModel();
        m_columns = columns;
        endResetModel();
    }
    // Resets the model even when the count is unchanged. Where only the cell contents have
    // changed, Refresh keeps the selection and scroll position.
    void SetCount(std::size_t count) {
        beginResetModel();
        m_count = count;
        endResetModel();
    }
    void Refresh() {
        // Without rows or columns there is no valid cell to name. With 5 rows and 3 columns the
        // signal covers (0, 0) to (4, 2), and the view asks again for the cells it shows.
        if (m_count > 0 && !m_columns.empty())
            Q_EMIT dataChanged(index(0, 0), index(static_cast<int>(m_count) - 1,
                                                  static_cast<int>(m_columns.size()) - 1));
    }
    const std::vector<toolkit::ListColumn>& Columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent) const override {
        // A table's cells have no children, so a valid parent has no rows; only the invisible root
        // has them.
        return parent.isValid() ? 0 : static_cast<int>(m_count);
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const auto row = static_cast<std::size_t>(index.row());
        const auto column = static_cast<std::size_t>(index.column());
        // No text is stored here: each request goes to the frame, so a long list costs nothing
        // until its rows are shown. The tooltip repeats the cell's text, which helps where a
        // narrow column cuts it off.
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
            return QString::fromStdString(FrameEvents::ListText(m_frame, m_which, row, column));
        if (role == Qt::ForegroundRole) {
            // Red sits in the low byte: 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF. Without
            // a colour the function falls through to an empty QVariant, and the view uses its
            // palette.
            if (const auto colour = FrameEvents::ListColour(m_frame, m_which, row, column))
                return QColor(*colour & 0xFF, (*colour >> 8) & 0xFF, (*colour >> 16) & 0xFF);
        }
        if (role == Qt::TextAlignmentRole && column < m_columns.size())
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (m_columns[column].alignRight ? Qt::AlignRight : Qt::AlignLeft));
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            static_cast<std::size_t>(section) < m_columns.size())
            return QString::fromStdString(m_columns[static_cast<std::size_t>(section)].title);
        // Rows are counted from 1 for the reader, so section 0 reads 1.
        if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
        return {};
    }

private:
    CFrameWnd& m_frame;
    int m_which;
    std::vector<toolkit::ListColumn> m_columns;
    std::size_t m_count = 0;
};

// A list: Enter activates the current row, as a double click does.
class ListView : public QTableView {
public:
    ListView(CFrameWnd& frame, int which, QWidget* parent)
        : QTableView(parent), model(new ListModel(frame, which, this)) {
        // setModel also creates the view's selection model, so it must come before the connection
        // to selectionModel() below.
        setModel(model);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setWordWrap(false);
        setTabKeyNavigation(false); // Tab moves on to the other list
        verticalHeader()->setVisible(false);
        // Fixed from the font at this moment: a font height of 12 gives rows of 18 pixels. A later
        // font change would not alter it.
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
        horizontalHeader()->setSectionsClickable(true);
        horizontalHeader()->setHighlightSections(false);
        horizontalHeader()->setStretchLastSection(true);
        // Capturing the frame by reference refers to the CFrameWnd itself, not to the
        // constructor's parameter, so it stays valid after the constructor returns.
        connect(this, &QAbstractItemView::doubleClicked, this, [this, &frame, which](const QModelIndex& index) {
            FrameEvents::ListActivate(frame, which, static_cast<std::size_t>(index.row()));
        });
        connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [&frame, which](int section) {
            FrameEvents::ListHeaderClick(frame, which, static_cast<std::size_t>(section));
        });
        // Fires for mouse, keyboard and SelectListRow alike, but only when the row changes; moving
        // between cells of one row is silent. An invalid current index is reported as no
        // selection.
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [&frame, which](const QModelIndex& current) {
                    FrameEvents::ListSelect(frame, which,
                                            current.isValid() ? std::optional<std::size_t>(
                                                                    static_cast<std::size_t>(current.row()))
                                                              : std::nullopt);
                });
        m_frame = &frame;
        m_which = which;
    }

    ListModel* model;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The Enter key of the number pad carries KeypadModifier, so that bit is masked out before
        // the test. Enter with Ctrl, Shift or Alt, or without a current row, goes on to
        // QTableView.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            currentIndex().isValid() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            FrameEvents::ListActivate(*m_frame, m_which, static_cast<std::size_t>(currentIndex().row()));
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    CFrameWnd* m_frame = nullptr;
    int m_which = 0;
};

// The mnemonic and the shortcut of a menu entry as Qt writes them.
QKeySequence SequenceOf(const toolkit::FrameShortcut& shortcut) {
    int key = 0;
    // The twelve function keys are mapped by their distance from F1: kKeyF1 + 4 becomes
    // Qt::Key_F5.
    if (shortcut.key >= toolkit::kKeyF1 && shortcut.key < toolkit::kKeyF1 + 12)
        key = Qt::Key_F1 + static_cast<int>(shortcut.key - toolkit::kKeyF1);
    else if (shortcut.key == toolkit::kKeyEscape)
        key = Qt::Key_Escape;
    else
        key = static_cast<int>(shortcut.key); // Qt::Key_A is 'A', Qt::Key_0 is '0'
    int modifiers = 0;
    if (shortcut.control) modifiers |= Qt::ControlModifier;
    if (shortcut.shift) modifiers |= Qt::ShiftModifier;
    // Qt keeps modifiers in bits above the key codes, so the two combine with OR into one key
    // combination.
    return QKeySequence(key | modifiers);
}

// The top-level window for one RunFrame call. Menu entries, shortcuts and the cancel button all
// pass through Command to FrameEvents, while the toolkit functions below reach the window by its
// handle. A close ends the run only if the frame agrees or Finish has been called.
class FrameWindow : public QMainWindow {
public:
    FrameWindow(CFrameWnd& frame, const toolkit::FrameLayout& layout) : m_frame(frame) {
        const QFont font = DialogFont("宋体", 9);
        // Set before the lists are created: they inherit this font and take their row height from
        // it in their constructor.
        setFont(font);
        setWindowTitle(QString::fromStdString(layout.title));
        setWindowIcon(LoadIconResource(layout.iconId));
        setAcceptDrops(true);
        const BaseUnits units = DialogBaseUnits(font);
        // Layout sizes are in dialog units, a quarter of the average character width and an eighth
        // of the font height. With base units of 6 by 12, a layout of 400 by 300 becomes 600 by
        // 450 pixels.
        resize(MulDiv(layout.width, units.cx, 4), MulDiv(layout.height, units.cy, 8));
        setMinimumSize(MulDiv(layout.minWidth, units.cx, 4), MulDiv(layout.minHeight, units.cy, 8));
        m_averageWidth = units.cx;

        for (const toolkit::FrameMenu& menu : layout.menus) {
            QMenu* popup = menuBar()->addMenu(QString::fromStdString(menu.title));
            for (const toolkit::FrameMenuItem& item : menu.items) {
                // Command 0 marks a separator, so no real menu entry can use that number.
                if (item.command == 0) {
                    popup->addSeparator();
                    continue;
                }
                QAction* action = popup->addAction(QString::fromStdString(item.text));
                const unsigned command = item.command;
                connect(action, &QAction::triggered, this, [this, command] { Command(command); });
                for (const toolkit::FrameShortcut& shortcut : layout.shortcuts) {
                    if (shortcut.command == command) action->setShortcut(SequenceOf(shortcut));
                }
                action->setShortcutContext(Qt::WindowShortcut);
                // Lets EnableFrameCommand and CheckFrameCommand find the entry by its command. The
                // menu owns the action.
                m_actions[command] = action;
            }
        }
        // Shortcuts of no menu entry (Esc for 取消).
        for (const toolkit::FrameShortcut& shortcut : layout.shortcuts) {
            // This runs after the menus are built, when m_actions is complete. A second shortcut
            // on the same keys would make them ambiguous, and Qt would then trigger neither.
            if (m_actions.count(shortcut.command)) continue;
            auto* key = new QShortcut(SequenceOf(shortcut), this);
            const unsigned command = shortcut.command;
            connect(key, &QShortcut::activated, this, [this, command] { Command(command); });
        }

        m_stack = new QStackedWidget(this);
        m_placeholder = new QLabel(m_stack);
        m_placeholder->setTextFormat(Qt::PlainText);
        m_placeholder->setAlignment(Qt::AlignCenter);
        m_splitter = new QSplitter(Qt::Vertical, m_stack);
        for (int which = 0; which < 2; ++which) {
            m_lists[which] = new ListView(frame, which, m_splitter);
            m_lists[which]->setAccessibleName(QString::fromStdString(layout.listNames[which]));
            m_lists[which]->setObjectName(QStringLiteral("list%1").arg(which));
        }
        // When the window grows, the extra height goes to the lower list.
        m_splitter->setStretchFactor(0, 0);
        m_splitter->setStretchFactor(1, 1);
        m_splitter->setChildrenCollapsible(false);
        // The list above shows seven rows (a workbook's sheets); the one below the rest.
        const int row = m_lists[0]->verticalHeader()->defaultSectionSize();
        // With rows of 18 pixels the upper list can shrink to 72 pixels and asks for 8 * 18 + 9 =
        // 153. The splitter treats the two sizes below as shares and scales them to the height it
        // really has.
        m_lists[0]->setMinimumHeight(4 * row);
        m_splitter->setSizes({8 * row + row / 2, MulDiv(layout.height, units.cy, 8)});
        setTabOrder(m_lists[0], m_lists[1]);
        m_stack->addWidget(m_placeholder);
        m_stack->addWidget(m_splitter);
        m_stack->setCurrentWidget(m_splitter);
        setCentralWidget(m_stack);

        // The status bar is named; its text is read as it is.
        statusBar()->setAccessibleName(QStringLiteral("状态"));
        menuBar()->setAccessibleName(QStringLiteral("菜单栏"));
        m_status = new QLabel(this);
        m_status->setObjectName(QStringLiteral("status"));
        m_status->setTextFormat(Qt::PlainText); // a file's name, never markup
        m_progressText = new QLabel(this);
        m_progressText->setObjectName(QStringLiteral("progressText"));
        m_progressText->setTextFormat(Qt::PlainText);
        m_progress = new QProgressBar(this);
        m_progress->setRange(0, 100);
        m_progress->setMaximumWidth(MulDiv(120, units.cx, 4));
        m_progress->setAccessibleName(QStringLiteral("进度"));
        m_cancel = new QPushButton(QStringLiteral("取消"), this);
        m_cancel->setObjectName(QStringLiteral("cancel"));
        connect(m_cancel, &QPushButton::clicked, this, [this] { Command(kCancel); });
        // The stretch of 1 gives the status text the spare width; the permanent widgets stay at
        // the right end.
        statusBar()->addWidget(m_status, 1);
        statusBar()->addPermanentWidget(m_progressText);
        statusBar()->addPermanentWidget(m_progress);
        statusBar()->addPermanentWidget(m_cancel);
        // Needs the bar, its text and the button to exist, so it comes last; it hides all three
        // until work starts.
        SetProgress(false, 0, {});
    }

    ListView* List(int which) const { return m_lists[which]; }
    int AverageWidth() const { return m_averageWidth; }

    void SetPlaceholder(const QString& text) {
        m_placeholder->setText(text);
        // Empty text brings the lists back. The cast gives both branches the common type QWidget*,
        // which the compiler would not find by itself for a QSplitter and a QLabel.
        m_stack->setCurrentWidget(text.isEmpty() ? static_cast<QWidget*>(m_splitter) : m_placeholder);
    }
    void SetStatus(const QString& text) { m_status->setText(text); }
    void SetProgress(bool shown, int percent, const QString& text) {
        m_progress->setVisible(shown);
        m_cancel->setVisible(shown);
        m_progressText->setVisible(shown);
        // Hiding leaves the old value and text in place; the next call that shows the bar replaces
        // them.
        if (!shown) return;
        if (percent < 0) {
            m_progress->setRange(0, 0); // busy
        } else {
            // Restored each time because a busy spell sets the range to 0 to 0, and the bar would
            // go on showing busy whatever its value.
            m_progress->setRange(0, 100);
            m_progress->setValue(percent);
        }
        m_progressText->setText(text);
    }
    // Returns null for a command without a menu entry, including one that has only a shortcut.
    QAction* Action(unsigned command) const {
        const auto found = m_actions.find(command);
        return found == m_actions.end() ? nullptr : found->second;
    }
    // Destroyed by its owner: no close event asks again.
    void Finish() {
        // Set before close(), because closeEvent tests the flag first and then skips asking the
        // frame. RunFrame also reads it to see whether the window ended before it was shown.
        m_finished = true;
        close();
    }
    bool Finished() const { return m_finished; }
    void SetLoop(QEventLoop* loop) { m_loop = loop; }

protected:
    void closeEvent(QCloseEvent* event) override {
        // A user's close asks the frame, and a refusal leaves the window open and the loop
        // running. After one acceptance the frame is not asked again.
        if (m_finished || FrameEvents::Close(m_frame)) {
            m_finished = true;
            event->accept();
            if (m_loop) m_loop->quit(); // the run ends
        } else {
            event->ignore();
        }
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        // Only the presence of URLs is checked while dragging; whether they are local files is
        // decided at the drop.
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        std::vector<std::string> paths;
        for (const QUrl& url : event->mimeData()->urls()) {
            // Web addresses are skipped. If nothing local remains, the frame is not told of the
            // drop.
            if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
        }
        if (paths.empty()) return;
        event->acceptProposedAction();
        FrameEvents::DropFiles(m_frame, paths);
    }

private:
    void Command(unsigned command) { FrameEvents::Command(m_frame, command); }

    CFrameWnd& m_frame;
    QStackedWidget* m_stack;
    QLabel* m_placeholder;
    QSplitter* m_splitter;
    ListView* m_lists[2];
    QLabel* m_status;
    QLabel* m_progressText;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    std::map<unsigned, QAction*> m_actions;
    int m_averageWidth = 6;
    bool m_finished = false;
    // Borrowed from RunFrame, which sets it before the run and clears it afterwards; null means
    // there is no loop to quit.
    QEventLoop* m_loop = nullptr;
};

FrameWindow* FrameOf(WindowHandle frame) {
    // A handle of another kind gives null, which makes the functions below do nothing instead of
    // treating the widget as a frame. ListOf works the same way for lists.
    return dynamic_cast<FrameWindow*>(WidgetOf(frame));
}

ListView* ListOf(WindowHandle list) {
    return dynamic_cast<ListView*>(WidgetOf(list));
}

} // namespace

} // namespace platform::qt

namespace platform::toolkit {

using qt::FrameOf;
using qt::ListOf;

// Builds the window, runs it until it closes, and returns only then. The window lives on this
// function's stack, so its handle and those of its lists become invalid when it returns.
void RunFrame(CFrameWnd& frame, const FrameLayout& layout) {
    qt::FrameWindow window(frame, layout);
    QEventLoop loop;
    window.SetLoop(&loop);
    // The frame gets its handles before the window is shown, so it can fill the lists and set the
    // status without flicker, or call DestroyFrame at once.
    FrameEvents::Created(frame, qt::HandleOf(&window), qt::HandleOf(window.List(0)),
                         qt::HandleOf(window.List(1)));
    // If the frame closed itself during Created, the loop has not started, and a quit() sent
    // before exec() has no effect. Without this test exec() would wait for a close that has
    // already happened.
    if (!window.Finished()) {
        window.show();
        loop.exec();
    }
    // The loop is declared after the window and so is destroyed first; clearing the pointer keeps
    // a late close event from using it.
    window.SetLoop(nullptr);
    FrameEvents::Destroyed(frame);
}

void DestroyFrame(WindowHandle frame) {
    // Only closes the window and ends the loop; the object itself is freed when RunFrame returns.
    if (auto* window = FrameOf(frame)) window->Finish();
}

WindowHandle FrameList(WindowHandle frame, int which) {
    auto* window = FrameOf(frame);
    // The list number indexes a two-element array directly, so it must be 0 or 1.
    return window ? qt::HandleOf(window->List(which)) : nullptr;
}

void SetFramePlaceholder(WindowHandle frame, const std::string& text) {
    if (auto* window = FrameOf(frame)) window->SetPlaceholder(QString::fromStdString(text));
}

void SetFrameStatus(WindowHandle frame, const std::string& text) {
    if (auto* window = FrameOf(frame)) window->SetStatus(QString::fromStdString(text));
}

void SetFrameProgress(WindowHandle frame, bool shown, int percent, const std::string& text) {
    if (auto* window = FrameOf(frame)) window->SetProgress(shown, percent, QString::fromStdString(text));
}

void EnableFrameCommand(WindowHandle frame, unsigned command, bool enabled) {
    // Disabling an entry disables its shortcut as well. A command that has no menu entry is
    // ignored here, so its own shortcut keeps working.
    if (auto* window = FrameOf(frame))
        if (QAction* action = window->Action(command)) action->setEnabled(enabled);
}

void CheckFrameCommand(WindowHandle frame, unsigned command, bool checked) {
    if (auto* window = FrameOf(frame))
        if (QAction* action = window->Action(command)) {
            // Entries become checkable on first use, so those never marked stay plain. From then
            // on Qt flips the mark itself on each trigger, before the command runs, so the frame
            // has to call this again to show its own state.
            action->setCheckable(true);
            action->setChecked(checked);
        }
}

// The call runs when the window's event loop reaches it, even if posted from the window's own
// thread, so it never runs inside this function. The window must still exist at the moment of
// posting.
void PostToFrame(WindowHandle frame, std::function<void()> call) {
    // Queued to the window's thread; dropped with the window if it has gone meanwhile.
    QMetaObject::invokeMethod(qt::WidgetOf(frame), std::move(call), Qt::QueuedConnection);
}

void SetListColumns(WindowHandle list, const std::vector<ListColumn>& columns) {
    qt::ListView* view = ListOf(list);
    if (!view) return;
    // Comes before the widths are set, since the header has sections to size only once the model
    // knows its columns. The reset also drops the list's selection.
    view->model->SetColumns(columns);
    // The last column takes the room left, where it holds text (a verdict), not a figure.
    view->horizontalHeader()->setStretchLastSection(!columns.empty() && !columns.back().alignRight);
    // Column widths are given in average characters: 10 characters at 6 pixels, plus 12 for
    // padding, make 72 pixels. Where the last column stretches, it takes the remaining room
    // instead.
    const int average = qt::DialogBaseUnits(view->font()).cx;
    for (std::size_t i = 0; i < columns.size(); ++i)
        view->setColumnWidth(static_cast<int>(i), columns[i].width * average + 12);
}

void SetListCount(WindowHandle list, std::size_t count) {
    if (qt::ListView* view = ListOf(list)) view->model->SetCount(count);
}

void RefreshList(WindowHandle list) {
    if (qt::ListView* view = ListOf(list)) view->model->Refresh();
}

std::optional<std::size_t> ListSelection(WindowHandle list) {
    qt::ListView* view = ListOf(list);
    // A view can have a current cell that is not selected, so both are required before a row is
    // reported.
    if (!view || !view->currentIndex().isValid() || !view->selectionModel()->hasSelection())
        return std::nullopt;
    return static_cast<std::size_t>(view->currentIndex().row());
}

void SelectListRow(WindowHandle list, std::size_t row) {
    qt::ListView* view = ListOf(list);
    if (!view) return;
    const QModelIndex index = view->model->index(static_cast<int>(row), 0);
    // Rows widens the single cell to its whole row, and ClearAndSelect drops the previous one. A
    // change of row emits currentRowChanged, so the frame gets ListSelect just as it does for a
    // user's click.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    view->scrollTo(index);
}

void SetListSortIndicator(WindowHandle list, std::optional<std::size_t> column, bool ascending) {
    qt::ListView* view = ListOf(list);
    if (!view) return;
    // Draws or hides the arrow only; the rows are not sorted here, and their order remains the
    // frame's business.
    view->horizontalHeader()->setSortIndicatorShown(column.has_value());
    if (column)
        view->horizontalHeader()->setSortIndicator(static_cast<int>(*column),
                                                   ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void FocusWindow(WindowHandle window) {
    qt::WidgetOf(window)->setFocus(Qt::TabFocusReason);
}

std::optional<std::string> ChooseFileToOpen(WindowHandle owner, const std::string& filterName,
                                            const std::vector<std::string>& patterns) {
    QString filter = QString::fromStdString(filterName) + QStringLiteral(" (");
    // Qt reads the patterns from the parentheses, separated by spaces: the name "Tables" with
    // "*.csv" and "*.txt" becomes "Tables (*.csv *.txt)".
    for (std::size_t i = 0; i < patterns.size(); ++i)
        filter += (i ? QStringLiteral(" ") : QString()) + QString::fromStdString(patterns[i]);
    filter += QStringLiteral(")");
    const QString path = QFileDialog::getOpenFileName(qt::WidgetOf(owner), QString(), QString(), filter);
    // An empty path means the user cancelled.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> ChooseFileToSave(WindowHandle owner, const std::string& filterName,
                                            const std::string& pattern, const std::string& proposed) {
    const QString filter = QString::fromStdString(filterName) + QStringLiteral(" (") +
                           QString::fromStdString(pattern) + QStringLiteral(")");
    // A name typed without the extension gets it before the dialog asks about replacing a file.
    QFileDialog dialog(qt::WidgetOf(owner), QString(), QString::fromStdString(proposed), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, as saving a new file needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The suffix is what follows the first dot of the pattern: "*.csv" gives "csv".
    dialog.setDefaultSuffix(QString::fromStdString(pattern.substr(pattern.find('.') + 1)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

bool OpenWithDefaultProgram(const std::string& path) {
    // fromLocalFile builds a proper file URL from a plain path, escaping characters such as # that
    // would otherwise have a meaning in a URL. True means the system took the request, not that
    // the program managed to open the file.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

} // namespace platform::toolkit
