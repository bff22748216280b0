// The multi-split units' IPLV(C) check dialog (template 133), GB 50189-2015 Table 4.2.17.
#pragma once

#include "checks/zone_check_dialog.h"

class CIplvDlg : public CZoneCheckDlg {
public:
    explicit CIplvDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CEdit m_editCapacity;
    CEdit m_editIplv;
};
