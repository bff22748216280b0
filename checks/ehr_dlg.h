// The heating pump EHR check dialog (template 131).
#pragma once

#include "frame/check_dialog.h"

class CEhrDlg : public CCheckDlg {
public:
    explicit CEhrDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // Bound to their controls in DoDataExchange, which must run before OnOK reads them. OnOK reads
    // in formula order, not this order.
    CEdit m_editLength;
    CEdit m_editHeatLoad;
    CEdit m_editShaftPower;
    CEdit m_editEfficiency;
    CEdit m_editDeltaT;
};
