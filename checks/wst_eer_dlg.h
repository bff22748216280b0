// The water-system transport ratio (ER) check dialog (template 102).
#pragma once

#include "frame/limit_check_dialog.h"

class CWstEERDlg : public CLimitCheckDlg {
public:
    explicit CWstEERDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CEdit m_editDeltaT;
    CEdit m_editResult;
    CEdit m_editEfficiency;
    CEdit m_editHead;
};
