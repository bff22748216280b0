/*
 * Builds a fixed-size modal dialog around a read-only grid and records the one value cell the user
 * picks. The constructor stacks the headings, then either the grid with its notes and hint or a
 * message that the table is missing, then the close button. Double-clicks and the Enter keys both
 * end in ChooseCell, which stores text, row and column and accepts the dialog. Closing it any
 * other way leaves the choice empty, so callers test that before using the position.
 */
#include "hesklor/qt/table_viewer.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <vector>

#include "hesklor/tables/standard_table.h"
#include "hesklor/view/grid_layout.h"
#include "hesklor/view/view_texts.h"

namespace hesklor {

namespace {

// Item data slot holding the cell's role, written in BuildGrid and read back in ChooseCell.
constexpr int kRoleData = Qt::UserRole;

QFont SongFont(int pointSize) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN")});
    font.setPointSize(pointSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QLabel* CentredLabel(const QString& text, bool bold, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text keeps Qt from guessing that a title with angle brackets is rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QString NotesText(const StandardTable& table) {
    QStringList lines;
    for (const std::string& line : NoteLines(table))
        lines << QString::fromStdString(line);
    return lines.join(u'\n');
}

} // namespace

TableViewer::TableViewer(QWidget* parent, const QString& standardName, const QString& title,
                         const StandardTable* table)
    : QDialog(parent) {
    setWindowTitle(title);
    setFont(SongFont(9));
    auto* layout = new QVBoxLayout(this);
    // The dialog takes its size from its contents and cannot be resized, which suits a grid that
    // has a fixed size itself.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(CentredLabel(standardName, false, this));
    layout->addWidget(CentredLabel(title, true, this));

    if (table) {
        m_grid = BuildGrid(*table);
        layout->addWidget(m_grid, 0, Qt::AlignHCenter);
        if (!table->notes.empty()) {
            auto* notes = new QLabel(NotesText(*table), this);
            notes->setObjectName(QStringLiteral("notes"));
            notes->setTextFormat(Qt::PlainText); // one line per note, as printed
            layout->addWidget(notes);
        }
        auto* hint = new QLabel(QString::fromUtf8(kChooseHint), this);
        hint->setObjectName(QStringLiteral("hint"));
        layout->addWidget(hint);
    } else {
        // In this branch m_grid stays null and no event filter is installed, so nothing can be
        // chosen and only closing is left.
        auto* missing = CentredLabel(
            QString::fromStdString(MissingTableMessage(title.toStdString())), false, this);
        missing->setObjectName(QStringLiteral("missing"));
        layout->addWidget(missing);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close =
        buttons->addButton(QString::fromUtf8(kCloseText), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("closeButton"));
    // Dialog buttons are auto-default otherwise, and Enter could then close the window instead of
    // choosing the selected cell.
    close->setAutoDefault(false); // Enter belongs to the grid
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Creates the grid as a child of the dialog, which therefore owns it. The items belong to the grid
// once they are set.
QTableWidget* TableViewer::BuildGrid(const StandardTable& table) {
    auto* grid = new QTableWidget(table.rows, table.columns, this);
    grid->setObjectName(QStringLiteral("standardTable"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);

    const QColor headerShade = palette().color(QPalette::Window);
    for (const TableCell& cell : table.cells) {
        auto* item = new QTableWidgetItem(QString::fromUtf8(cell.text));
        item->setData(kRoleData, static_cast<int>(cell.role));
        item->setTextAlignment(Qt::AlignCenter);
        if (cell.role == CellRole::Value) {
            // Neither kind of cell gets the editable flag. Headers also lack the selectable one,
            // so the selection can only rest on values.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        } else {
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(headerShade);
        }
        grid->setItem(cell.row, cell.column, item);
        // The item sits at the top left of its span, so a merged cell reports its first row and
        // column when chosen, the same place the table lists it under.
        if (cell.rowSpan > 1 || cell.columnSpan > 1)
            grid->setSpan(cell.row, cell.column, cell.rowSpan, cell.columnSpan);
    }

    // Room for each text, spanned cells included (the view's own sizing ignores spans), and the
    // grid exactly as large as the table.
    const QFontMetrics metrics(grid->font());
    const std::vector<int> widths = ColumnWidths(
        table,
        [&metrics](const char* text) { return metrics.horizontalAdvance(QString::fromUtf8(text)); },
        20);
    // The frame is counted once for each side. With the scroll bars off, leaving it out would cut
    // into the last column and row. For example, five rows at a font height of 12 take 22 each, so
    // the grid is 110 high plus two frame widths.
    int width = 2 * grid->frameWidth();
    for (int column = 0; column < table.columns; ++column) {
        grid->setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
        width += widths[static_cast<std::size_t>(column)];
    }
    const int rowHeight = metrics.height() + 10;
    int height = 2 * grid->frameWidth();
    for (int row = 0; row < table.rows; ++row) {
        grid->setRowHeight(row, rowHeight);
        height += rowHeight;
    }
    grid->setFixedSize(width, height);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(grid, &QTableWidget::cellDoubleClicked, this, &TableViewer::ChooseCell);
    // Key presses go to the focused grid first, so the dialog has to watch the grid to catch
    // Enter.
    grid->installEventFilter(this);
    return grid;
}

// Ignores headers and positions without an item, leaving the dialog open. A value cell with empty
// text is still accepted, so an empty string counts as a choice. The fields are filled before
// accept(), which ends the caller's exec().
void TableViewer::ChooseCell(int row, int column) {
    const QTableWidgetItem* item = m_grid->item(row, column);
    if (!item || item->data(kRoleData).toInt() != static_cast<int>(CellRole::Value)) return;
    m_chosen = item->text();
    m_chosenRow = row;
    m_chosenColumn = column;
    accept();
}

bool TableViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QTableWidgetItem* current = m_grid->currentItem();
            // The current item may be a header or an unselected cell; Enter then chooses nothing.
            if (current && current->isSelected()) ChooseCell(current->row(), current->column());
            // Swallowed even when nothing was chosen, so that neither the grid nor the dialog acts
            // on Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace hesklor
