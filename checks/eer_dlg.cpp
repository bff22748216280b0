#include "checks/eer_dlg.h"

#include "checks/eer_calculation.h"
#include "hesklor/tables/gb50189_2015_tables.h"
#include "res/dialogs.h"

namespace {

const ZoneTable kTable = {hesklor::kTable4214.title, IDC_EER_ZONE, IDC_EER_QUERY, IDC_EER_BASIS};

// The lists' items, in order.
constexpr eer::Cooling kCoolings[] = {eer::Cooling::Air, eer::Cooling::Water};
constexpr eer::Duct kDucts[] = {eer::Duct::Free, eer::Duct::Ducted};

template <class T, std::size_t N>
void Fill(CComboBox& list, const T (&items)[N], const char* (*name)(T)) {
    list.ResetContent();
    for (const T item : items)
        list.AddString(name(item));
    list.SetCurSel(0);
}

// The item a table header names; as it was where none does.
template <class T, std::size_t N>
void SelectNamed(CComboBox& list, const T (&items)[N], const char* (*name)(T),
                 const std::string& header) {
    for (std::size_t i = 0; i < N; ++i) {
        if (header == name(items[i])) list.SetCurSel(static_cast<int>(i));
    }
}

// The list's item; the first where none is chosen.
template <class T, std::size_t N> T Chosen(const T (&items)[N], const CComboBox& list) {
    const int index = list.GetCurSel();
    return index >= 0 && index < static_cast<int>(N) ? items[static_cast<std::size_t>(index)]
                                                     : items[0];
}

} // namespace

CEerDlg::CEerDlg(CWnd* pParent) : CZoneCheckDlg(kEerDialog, IDC_EER_VERDICT, kTable, pParent) {}

void CEerDlg::DoDataExchange(CDataExchange* pDX) {
    CZoneCheckDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EER_COOLING, m_comboCooling);
    DDX_Control(pDX, IDC_EER_DUCT, m_comboDuct);
    DDX_Control(pDX, IDC_EER_CAPACITY, m_editCapacity);
    DDX_Control(pDX, IDC_EER_VALUE, m_editEer);
}

void CEerDlg::OnInitCheck() {
    CZoneCheckDlg::OnInitCheck();
    Fill(m_comboCooling, kCoolings, &eer::CoolingName);
    Fill(m_comboDuct, kDucts, &eer::DuctName);
}

void CEerDlg::OnPick(const zone_field::Pick& pick) {
    // A row of Table 4.2.14 is named by its cooling, its duct and its band.
    if (pick.rowHeaders.size() < 2) return;
    SelectNamed(m_comboCooling, kCoolings, &eer::CoolingName, pick.rowHeaders[0]);
    SelectNamed(m_comboDuct, kDucts, &eer::DuctName, pick.rowHeaders[1]);
}

void CEerDlg::OnOK() {
    // An empty field, or one that is not a number, stops the check at its message.
    const auto inputs = ReadFields(m_editCapacity, m_editEer);
    if (!inputs) return;
    const auto [capacity, value] = *inputs;
    const std::optional<climate::Zone> zone = ReadZone();
    if (!zone || !CheckFinite({capacity, value})) return;
    Calculation calculation;
    const bool calculated =
        eer::Calculate(Chosen(kCoolings, m_comboCooling), Chosen(kDucts, m_comboDuct), capacity,
                       value, *zone, Detail::Full, {}, calculation);
    ShowCalculationOr(calculated, calculation, eer::kBelowTable, m_editCapacity);
}
