/*
 * Reads the five fields of the EHR dialog, checks them and shows the calculation with its two
 * result lines. OnOK works in two stages, first the inputs of EHR1, then those of EHR2, and
 * returns at the first that fails, leaving the result lines as they were.
 */
#include "checks/ehr_dlg.h"

#include "checks/ehr_calculation.h"
#include "checks/ehr_rule.h"
#include "res/dialogs.h"

CEhrDlg::CEhrDlg(CWnd* pParent) : CCheckDlg(kEhrDialog, IDC_EHR_VERDICT, pParent) {}

void CEhrDlg::DoDataExchange(CDataExchange* pDX) {
    CCheckDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EHR_LENGTH, m_editLength);
    DDX_Control(pDX, IDC_EHR_HEAT_LOAD, m_editHeatLoad);
    DDX_Control(pDX, IDC_EHR_SHAFT_POWER, m_editShaftPower);
    DDX_Control(pDX, IDC_EHR_EFFICIENCY, m_editEfficiency);
    DDX_Control(pDX, IDC_EHR_DELTA_T, m_editDeltaT);
}

void CEhrDlg::OnOK() {
    const auto ratioInputs = ReadFields(m_editShaftPower, m_editHeatLoad, m_editEfficiency);
    if (!ratioInputs)
        return;
    const auto [shaftPower, heatLoad, efficiency] = *ratioInputs;
    // Checked before the ratio is worked out, since the efficiency is part of its divisor.
    if (!CheckEfficiency(efficiency, ehr::kEfficiencyMessage))
        return;
    const double actual = ehr::ActualRatio(shaftPower, heatLoad, efficiency);

    const auto limitInputs = ReadFields(m_editDeltaT, m_editLength);
    if (!limitInputs)
        return;
    const auto [deltaT, length] = *limitInputs;
    const double allowed = ehr::AllowedRatio(deltaT, length);
    // The ratios are checked along with the inputs: a heat load or Δt of 0 is itself finite but
    // makes the division infinite or NaN. Both ratios serve just this check; Calculate works them
    // out again.
    if (!CheckFinite({shaftPower, heatLoad, deltaT, length, actual, allowed}))
        return;

    const Calculation calculation = ehr::Calculate({shaftPower, heatLoad, efficiency, deltaT, length});
    GetDlgItem(IDC_EHR_ACTUAL_LINE)->SetWindowText(ehr::kActualLinePrefix + calculation.value);
    GetDlgItem(IDC_EHR_ALLOWED_LINE)->SetWindowText(ehr::kAllowedLinePrefix + calculation.limit);
    ShowCalculation(calculation);
}
