/*
 * Shared behaviour of check dialogs whose limit depends on a climate zone. The ZoneTable supplies
 * the control ids and table title, so derived dialogs differ by data and by their OnPick. A query
 * sets the zone, then the row through OnPick, then the label; the zone is read back from the list.
 */
#include "checks/zone_check_dialog.h"

#include "checks/about_entry.h"
#include "platform/message_box.h"

// The table is kept by reference, so it must outlive the dialog.
CZoneCheckDlg::CZoneCheckDlg(const DialogTemplate& dialogTemplate, int nVerdictLabelId,
                             const ZoneTable& table, CWnd* pParentWnd)
    : CCheckDlg(dialogTemplate, nVerdictLabelId, pParentWnd), m_table(table) {}

void CZoneCheckDlg::DoDataExchange(CDataExchange* pDX) {
    CCheckDlg::DoDataExchange(pDX);
    DDX_Control(pDX, m_table.nZoneListId, m_comboZone);
}

void CZoneCheckDlg::OnInitCheck() {
    AddAboutEntry(*this);
    zone_field::Fill(m_comboZone);
}

bool CZoneCheckDlg::OnCommand(int id) {
    if (id == m_table.nQueryButtonId) {
        OnQuery();
        return true;
    }
    return CCheckDlg::OnCommand(id);
}

void CZoneCheckDlg::OnSysCommand(unsigned nID) {
    if (!OpenAboutFor(nID)) CCheckDlg::OnSysCommand(nID);
}

// Does nothing by default, for a dialog with no row lists to set.
void CZoneCheckDlg::OnPick(const zone_field::Pick&) {}

void CZoneCheckDlg::OnQuery() {
    const std::optional<zone_field::Pick> pick = zone_field::QueryTable(m_table.tableTitle);
    // Without a pick the zone, the row lists and the label stay as they were.
    if (!pick) return;
    zone_field::Select(m_comboZone, pick->zone);
    OnPick(*pick);
    GetDlgItem(m_table.nBasisLabelId)->SetWindowText(pick->shown);
}

std::optional<climate::Zone> CZoneCheckDlg::ReadZone() {
    return zone_field::Read(m_comboZone);
}

void CZoneCheckDlg::ShowCalculationOr(bool calculated, const Calculation& calculation,
                                      const char* message, CEdit& capacity) {
    // When `calculated` is false, `calculation` is not looked at.
    if (calculated) {
        ShowCalculation(calculation);
        return;
    }
    AfxMessageBox(message);
    capacity.SetFocus();
}
