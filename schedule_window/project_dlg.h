// 项目设置: the standard the schedules are checked against, and the building's climate zone,
// which GB 50189-2015 holds chillers to (a sheet's own 气候区 column comes first).
#pragma once

#include "platform/dialog.h"
#include "schedule/settings/settings.h"

class CProjectDlg : public CDialog {
public:
    CProjectDlg(settings::Project project, CWnd* owner);

    // After OK: as chosen.
    const settings::Project& Project() const { return m_project; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnSelectionChange(int id) override;

private:
    void ShowZoneUse();

    settings::Project m_project;
};

inline constexpr char kProjectTitle[] = "项目设置";
inline constexpr int kProjectStandard = 1401;
inline constexpr int kProjectZone = 1403;
