// Renders every dialog as Windows draws it, filled in with an example and checked, beside the
// Linux pictures: res/dialogs/windows/<name>_<id>.png; and the table viewer showing Table 5.3.26
// with a value selected. Run under Wine by scripts/screenshots-windows.sh.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "about/about_dlg.h"
#include "checks/cop_dlg.h"
#include "checks/eer_dlg.h"
#include "checks/ehr_dlg.h"
#include "checks/iplv_dlg.h"
#include "checks/libr_dlg.h"
#include "checks/pcl_dlg.h"
#include "checks/wst_eer_dlg.h"
#include "hesklor/QueryDlgControlor.h"
#include "platform/app.h"
#include "platform/frame_events.h"
#include "schedule_window/commands.h"
#include "schedule_window/project_name_dlg.h"
#include "schedule_window/scripted_window.h"
#include "platform/message_box.h"
#include "res/resource.h"
#include "window_capture.h"

namespace {

struct Input {
    int id;
    const char* text;
};

struct Pick {
    int queryButton;
    const char* cellText;
};

// Takes a value from the table viewer as a user does: 查询, then a double-click on the cell.
void PickLimit(CDialog& dlg, const Pick& pick) {
    const platform::WindowHandle dialog = dlg.GetSafeHandle();
    capture::WhenShown(
        [dialog] {
            const platform::WindowHandle active = capture::ActiveWindow();
            return active != dialog ? active : nullptr;
        },
        [pick] { capture::DoubleClickCell(capture::ActiveWindow(), pick.cellText); });
    capture::Click(dlg.GetDlgItem(pick.queryButton)->GetSafeHandle());
}

// Opens the dialog, picks the limit if any, types the inputs, presses 计算 if asked, saves the
// picture.
bool Render(CDialog& dlg, const std::vector<Input>& inputs, bool compute, const std::string& path,
            std::optional<Pick> pick = std::nullopt) {
    bool saved = false;
    capture::WhenShown([&dlg] { return dlg.GetSafeHandle(); },
                       [&] {
                           if (pick) PickLimit(dlg, *pick);
                           for (const Input& input : inputs)
                               dlg.GetDlgItem(input.id)->SetWindowText(input.text);
                           if (compute) capture::Click(dlg.GetDlgItem(IDOK)->GetSafeHandle());
                           saved = capture::SavePng(dlg.GetSafeHandle(), path);
                           std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
                           dlg.EndDialog(IDCANCEL);
                       });
    dlg.DoModal();
    return saved;
}

// The viewer on a table, a value selected with the keys (so the focus shows too).
bool RenderViewer(const char* tableTitle, int down, int right, const std::string& path) {
    bool saved = false;
    capture::WhenShown(capture::ActiveWindow, [&] {
        capture::ArrowKeys(down, right);
        saved = capture::SavePng(capture::ActiveWindow(), path);
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
        capture::Close(capture::ActiveWindow());
    });
    CQueryDlgControlor query;
    query.CreateAndShowDlg(nullptr, "公共建筑节能设计标准(GB50189-2005)", tableTitle);
    return saved;
}


// The window with the project's workbook: the pump sheet given its values, the fans' sheet shown.
bool RenderWindow(const std::string& workbook, const std::string& path) {
    bool saved = false;
    CScriptedScheduleWnd window([&](CScriptedScheduleWnd& shown) {
        capture::PumpUntil([&] { return !shown.Busy(); });
        capture::Resize(shown.GetSafeHandle(), 1040, 600);
        const CheckedSchedule* schedule = shown.Shown();
        for (std::size_t i = 0; schedule && i < schedule->sheets.size(); ++i) {
            if (schedule->sheets[i].wanting && !schedule->sheets[i].units) shown.List(0).Select(i);
        }
        capture::WhenShown(
            [&shown] {
                const platform::WindowHandle active = capture::ActiveWindow();
                return active != shown.GetSafeHandle() ? active : nullptr;
            },
            [] {
                const platform::WindowHandle dialog = capture::ActiveWindow();
                capture::SetControlText(dialog, 1111, "5");
                capture::SetControlText(dialog, 1114, "空调冷水管道");
                capture::Click(capture::ControlOf(dialog, IDOK));
            });
        platform::FrameEvents::Command(shown, kCommandSheetValues);
        capture::PumpUntil([&] { return !shown.Busy(); });
        schedule = shown.Shown();
        for (std::size_t i = 0; schedule && i < schedule->sheets.size(); ++i) {
            if (schedule->sheets[i].sheet.name == "风机") shown.List(0).Select(i);
        }
        shown.List(1).Select(1);
        shown.List(1).SetFocus();
        capture::PumpUntil([] { return true; });
        saved = capture::SavePng(shown.GetSafeHandle(), path);
        std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    });
    window.Run(workbook);
    return saved;
}

class CScreenshotApp : public CWinApp {
public:
    bool InitInstance() override {
        if (GetArguments().size() != 3 && GetArguments().size() != 5) {
            std::fprintf(stderr, "usage: zembrook-screenshots OUTPUT_DIR VIEWER_PNG [WORKBOOK WINDOW_PNG]\n");
            return false;
        }
        // A message box would wait for a user: none is expected, any is answered.
        SetMessageBoxHandler([](const CString&, const CString&) { return IDOK; });
        const std::string folder = GetArguments()[1] + "/";
        int failures = 0;
        CWstEERDlg water;
        failures += !Render(
            water, {{IDC_WST_HEAD, "30"}, {IDC_WST_DELTA_T, "5"}, {IDC_WST_EFFICIENCY, "75"}}, true,
            folder + "wst_eer_102.png", Pick{IDC_WST_QUERY, "0.0241"});
        CPclDlg fan;
        failures += !Render(fan, {{IDC_PCL_PRESSURE, "1440"}, {IDC_PCL_EFFICIENCY, "80"}}, true,
                            folder + "pcl_130.png", Pick{IDC_PCL_QUERY, "0.42"});
        CCopDlg cop;
        failures += !Render(cop, {{IDC_COP_CAPACITY, "1000"}, {IDC_COP_VALUE, "4.5"}}, true,
                            folder + "cop_129.png");
        CEhrDlg ehr;
        failures += !Render(ehr,
                            {{IDC_EHR_SHAFT_POWER, "5"},
                             {IDC_EHR_HEAT_LOAD, "1000"},
                             {IDC_EHR_EFFICIENCY, "80"},
                             {IDC_EHR_DELTA_T, "10"},
                             {IDC_EHR_LENGTH, "600"}},
                            true, folder + "ehr_131.png");
        // GB 50189-2015's: the first cell of the value picked sets the lists.
        CEerDlg eer;
        failures += !Render(eer, {{IDC_EER_CAPACITY, "28"}, {IDC_EER_VALUE, "2.6"}}, true, folder + "eer_132.png",
                            Pick{IDC_EER_QUERY, "2.55"});
        CIplvDlg iplv;
        failures += !Render(iplv, {{IDC_IPLV_CAPACITY, "56"}, {IDC_IPLV_VALUE, "3.80"}}, true,
                            folder + "iplv_133.png", Pick{IDC_IPLV_QUERY, "3.85"});
        CLibrDlg libr;
        failures += !Render(libr, {{IDC_LIBR_COOLING, "1.30"}, {IDC_LIBR_HEATING, "0.92"}}, true,
                            folder + "libr_134.png");
        CAboutDlg about;
        failures += !Render(about, {}, false, folder + "about_100.png");
        CProjectNameDlg project("某办公楼 暖通空调设备表", nullptr);
        failures += !Render(project, {}, false, folder + "project_name_140.png");
        // 四管制定风量系统 / 办公建筑 / 粗、中效过滤: down one row, right one column from 0.42.
        failures +=
            !RenderViewer("表5.3.26 风机的单位风量耗功率限值 [W/(m^3/h)]", 1, 1, GetArguments()[2]);
        if (GetArguments().size() == 5) failures += !RenderWindow(GetArguments()[3], GetArguments()[4]);
        return failures == 0;
    }
};

CScreenshotApp theApp;

} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
