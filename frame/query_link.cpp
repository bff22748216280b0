/*
 * Runs the table viewer modally for one title and turns the user's choice into text and, where it
 * can be found, a header name. The text-only query goes through the cell query and drops the name.
 * Both give nothing when no cell was chosen or the chosen one was blank.
 */
#include "frame/query_link.h"

#include "frame/messages.h"
#include "hesklor/QueryDlgControlor.h"
#include "hesklor/tables/standard_table.h"
#include "platform/message_box.h"

std::optional<CString> QueryStandardTable(const char* tableTitle) {
    const std::optional<ChosenTableCell> chosen = QueryStandardTableCell(tableTitle);
    if (!chosen) return std::nullopt;
    return chosen->text;
}

std::optional<ChosenTableCell> QueryStandardTableCell(const char* tableTitle, const char* standardName) {
    CQueryDlgControlor query;
    query.CreateAndShowDlg(nullptr, standardName, tableTitle);
    ChosenTableCell chosen;
    if (!query.GetValue(chosen.text))
        return std::nullopt;
    if (chosen.text.empty()) {
        AfxMessageBox(kInvalidCellMessage);
        return std::nullopt;
    }
    // The name stays empty when the title is not a built-in table or no value cell starts at the
    // chosen place; the text is still returned.
    int row = -1, column = -1;
    const hesklor::StandardTable* table = hesklor::FindStandardTable(tableTitle);
    if (table && query.GetCell(row, column)) {
        for (const hesklor::TableCell& cell : table->cells) {
            if (cell.row == row && cell.column == column && cell.role == hesklor::CellRole::Value)
                chosen.name = hesklor::CellName(*table, cell);
        }
    }
    return chosen;
}
