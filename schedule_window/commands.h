// The window's commands: its menu entries and shortcuts, and 取消.
#pragma once

#include "platform/types.h"

enum ScheduleCommand : unsigned {
    kCommandOpen = 100,
    kCommandRecheck,
    kCommandSheetValues,
    kCommandColumns,
    kCommandProject,
    kCommandSave,
    kCommandReport,
    kCommandExit,
    kCommandFailingOnly,
    kCommandAbout,
    kCommandCancel = IDCANCEL, // 取消 and Esc: stops a run
};
