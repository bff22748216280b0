/*
 * Runs the program's single window for at most one file argument, and blocks until that window
 * closes.
 */
#include "schedule_window/schedule_app.h"

#include <optional>

#include "platform/message_box.h"
#include "schedule_window/schedule_wnd.h"
#include "schedule_window/texts.h"

bool CScheduleApp::InitInstance() {
    const std::vector<CString>& arguments = GetArguments();
    // The first argument is the program itself, so two entries mean one file.
    if (arguments.size() > 2) {
        AfxMessageBox("只能打开一个设备表：zembrook-schedule [文件]");
        return false;
    }
    SetDisplayName(kWindowTitle); // the caption of its message boxes
    CScheduleWnd window;
    m_pMainWnd = &window;
    window.Run(arguments.size() == 2 ? std::optional<CString>(arguments[1]) : std::nullopt);
    m_pMainWnd = nullptr;
    return true;
}
