/*
 * Does what the check dialogs have in common: opening with given inputs, showing a coloured
 * verdict, guarding numbers and copying the calculation. OnInitDialog prepares the menu and the
 * dialog's own state, then fills in the inputs and may run the check at once. Pressing OK drops
 * the calculation kept so far, and ShowCalculation keeps the new one. KeepCalculation alone
 * changes m_calculation, so the menu entry is enabled exactly when there is something to copy.
 */
#include "frame/check_dialog.h"

#include <cmath>
#include <utility>

#include "frame/messages.h"
#include "frame/number.h"
#include "frame/tolerance.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "res/resource.h"
#include "res/strings.h"

namespace {
const ACCEL kCopyShortcut = {FVIRTKEY | FCONTROL | FSHIFT, 'C', IDM_COPY_CALCULATION};
}

CCheckDlg::CCheckDlg(const DialogTemplate& dialogTemplate, int nVerdictLabelId, CWnd* pParentWnd)
    : CDialog(dialogTemplate, pParentWnd), m_nVerdictLabelId(nVerdictLabelId) {}

bool CCheckDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CMenu* pSysMenu = GetSystemMenu(false)) {
        pSysMenu->AppendMenu(MF_SEPARATOR);
        // Greyed at first, since no check has shown a calculation yet.
        pSysMenu->AppendMenu(MF_STRING | MF_GRAYED, IDM_COPY_CALCULATION,
                             LoadResString(IDS_COPY_CALCULATION));
    }
    AddAccelerator(kCopyShortcut);
    // Must come before OnSetInputs: a derived dialog resets its state here, as CLimitCheckDlg does
    // with its limit, and would otherwise wipe out what the inputs set.
    OnInitCheck();
    m_crVerdict = kColourBlack;
    ShowWindow(SW_RESTORE);
    if (m_inputs) {
        OnSetInputs(*m_inputs);
        if (m_inputs->refusal) {
            AfxMessageBox(*m_inputs->refusal);
            if (CWnd* field = m_inputs->refusalField ? GetDlgItem(m_inputs->refusalField) : nullptr) {
                field->SetFocus();
                // By the Windows convention, false from dialog initialisation says that the focus
                // was set here; true lets the system put it on its default control.
                return false;
            }
            return true;
        }
        if (m_inputs->compute && !m_inputs->fields.empty()) {
            // The focus starts on the first field; a field the check refuses takes it.
            GetDlgItem(m_inputs->fields.front().first)->SetFocus();
            OnOK();
            return false;
        }
    }
    return true;
}

// Where a drop-down is given both an item and a text, the text is set later. Each ID has to name a
// control of this dialog, because what GetDlgItem returns is used without a test.
void CCheckDlg::OnSetInputs(const CheckInputs& inputs) {
    for (const auto& [id, index] : inputs.selections) {
        CComboBox list;
        list.Attach(GetDlgItem(id)->GetSafeHandle());
        list.SetCurSel(index);
    }
    for (const auto& [id, text] : inputs.fields)
        GetDlgItem(id)->SetWindowText(text);
    for (const auto& [id, check] : inputs.checks) {
        CButton box;
        box.Attach(GetDlgItem(id)->GetSafeHandle());
        box.SetCheck(check);
    }
}

void CCheckDlg::OnCtlColor(CDC* pDC, CWnd* pWnd) {
    CDialog::OnCtlColor(pDC, pWnd);
    // Set after the base class has run, so that this colour is the last one chosen for the label.
    if (pWnd->GetDlgCtrlID() == m_nVerdictLabelId)
        pDC->SetTextColor(m_crVerdict);
}

void CCheckDlg::ShowVerdict(const CString& text, COLORREF colour) {
    CWnd* label = GetDlgItem(m_nVerdictLabelId);
    label->SetWindowText(text);
    // Stored before the redraw, because OnCtlColor reads it while the label paints.
    m_crVerdict = colour;
    label->RedrawWindow();
}

void CCheckDlg::ShowCalculation(const Calculation& calculation) {
    ShowVerdict(calculation.verdict, calculation.complies ? kColourCompliant : kColourNonCompliant);
    KeepCalculation(calculation);
}

bool CCheckDlg::OnCommand(int id) {
    // Dropped before the check runs, so that one which stops at a refused field leaves no earlier
    // result to copy.
    if (id == IDOK)
        KeepCalculation(std::nullopt);
    return CDialog::OnCommand(id);
}

void CCheckDlg::OnSysCommand(unsigned nID) {
    // Windows uses the low four bits of a system command's ID for itself, so they are masked off;
    // the entry's own ID must have them clear to match.
    if ((nID & 0xFFF0) == IDM_COPY_CALCULATION)
        CopyCalculation();
}

void CCheckDlg::KeepCalculation(std::optional<Calculation> calculation) {
    m_calculation = std::move(calculation);
    if (CMenu* pSysMenu = GetSystemMenu(false))
        pSysMenu->EnableMenuItem(IDM_COPY_CALCULATION,
                                 MF_BYCOMMAND | (m_calculation ? MF_ENABLED : MF_GRAYED));
}

void CCheckDlg::CopyCalculation() const {
    // Tested here as well, so that copying does not rest on the menu entry being greyed.
    if (!m_calculation)
        return;
    if (!CopyToClipboard(*this, CalculationText(*m_calculation), CalculationHtml(*m_calculation)))
        AfxMessageBox(kClipboardBusyMessage);
}

std::optional<double> CCheckDlg::ReadField(CEdit& edit) {
    if (const std::optional<double> value = ReadWholeNumber(edit.GetWindowText()))
        return value;
    AfxMessageBox(kEnterNumberMessage);
    edit.SetFocus();
    return std::nullopt;
}

bool CCheckDlg::CheckEfficiency(double percent, const char* message) {
    if (EfficiencyAccepted(percent))
        return true;
    AfxMessageBox(message);
    return false;
}

bool CCheckDlg::CheckFinite(std::initializer_list<double> values) {
    for (const double value : values) {
        // Ordered comparisons with a NaN are false, so it could pass for an ordinary verdict if it
        // reached the comparison with the limit. The first such value ends the loop, which gives
        // one message however many there are.
        if (!std::isfinite(value)) {
            AfxMessageBox(kInvalidResultMessage);
            return false;
        }
    }
    return true;
}
