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
extern const DialogTemplate kEerDialog; // 132
extern const DialogTemplate kIplvDialog; // 133
extern const DialogTemplate kLibrDialog; // 134
extern const DialogTemplate kProjectNameDialog; // 140

// The text of the template's control with this ID, or "" when it has none.
const char* ControlText(const DialogTemplate& dialogTemplate, int id);
// The caption that names control `id` on screen (the static text or group box beside it), or "".
const char* CaptionOf(const DialogTemplate& dialogTemplate, int id);
