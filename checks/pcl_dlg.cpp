/*
 * Runs the fan unit power check from the dialog's fields. Ticking a box writes its allowance into
 * a field, and OnOK reads that field back as a number, so the allowance fields carry state between
 * the click handlers and the check. The limit picked through the base class stays unchanged; each
 * check derives an effective limit from it and the two allowances.
 */
#include "checks/pcl_dlg.h"

#include "checks/fan_calculation.h"
#include "checks/fan_rule.h"
#include "frame/number.h"
#include "res/dialogs.h"

namespace {
const LimitQuery kQuery = {IDC_PCL_QUERY, fan::kTableTitle, IDC_PCL_LIMIT_LABEL, fan::kLimitPrefix};
}

CPclDlg::CPclDlg(CWnd* pParent) : CLimitCheckDlg(kPclDialog, IDC_PCL_VERDICT, kQuery, pParent) {}

void CPclDlg::DoDataExchange(CDataExchange* pDX) {
    CLimitCheckDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PCL_WET_FILM, m_checkWetFilm);
    DDX_Control(pDX, IDC_PCL_PREHEAT_COIL, m_checkPreheatCoil);
    DDX_Control(pDX, IDC_PCL_RESULT, m_editResult);
    DDX_Control(pDX, IDC_PCL_PRESSURE, m_editPressure);
    DDX_Control(pDX, IDC_PCL_EFFICIENCY, m_editEfficiency);
    DDX_Control(pDX, IDC_PCL_WET_FILM_ALLOWANCE, m_editWetFilmAllowance);
    DDX_Control(pDX, IDC_PCL_PREHEAT_ALLOWANCE, m_editPreheatAllowance);
    // Each box is bound twice: as a control above, and here as an int that holds its tick state
    // after UpdateData(true).
    DDX_Check(pDX, IDC_PCL_PREHEAT_COIL, m_bPreheatCoil);
    DDX_Check(pDX, IDC_PCL_WET_FILM, m_bWetFilm);
}

bool CPclDlg::OnCommand(int id) {
    static constexpr CommandEntry<CPclDlg> kCommands[] = {
        {IDC_PCL_PREHEAT_COIL, &CPclDlg::OnClickedPreheatCoil},
        {IDC_PCL_WET_FILM, &CPclDlg::OnClickedWetFilm},
    };
    // The dialog's own table is tried first; an id it does not handle goes on to the base class.
    return DispatchCommand(*this, kCommands, id) || CLimitCheckDlg::OnCommand(id);
}

void CPclDlg::OnInitCheck() {
    // The fields need a value from the start, since OnOK reads them even if no box was ever
    // clicked.
    m_editPreheatAllowance.SetWindowText(fan::kNoAllowance);
    m_editWetFilmAllowance.SetWindowText(fan::kNoAllowance);
    CLimitCheckDlg::OnInitCheck();
}

void CPclDlg::OnSetInputs(const CheckInputs& inputs) {
    CLimitCheckDlg::OnSetInputs(inputs);
    // The handlers read the boxes as they stand, so they run after the base class has taken the
    // inputs.
    OnClickedPreheatCoil();
    OnClickedWetFilm();
}

void CPclDlg::OnClickedPreheatCoil() {
    // Brings the box's new state into m_bPreheatCoil; without it the test below would use the
    // state from before the click.
    UpdateData(true);
    m_editPreheatAllowance.SetWindowText(m_bPreheatCoil ? fan::kPreheatCoilAllowance : fan::kNoAllowance);
}

void CPclDlg::OnClickedWetFilm() {
    UpdateData(true);
    m_editWetFilmAllowance.SetWindowText(m_bWetFilm ? fan::kWetFilmAllowance : fan::kNoAllowance);
}

void CPclDlg::OnOK() {
    if (!CheckLimitChosen())
        return;
    const auto pressure = ReadField(m_editPressure);
    if (!pressure)
        return;
    UpdateData(true);
    // The allowances are added afresh at every check, from the fields the dialog itself fills
    // (read-only); m_dLimit stays as picked.
    const bool preheatCoil = m_bPreheatCoil != 0;
    const double preheatAllowance = ReadNumber(m_editPreheatAllowance.GetWindowText());
    const bool wetFilm = m_bWetFilm != 0;
    const double wetFilmAllowance = ReadNumber(m_editWetFilmAllowance.GetWindowText());
    const double limit =
        fan::EffectiveLimit(m_dLimit, preheatCoil, preheatAllowance, wetFilm, wetFilmAllowance);
    // Efficiency is read only once the pressure has been accepted, so a run with both fields bad
    // stops at the pressure.
    const auto efficiency = ReadField(m_editEfficiency);
    if (!efficiency || !CheckEfficiency(*efficiency, fan::kEfficiencyMessage))
        return;
    const double unitPower = fan::UnitPower(*pressure, *efficiency);
    if (!CheckFinite({*pressure, limit, unitPower}))
        return;

    // Calculate gets the limit as picked together with the allowances; the effective limit and
    // unit power above serve only the finite check.
    const Calculation calculation =
        fan::Calculate({*pressure, *efficiency, m_dLimit, m_limitSource, preheatCoil,
                        preheatAllowance, wetFilm, wetFilmAllowance});
    m_editResult.SetWindowText(calculation.value);
    ShowCalculation(calculation);
}
