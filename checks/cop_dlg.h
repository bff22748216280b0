// The chiller COP check dialog (template 129).
#pragma once

#include "frame/check_dialog.h"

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
    // The field's number; an exactly empty field is announced and reads as 0.
    static double ReadRequiredField(const CEdit& edit);

    CComboBox m_comboType;
    CEdit m_editCapacity;
    CEdit m_editCop;
};
