/*
 * Checks an absorption unit on its cooling figure, its heating figure or both. OnOK decides from
 * the blank fields which to read, and passes an absent figure on as an empty optional rather than
 * a number. The rated conditions are filled in once, when the dialog is set up.
 */
#include "checks/libr_dlg.h"

#include <string>

#include "checks/about_entry.h"
#include "checks/absorption_calculation.h"
#include "res/dialogs.h"

namespace {

bool IsBlank(const std::string& text) {
    // An empty text also gives npos, so empty and whitespace-only fields both count as not given.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

CLibrDlg::CLibrDlg(CWnd* pParent) : CCheckDlg(kLibrDialog, IDC_LIBR_VERDICT, pParent) {}

void CLibrDlg::DoDataExchange(CDataExchange* pDX) {
    CCheckDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIBR_COOLING, m_editCooling);
    DDX_Control(pDX, IDC_LIBR_HEATING, m_editHeating);
}

void CLibrDlg::OnInitCheck() {
    AddAboutEntry(*this);
    using absorption::Figure;
    GetDlgItem(IDC_LIBR_COOLING_CONDITIONS)
        ->SetWindowText(std::string("制冷：") + absorption::Conditions(Figure::Cooling));
    GetDlgItem(IDC_LIBR_HEATING_CONDITIONS)
        ->SetWindowText(std::string("供热：") + absorption::Conditions(Figure::Heating));
}

void CLibrDlg::OnSysCommand(unsigned nID) {
    // The base class gets the commands that OpenAboutFor doesn't take.
    if (!OpenAboutFor(nID)) CCheckDlg::OnSysCommand(nID);
}

void CLibrDlg::OnOK() {
    const bool coolingGiven = !IsBlank(m_editCooling.GetWindowText());
    const bool heatingGiven = !IsBlank(m_editHeating.GetWindowText());
    // Both empty: the first field is asked for, as an empty field of any dialog is.
    std::optional<double> cooling;
    // With heating alone given, cooling is skipped without a message; otherwise it is read and
    // must be valid.
    if (coolingGiven || !heatingGiven) {
        cooling = ReadField(m_editCooling);
        if (!cooling) return;
    }
    std::optional<double> heating;
    if (heatingGiven) {
        heating = ReadField(m_editHeating);
        if (!heating) return;
    }
    // The 0 merely stands in for an absent figure in this check; Calculate receives the optionals
    // themselves.
    if (!CheckFinite({cooling.value_or(0), heating.value_or(0)})) return;
    Calculation calculation;
    absorption::Calculate(cooling, heating, Detail::Full, {}, calculation);
    ShowCalculation(calculation);
}
