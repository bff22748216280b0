#include "checks/wst_eer_dlg.h"

#include "about/about_dlg.h"
#include "checks/water_calculation.h"
#include "checks/water_rule.h"
#include "platform/app.h"
#include "res/strings.h"
#include "res/dialogs.h"

namespace {
const LimitQuery kQuery = {IDC_WST_QUERY, water::kTableTitle, IDC_WST_LIMIT_LABEL, water::kLimitPrefix};
}

CWstEERDlg::CWstEERDlg(CWnd* pParent)
    : CLimitCheckDlg(kWstEERDialog, IDC_WST_VERDICT, kQuery, pParent), m_hIcon(AfxLoadIcon(IDR_MAINFRAME)) {}

void CWstEERDlg::DoDataExchange(CDataExchange* pDX) {
    CLimitCheckDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WST_DELTA_T, m_editDeltaT);
    DDX_Control(pDX, IDC_WST_RESULT, m_editResult);
    DDX_Control(pDX, IDC_WST_EFFICIENCY, m_editEfficiency);
    DDX_Control(pDX, IDC_WST_HEAD, m_editHead);
}

void CWstEERDlg::OnInitCheck() {
    if (CMenu* pSysMenu = GetSystemMenu(false)) {
        const CString about = LoadResString(IDS_ABOUTBOX);
        if (!about.empty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about.c_str());
        }
    }
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    CLimitCheckDlg::OnInitCheck();
}

void CWstEERDlg::OnSysCommand(unsigned nID) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
        return;
    }
    CLimitCheckDlg::OnSysCommand(nID);
}

void CWstEERDlg::OnOK() {
    if (!CheckLimitChosen())
        return;
    const auto inputs = ReadFields(m_editHead, m_editDeltaT, m_editEfficiency);
    if (!inputs)
        return;
    const auto [head, deltaT, efficiency] = *inputs;
    if (!CheckEfficiency(efficiency, water::kEfficiencyMessage))
        return;
    const double ratio = water::TransportRatio(head, deltaT, efficiency);
    if (!CheckFinite({head, deltaT, m_dLimit, ratio}))
        return;

    const Calculation calculation =
        water::Calculate({head, deltaT, efficiency, m_dLimit, m_limitSource});
    m_editResult.SetWindowText(calculation.value);
    ShowCalculation(calculation);
}
