// Template 102: water-system transport ratio (ER) check. An application window: visible from
// creation, with its own task-bar entry.
#include "res/dialogs.h"

namespace {

using enum ControlKind;

const ControlTemplate kControls[] = {
    // id, kind, text, x, y, cx, cy, style, labelFor
    {IDOK, DefPushButton, "计算", 131, 217, 50, 14},
    {IDCANCEL, PushButton, "关闭", 192, 217, 50, 14},
    {1000, GroupBox, "判断依据", 7, 4, 235, 40},
    {1001, Static, "最大输送能效比：", 14, 19, 123, 9, kLeft},
    {1003, PushButton, "查询", 158, 17, 50, 14},
    {1004, GroupBox, "计算参数", 7, 55, 235, 72},
    {1002, Static, "水泵设计扬程(m)：", 21, 70, 72, 9, kRight, 1007},
    {1005, Static, "供回水温差(℃)：", 20, 88, 73, 9, kRight, 1008},
    {1006, Static, "水泵设计点效率(%)：", 18, 106, 75, 9, kRight, 1009},
    {1007, Edit, "", 144, 67, 80, 14},
    {1008, Edit, "", 144, 85, 80, 14},
    {1009, Edit, "", 144, 103, 80, 14},
    {1010, GroupBox, "计算结果", 7, 139, 235, 64},
    {1011, Static, "输送能效比：", 21, 157, 72, 12, kRight | kVCenter, 1012},
    {1012, Edit, "", 144, 157, 80, 14},
    {1013, Static, "计算输送能效比小于最大输送能效比！符合！", 17, 184, 205, 12, kCenter},
};

} // namespace

const DialogTemplate kWstEERDialog = {IDD_WSTEER_DIALOG, "水系统输送能效比", 249, 238,
                                      kMinimizeBox | kVisible | kAppWindow, kControls};
