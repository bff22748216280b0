// The dialog templates of the program, one data table each (see dialogs/).
#pragma once

#include "platform/dialog_template.h"
#include "platform/types.h"
#include "res/resource.h"

extern const DialogTemplate kAboutDialog; // 100
extern const DialogTemplate kWstEERDialog; // 102
extern const DialogTemplate kCopDialog; // 129
extern const DialogTemplate kPclDialog; // 130
extern const DialogTemplate kEhrDialog; // 131
