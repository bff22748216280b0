// The direct-fired lithium-bromide absorption units' check dialog (template 134), GB 50189-2015
// 4.2.19: no zone, no table.
#pragma once

#include "frame/check_dialog.h"

class CLibrDlg : public CCheckDlg {
public:
    explicit CLibrDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The About entry and the icon; the conditions each figure is rated at.
    void OnInitCheck() override;
    // A unit is judged on the figures given: either field may be left empty, not both.
    void OnOK() override;
    void OnSysCommand(unsigned nID) override;

private:
    CEdit m_editCooling;
    CEdit m_editHeating;
};
