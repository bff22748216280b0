/*
 * Adds to a check dialog a limit taken from a table. It arrives through the query button or with
 * the inputs given before the dialog opens, and both ways set the label, m_dLimit and
 * m_limitSource together. CheckLimitChosen then tells a check whether it has a limit to work with.
 */
#include "frame/limit_check_dialog.h"

#include "frame/calculation.h"
#include "frame/messages.h"
#include "frame/number.h"
#include "frame/query_link.h"
#include "hesklor/tables/standard_table.h"
#include "platform/message_box.h"

// Only a reference to the query is kept, so it must outlive the dialog.
CLimitCheckDlg::CLimitCheckDlg(const DialogTemplate& dialogTemplate, int nVerdictLabelId,
                               const LimitQuery& query, CWnd* pParentWnd)
    : CCheckDlg(dialogTemplate, nVerdictLabelId, pParentWnd), m_query(query) {}

void CLimitCheckDlg::OnInitCheck() {
    // Below 0, so CheckLimitChosen refuses it, while a picked 0 counts as a limit.
    m_dLimit = -1.0;
    m_limitSource.clear();
}

bool CLimitCheckDlg::OnCommand(int id) {
    if (id == m_query.nQueryButtonId) {
        OnQuery();
        return true;
    }
    return CCheckDlg::OnCommand(id);
}

void CLimitCheckDlg::OnQuery() {
    const std::optional<CString> text = QueryStandardTable(m_query.tableTitle);
    // Nothing was picked: the earlier limit, its label and its source stay.
    if (!text)
        return;
    GetDlgItem(m_query.nLabelId)->SetWindowText(m_query.labelPrefix + *text);
    m_dLimit = ReadNumber(*text);
    const hesklor::StandardTable* table = hesklor::FindStandardTable(m_query.tableTitle);
    // For a title FindStandardTable does not know, the list of cells is empty and TableSource
    // gives the whole title.
    m_limitSource = TableSource(m_query.tableTitle,
                                table ? hesklor::CellNamesHolding(*table, std::string(*text))
                                      : std::vector<std::string>());
}

void CLimitCheckDlg::OnSetInputs(const CheckInputs& inputs) {
    CCheckDlg::OnSetInputs(inputs);
    if (!inputs.limit)
        return;
    GetDlgItem(m_query.nLabelId)->SetWindowText(m_query.labelPrefix + *inputs.limit);
    m_dLimit = ReadNumber(*inputs.limit);
    m_limitSource = inputs.limitSource;
}

bool CLimitCheckDlg::CheckLimitChosen() const {
    if (m_dLimit >= 0)
        return true;
    AfxMessageBox(kLimitNotChosenMessage);
    return false;
}
