// The water-system transport ratio (ER) check dialog (template 102).
#pragma once

#include "frame/limit_check_dialog.h"

class CWstEERDlg : public CLimitCheckDlg {
public:
    explicit CWstEERDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The About entry and the program icon, then the limit.
    void OnInitCheck() override;
    void OnOK() override;
    // The About entry opens the About box; every other command keeps its default.
    void OnSysCommand(unsigned nID) override;

private:
    CEdit m_editDeltaT;
    CEdit m_editResult;
    CEdit m_editEfficiency;
    CEdit m_editHead;
};
