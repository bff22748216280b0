// The viewer's window: the table laid out as printed, its notes, and a way to choose a value.
#pragma once

#include <QDialog>
#include <optional>

class QTableWidget;

namespace hesklor {

struct StandardTable;

class TableViewer : public QDialog {
public:
    // With no table, the viewer says that it has none of that title.
    TableViewer(QWidget* parent, const QString& standardName, const QString& title,
                const StandardTable* table);

    const std::optional<QString>& Chosen() const { return m_chosen; }
    int ChosenRow() const { return m_chosenRow; }
    int ChosenColumn() const { return m_chosenColumn; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* BuildGrid(const StandardTable& table);
    void ChooseCell(int row, int column);

    QTableWidget* m_grid = nullptr;
    std::optional<QString> m_chosen;
    int m_chosenRow = -1;
    int m_chosenColumn = -1;
};

} // namespace hesklor
