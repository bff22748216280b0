// The fan unit power (Ws) check dialog (template 130).
#pragma once

#include "frame/limit_check_dialog.h"

class CPclDlg : public CLimitCheckDlg {
public:
    explicit CPclDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitCheck() override;
    // The boxes given ticked show their allowances, as a click on them does.
    void OnSetInputs(const CheckInputs& inputs) override;
    void OnOK() override;
    bool OnCommand(int id) override;

private:
    // The allowance fields mirror their boxes.
    void OnClickedPreheatCoil();
    void OnClickedWetFilm();

    CButton m_checkWetFilm;
    CButton m_checkPreheatCoil;
    CEdit m_editResult;
    CEdit m_editPressure;
    CEdit m_editEfficiency;
    CEdit m_editWetFilmAllowance;
    CEdit m_editPreheatAllowance;
    int m_bPreheatCoil = 0;
    int m_bWetFilm = 0;
};
