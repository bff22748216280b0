// Template 134: direct-fired lithium-bromide absorption units' check. No zone and no table: the
// rated conditions are shown (filled in by the dialog from the rule).
#include "res/dialogs.h"

namespace {

using enum ControlKind;

const ControlTemplate kControls[] = {
    // id, kind, text, x, y, cx, cy, style, labelFor
    {1540, GroupBox, "机组", 7, 7, 252, 48},
    {1541, Static, "制冷性能系数(W/W)(&C)：", 15, 20, 140, 12, kRight | kVCenter, IDC_LIBR_COOLING},
    {IDC_LIBR_COOLING, Edit, "", 160, 19, 90, 14},
    {1543, Static, "供热性能系数(W/W)(&H)：", 15, 37, 140, 12, kRight | kVCenter, IDC_LIBR_HEATING},
    {IDC_LIBR_HEATING, Edit, "", 160, 36, 90, 14},
    {1545, GroupBox, "提示", 7, 61, 252, 54},
    {IDC_LIBR_COOLING_CONDITIONS, Static, "", 15, 73, 235, 10, kLeft},
    {IDC_LIBR_HEATING_CONDITIONS, Static, "", 15, 86, 235, 10, kLeft},
    {1548, Static, "只填一项时按所填的一项判定。", 15, 99, 235, 10, kLeft},
    {1549, GroupBox, "结论", 7, 121, 252, 48},
    {IDC_LIBR_VERDICT, Static, "", 15, 133, 235, 30, kCenter},
    {IDOK, DefPushButton, "计算", 149, 175, 50, 14},
    {IDCANCEL, PushButton, "关闭", 209, 175, 50, 14},
};

} // namespace

const DialogTemplate kLibrDialog = {IDD_LIBR_DIALOG, "直燃型溴化锂吸收式机组性能系数", 266, 196, kMinimizeBox,
                                    kControls};
