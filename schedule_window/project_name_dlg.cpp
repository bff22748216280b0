/*
 * Fills a one-field dialog with a suggested name and, on OK, takes back the edited text, trimmed.
 */
#include "schedule_window/project_name_dlg.h"

#include "res/dialogs.h"
#include "schedule/check/row.h"

CProjectNameDlg::CProjectNameDlg(CString name, CWnd* owner)
    : CDialog(kProjectNameDialog, owner), m_name(std::move(name)) {}

bool CProjectNameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CWnd* field = GetDlgItem(IDC_PROJECT_NAME);
    field->SetWindowText(m_name);
    field->SetFocus(); // its text selected: typing replaces it
    // False, because the focus has already been placed by hand here.
    return false;
}

void CProjectNameDlg::OnOK() {
    m_name = std::string(batch::Trimmed(GetDlgItem(IDC_PROJECT_NAME)->GetWindowText()));
    CDialog::OnOK();
}
