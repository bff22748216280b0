/*
 * Lets the user pick a project's standard and climate zone, and puts the picks into m_project when
 * the dialog is confirmed. OnInitDialog selects what m_project holds and OnOK reads the lists
 * back, both by position: a standard's item is its index in kStandards, a zone's is one past its
 * index in cop2015::Zones(). ShowZoneUse follows the selected standard, at the start and when it
 * changes.
 */
#include "schedule_window/project_dlg.h"

#include <iterator>

#include "checks/cop2015_rule.h"

namespace {

constexpr int kStandardCaption = 1400;
constexpr int kZoneCaption = 1402;
constexpr int kNote = 1404;

// The standards as the list offers them, in the order of batch::Standard.
constexpr const char* kStandardTexts[] = {"GB 50189-2005", "GB 50189-2015（冷水机组）"};
// Runs parallel to kStandardTexts, and ShowZoneUse takes index 1 to be Gb2015, so entries can only
// be moved or added in step with both.
constexpr batch::Standard kStandards[] = {batch::Standard::Gb2005, batch::Standard::Gb2015};
constexpr char kNoZone[] = "（未选）";

using enum ControlKind;
const ControlTemplate kControls[] = {
    {kStandardCaption, Static, "标准(&S)：", 7, 10, 52, 9, kRight, kProjectStandard},
    {kProjectStandard, DropDownList, "", 62, 8, 150, 60},
    {kZoneCaption, Static, "气候区(&Z)：", 7, 28, 52, 9, kRight, kProjectZone},
    {kProjectZone, DropDownList, "", 62, 26, 150, 120},
    {kNote, Static,
     "GB 50189-2015 只用于冷水机组，其余三项按 GB 50189-2005。\n"
     "设备表有气候区列或补充统一取值给了气候区时，按表中的值。",
     7, 46, 266, 20, kLeft},
    {IDOK, DefPushButton, "确定", 166, 72, 50, 14},
    {IDCANCEL, PushButton, "取消", 223, 72, 50, 14},
};
const DialogTemplate kProjectDialog{0, kProjectTitle, 280, 93, 0, kControls};

} // namespace

CProjectDlg::CProjectDlg(settings::Project project, CWnd* owner)
    : CDialog(kProjectDialog, owner), m_project(std::move(project)) {}

bool CProjectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CComboBox standards;
    standards.Attach(GetDlgItem(kProjectStandard)->GetSafeHandle());
    for (std::size_t i = 0; i < std::size(kStandards); ++i) {
        const int item = standards.AddString(kStandardTexts[i]);
        if (kStandards[i] == m_project.standard) standards.SetCurSel(item);
    }
    CComboBox zones;
    zones.Attach(GetDlgItem(kProjectZone)->GetSafeHandle());
    // Added first, as item 0, and selected; a zone below takes over only if its name equals
    // m_project.zone, so an empty or unknown name stays at （未选）.
    zones.SetCurSel(zones.AddString(kNoZone));
    for (const cop2015::Zone zone : cop2015::Zones()) {
        const int item = zones.AddString(cop2015::ZoneName(zone));
        if (m_project.zone == cop2015::ZoneName(zone)) zones.SetCurSel(item);
    }
    // Comes after the standard is selected, because it reads that selection.
    ShowZoneUse();
    GetDlgItem(kProjectStandard)->SetFocus();
    return false; // the focus is set
}

void CProjectDlg::OnSelectionChange(int id) {
    if (id == kProjectStandard) ShowZoneUse();
}

// The zone matters only under 2015: greyed under 2005, kept as chosen.
void CProjectDlg::ShowZoneUse() {
    CComboBox standards;
    standards.Attach(GetDlgItem(kProjectStandard)->GetSafeHandle());
    GetDlgItem(kProjectZone)->EnableWindow(standards.GetCurSel() == 1);
}

void CProjectDlg::OnOK() {
    CComboBox standards;
    standards.Attach(GetDlgItem(kProjectStandard)->GetSafeHandle());
    CComboBox zones;
    zones.Attach(GetDlgItem(kProjectZone)->GetSafeHandle());
    const int standard = standards.GetCurSel();
    // Without a selection the index is negative and m_project keeps the standard it had.
    if (standard >= 0 && standard < static_cast<int>(std::size(kStandards)))
        m_project.standard = kStandards[standard];
    const int zone = zones.GetCurSel();
    const auto all = cop2015::Zones();
    // Item 0 or no selection stores an empty name; item 3 stores the name of all[2]. The standard
    // is not consulted, so a zone picked earlier is kept under 2005 too.
    m_project.zone = zone >= 1 && zone <= static_cast<int>(all.size()) ? cop2015::ZoneName(all[static_cast<std::size_t>(zone - 1)]) : "";
    CDialog::OnOK();
}
