// The application object of zembrook-schedule: one 设备表校核 window, with the schedule named
// on the command line (a file dropped on the program's icon, or opened with it) checked at once.
#pragma once

#include "platform/app.h"

class CScheduleApp : public CWinApp {
public:
    bool InitInstance() override;
};
