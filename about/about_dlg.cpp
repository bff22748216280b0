#include "about/about_dlg.h"

#include "res/dialogs.h"

// No parent: the box is owned by the application's main window, the dialog it was opened from.
CAboutDlg::CAboutDlg() : CDialog(kAboutDialog, nullptr) {}
