/*
 * Runs the water-system transport ratio check from the dialog's fields. OnOK passes through a
 * chain of checks, each of which ends the run when it fails, and only then builds the calculation
 * and shows it. The picked limit and its source come from the base class.
 */
#include "checks/wst_eer_dlg.h"

#include "checks/about_entry.h"
#include "checks/water_calculation.h"
#include "checks/water_rule.h"
#include "res/dialogs.h"

namespace {
const LimitQuery kQuery = {IDC_WST_QUERY, water::kTableTitle, IDC_WST_LIMIT_LABEL, water::kLimitPrefix};
}

CWstEERDlg::CWstEERDlg(CWnd* pParent)
    : CLimitCheckDlg(kWstEERDialog, IDC_WST_VERDICT, kQuery, pParent) {}

void CWstEERDlg::DoDataExchange(CDataExchange* pDX) {
    CLimitCheckDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WST_DELTA_T, m_editDeltaT);
    DDX_Control(pDX, IDC_WST_RESULT, m_editResult);
    DDX_Control(pDX, IDC_WST_EFFICIENCY, m_editEfficiency);
    DDX_Control(pDX, IDC_WST_HEAD, m_editHead);
}

void CWstEERDlg::OnInitCheck() {
    AddAboutEntry(*this);
    CLimitCheckDlg::OnInitCheck();
}

void CWstEERDlg::OnSysCommand(unsigned nID) {
    // An id that OpenAboutFor does not take goes on to the base class.
    if (!OpenAboutFor(nID))
        CLimitCheckDlg::OnSysCommand(nID);
}

void CWstEERDlg::OnOK() {
    if (!CheckLimitChosen())
        return;
    const auto inputs = ReadFields(m_editHead, m_editDeltaT, m_editEfficiency);
    if (!inputs)
        return;
    const auto [head, deltaT, efficiency] = *inputs;
    if (!CheckEfficiency(efficiency, water::kEfficiencyMessage))
        return;
    // Computed ahead only for the finite check: a Δt of 0 would make the ratio infinite, or NaN
    // with a head of 0. Calculate works it out again from the same inputs.
    const double ratio = water::TransportRatio(head, deltaT, efficiency);
    if (!CheckFinite({head, deltaT, m_dLimit, ratio}))
        return;

    const Calculation calculation =
        water::Calculate({head, deltaT, efficiency, m_dLimit, m_limitSource});
    m_editResult.SetWindowText(calculation.value);
    ShowCalculation(calculation);
}
