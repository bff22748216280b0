// Template 140: the project's name, asked before the 设备表校核 window writes a 计算书.
#include "res/dialogs.h"

namespace {

using enum ControlKind;

const ControlTemplate kControls[] = {
    // id, kind, text, x, y, cx, cy, style, labelFor
    {IDC_STATIC, Static, "写在计算书的“项目名称”一栏。", 7, 7, 226, 9, kLeft},
    {IDC_PROJECT_NAME_LABEL, Static, "项目名称：", 7, 25, 44, 9, kRight, IDC_PROJECT_NAME},
    {IDC_PROJECT_NAME, Edit, "", 54, 22, 179, 14},
    {IDOK, DefPushButton, "确定", 126, 44, 50, 14},
    {IDCANCEL, PushButton, "取消", 183, 44, 50, 14},
};

} // namespace

const DialogTemplate kProjectNameDialog = {IDD_PROJECT_NAME, "生成计算书", 240, 65, 0, kControls};
