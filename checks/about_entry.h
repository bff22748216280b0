// The About entry of a check dialog's system menu ("关于 Zembrook(&A)..."), after the copy
// entry, with the program icon: the water-system dialog has them, and so do the dialogs of GB
// 50189-2015.
#pragma once

#include "platform/dialog.h"

// Appends the entry and sets the icon; from the dialog's OnInitCheck.
void AddAboutEntry(CDialog& dialog);
// True when `nID` is the entry, once the About box has closed.
bool OpenAboutFor(unsigned nID);
