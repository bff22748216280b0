#include "frame/check_dialog.h"

#include <cmath>

#include "frame/messages.h"
#include "frame/number.h"
#include "frame/tolerance.h"
#include "platform/message_box.h"

CCheckDlg::CCheckDlg(const DialogTemplate& dialogTemplate, int nVerdictLabelId, CWnd* pParentWnd)
    : CDialog(dialogTemplate, pParentWnd), m_nVerdictLabelId(nVerdictLabelId) {}

bool CCheckDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    OnInitCheck();
    m_crVerdict = kColourBlack;
    ShowWindow(SW_RESTORE);
    return true;
}

void CCheckDlg::OnCtlColor(CDC* pDC, CWnd* pWnd) {
    CDialog::OnCtlColor(pDC, pWnd);
    if (pWnd->GetDlgCtrlID() == m_nVerdictLabelId)
        pDC->SetTextColor(m_crVerdict);
}

void CCheckDlg::ShowVerdict(const CString& text, COLORREF colour) {
    CWnd* label = GetDlgItem(m_nVerdictLabelId);
    label->SetWindowText(text);
    m_crVerdict = colour;
    label->RedrawWindow();
}

void CCheckDlg::ShowVerdict(bool complies, const CString& compliantText,
                            const CString& nonCompliantText) {
    if (complies)
        ShowVerdict(compliantText, kColourCompliant);
    else
        ShowVerdict(nonCompliantText, kColourNonCompliant);
}

double CCheckDlg::ReadField(const CEdit& edit) {
    return ReadNumber(edit.GetWindowText());
}

bool CCheckDlg::CheckEfficiency(double percent, const char* message) {
    if (EfficiencyAccepted(percent))
        return true;
    AfxMessageBox(message);
    return false;
}

bool CCheckDlg::CheckFinite(std::initializer_list<double> values) {
    for (const double value : values) {
        if (!std::isfinite(value)) {
            AfxMessageBox(kInvalidResultMessage);
            return false;
        }
    }
    return true;
}
