#include "checks/iplv_dlg.h"

#include "checks/iplv_calculation.h"
#include "hesklor/tables/gb50189_2015_tables.h"
#include "res/dialogs.h"

namespace {
// The bands alone name the table's rows: a pick sets only the zone.
const ZoneTable kTable = {hesklor::kTable4217.title, IDC_IPLV_ZONE, IDC_IPLV_QUERY, IDC_IPLV_BASIS};
} // namespace

CIplvDlg::CIplvDlg(CWnd* pParent) : CZoneCheckDlg(kIplvDialog, IDC_IPLV_VERDICT, kTable, pParent) {}

void CIplvDlg::DoDataExchange(CDataExchange* pDX) {
    CZoneCheckDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IPLV_CAPACITY, m_editCapacity);
    DDX_Control(pDX, IDC_IPLV_VALUE, m_editIplv);
}

void CIplvDlg::OnOK() {
    // An empty field, or one that is not a number, stops the check at its message.
    const auto inputs = ReadFields(m_editCapacity, m_editIplv);
    if (!inputs) return;
    const auto [capacity, value] = *inputs;
    const std::optional<climate::Zone> zone = ReadZone();
    if (!zone || !CheckFinite({capacity, value})) return;
    Calculation calculation;
    const bool calculated = iplv::Calculate(capacity, value, *zone, Detail::Full, {}, calculation);
    ShowCalculationOr(calculated, calculation, iplv::kNonPositiveCapacity, m_editCapacity);
}
