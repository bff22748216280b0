/*
 * Turns the single command-line keyword into one modal dialog. InitInstance looks the keyword up
 * in kChecks and calls the matching RunCheck instance, which returns once that dialog has closed.
 * A dialog is reachable only through its row in the table; a wrong argument count or an unknown
 * keyword ends in a message and a false result.
 */
#include "app/check_app.h"

#include "checks/cop_dlg.h"
#include "checks/eer_dlg.h"
#include "checks/ehr_dlg.h"
#include "checks/iplv_dlg.h"
#include "checks/libr_dlg.h"
#include "checks/pcl_dlg.h"
#include "checks/wst_eer_dlg.h"
#include "platform/message_box.h"

namespace {

// Runs one check dialog as the application's main window; the process ends when it closes.
template <class TDialog> void RunCheck(CWinApp& app) {
    TDialog dlg(nullptr);
    app.m_pMainWnd = &dlg;
    dlg.DoModal();
    // Cleared while dlg still exists, so that the application does not keep a pointer to a
    // destroyed dialog.
    app.m_pMainWnd = nullptr;
}

struct CheckEntry {
    const char* keyword; // compared byte for byte, case-sensitive
    void (*run)(CWinApp&);
};

const CheckEntry kChecks[] = {
    {"WstEERDlg", &RunCheck<CWstEERDlg>},
    {"CopDlg", &RunCheck<CCopDlg>},
    {"PclDlg", &RunCheck<CPclDlg>},
    {"EhrDlg", &RunCheck<CEhrDlg>},
    {"EerDlg", &RunCheck<CEerDlg>},
    {"IplvDlg", &RunCheck<CIplvDlg>},
    {"LibrDlg", &RunCheck<CLibrDlg>},
};

} // namespace

bool CCheckApp::InitInstance() {
    const std::vector<CString>& arguments = GetArguments();
    if (arguments.size() != 2) {
        AfxMessageBox(kArgumentCountMessage);
        return false;
    }
    for (const CheckEntry& check : kChecks) {
        if (arguments[1] == check.keyword) {
            check.run(*this);
            return true;
        }
    }
    AfxMessageBox(kUnknownArgumentMessage);
    return false;
}
