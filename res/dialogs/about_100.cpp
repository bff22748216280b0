// Template 100: the About box.
#include "res/dialogs.h"
#include "res/version.h"

namespace {

using enum ControlKind;

const ControlTemplate kControls[] = {
    // id, kind, text, x, y, cx, cy, style
    {IDC_STATIC, Icon, "128", 11, 17, 20, 20},
    {IDC_STATIC, Static, ZEMBROOK_ABOUT_VERSION_TEXT, 40, 10, 119, 8, kLeft},
    {IDC_STATIC, Static, "按 GB 50189-2005 校核节能设计", 40, 25, 119, 8, kLeft},
    {IDOK, DefPushButton, "确定", 178, 7, 50, 14},
};

} // namespace

const DialogTemplate kAboutDialog = {IDD_ABOUTBOX, "关于 Zembrook", 235, 55, 0, kControls};
