// The unitary, ducted and rooftop units' EER check dialog (template 132), GB 50189-2015 Table
// 4.2.14.
#pragma once

#include "checks/zone_check_dialog.h"

class CEerDlg : public CZoneCheckDlg {
public:
    explicit CEerDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Cooling and duct at their first item.
    void OnInitCheck() override;
    // A cell picked sets the cooling and the duct.
    void OnPick(const zone_field::Pick& pick) override;
    void OnOK() override;

private:
    CComboBox m_comboCooling;
    CComboBox m_comboDuct;
    CEdit m_editCapacity;
    CEdit m_editEer;
};
