// The chiller COP check dialog (template 129).
#pragma once

#include "frame/check_dialog.h"

// Holds the three inputs of the check; the base class is given the control that shows the verdict.
class CCopDlg : public CCheckDlg {
public:
    explicit CCopDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitCheck() override;
    void OnOK() override;
    bool OnCommand(int id) override;

private:
    void OnQuery();

    CComboBox m_comboType;
    CEdit m_editCapacity;
    CEdit m_editCop;
};
