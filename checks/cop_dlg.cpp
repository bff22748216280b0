/*
 * Connects the dialog's controls to the COP rule and its written calculation. OnInitCheck fills
 * the type list, and OnOK reads the fields, looks up the minimum and either reports why there is
 * none or shows the calculation. The standard-table query is a separate command that feeds nothing
 * back.
 */
#include "checks/cop_dlg.h"

#include "checks/cop_calculation.h"
#include "checks/cop_rule.h"
#include "frame/number.h"
#include "frame/query_link.h"
#include "platform/message_box.h"
#include "res/dialogs.h"

CCopDlg::CCopDlg(CWnd* pParent) : CCheckDlg(kCopDialog, IDC_COP_VERDICT, pParent) {}

void CCopDlg::DoDataExchange(CDataExchange* pDX) {
    CCheckDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COP_TYPE, m_comboType);
    DDX_Control(pDX, IDC_COP_CAPACITY, m_editCapacity);
    DDX_Control(pDX, IDC_COP_VALUE, m_editCop);
}

void CCopDlg::OnInitCheck() {
    // The selected row's index is passed to the rules as the type index, so the list must hold
    // exactly the texts of TypeTexts, in their order.
    m_comboType.ResetContent();
    for (const char* text : cop::TypeTexts())
        m_comboType.AddString(text);
    m_comboType.SetCurSel(0);
}

bool CCopDlg::OnCommand(int id) {
    static constexpr CommandEntry<CCopDlg> kCommands[] = {
        {IDC_COP_QUERY, &CCopDlg::OnQuery},
    };
    // The base class sees only the commands that this table does not handle.
    return DispatchCommand(*this, kCommands, id) || CCheckDlg::OnCommand(id);
}

void CCopDlg::OnQuery() {
    // For reference only: a picked value does not enter the check.
    QueryStandardTable(cop::kTableTitle);
}

void CCopDlg::OnOK() {
    const int typeIndex = m_comboType.GetCurSel();
    // An empty field, or one that is not a number, stops the check at its message.
    const auto inputs = ReadFields(m_editCapacity, m_editCop);
    if (!inputs)
        return;
    const auto [capacity, value] = *inputs;

    const std::optional<double> minimum = cop::MinimumCop(typeIndex, capacity);
    if (!minimum) {
        // For a water-cooled type the missing limit is put down to the capacity, for any other to
        // the type itself.
        if (cop::IsWaterCooled(typeIndex))
            AfxMessageBox(cop::kNonPositiveCapacityMessage);
        else
            ShowVerdict(cop::kUnknownTypeText, kColourNonCompliant);
        return;
    }
    if (!CheckFinite({capacity, value}))
        return;
    // The dereference relies on the lookup above: Calculate comes back empty only when MinimumCop
    // does, and it is given the same type and capacity.
    ShowCalculation(*cop::Calculate(typeIndex, capacity, value));
}
