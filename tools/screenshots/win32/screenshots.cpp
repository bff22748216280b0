// Renders every dialog as Windows draws it, filled in with an example and checked, beside the
// Linux pictures: res/dialogs/windows/<name>_<id>.png. Run under Wine by
// scripts/screenshots-windows.sh.
#include <cstdio>
#include <string>
#include <vector>

#include "about/about_dlg.h"
#include "checks/cop_dlg.h"
#include "checks/ehr_dlg.h"
#include "checks/pcl_dlg.h"
#include "checks/wst_eer_dlg.h"
#include "platform/app.h"
#include "platform/message_box.h"
#include "res/resource.h"
#include "window_capture.h"

namespace {

struct Input {
    int id;
    const char* text;
};

// Opens the dialog, types the inputs, presses 计算 if asked, saves the picture.
bool Render(CDialog& dlg, const std::vector<Input>& inputs, bool compute, const std::string& path) {
    bool saved = false;
    capture::WhenShown([&dlg] { return dlg.GetSafeHandle(); },
                       [&] {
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

class CScreenshotApp : public CWinApp {
public:
    bool InitInstance() override {
        if (GetArguments().size() != 2) {
            std::fprintf(stderr, "usage: zembrook-screenshots OUTPUT_DIR\n");
            return false;
        }
        // Without the table viewer no limit can be picked here: 计算 would only say so.
        SetMessageBoxHandler([](const CString&, const CString&) { return IDOK; });
        const std::string folder = GetArguments()[1] + "/";
        int failures = 0;
        CWstEERDlg water;
        failures += !Render(
            water, {{IDC_WST_HEAD, "30"}, {IDC_WST_DELTA_T, "5"}, {IDC_WST_EFFICIENCY, "75"}},
            false, folder + "wst_eer_102.png");
        CPclDlg fan;
        failures += !Render(fan, {{IDC_PCL_PRESSURE, "1440"}, {IDC_PCL_EFFICIENCY, "80"}}, false,
                            folder + "pcl_130.png");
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
        CAboutDlg about;
        failures += !Render(about, {}, false, folder + "about_100.png");
        return failures == 0;
    }
};

CScreenshotApp theApp;

} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
