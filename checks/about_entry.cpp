/*
 * Adds the About entry at the end of a dialog's system menu and recognises it when it is chosen,
 * showing the box modally.
 */
#include "checks/about_entry.h"

#include "about/about_dlg.h"
#include "platform/app.h"
#include "platform/menu.h"
#include "res/resource.h"
#include "res/strings.h"

void AddAboutEntry(CDialog& dialog) {
    if (CMenu* pSysMenu = dialog.GetSystemMenu(false)) {
        const CString about = LoadResString(IDS_ABOUTBOX);
        if (!about.empty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about.c_str());
        }
    }
    const HICON icon = AfxLoadIcon(IDR_MAINFRAME);
    dialog.SetIcon(icon, true);
    dialog.SetIcon(icon, false);
}

bool OpenAboutFor(unsigned nID) {
    // Windows uses the low four bits of a system command itself, so they are masked off before the
    // comparison.
    if ((nID & 0xFFF0) != IDM_ABOUTBOX) return false;
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
    return true;
}
