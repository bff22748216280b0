// The project's name, asked before a 计算书 is written (template 140); the field starts with
// the name the schedule suggests.
#pragma once

#include "platform/dialog.h"

class CProjectNameDlg : public CDialog {
public:
    CProjectNameDlg(CString name, CWnd* owner);
    const CString& Name() const { return m_name; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CString m_name;
};
