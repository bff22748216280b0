// Template 132: unitary, ducted and rooftop units' EER check. The fields come first in the tab
// order; each caption stands just before its field and names it.
#include "res/dialogs.h"

namespace {

using enum ControlKind;

const ControlTemplate kControls[] = {
    // id, kind, text, x, y, cx, cy, style, labelFor
    {1500, GroupBox, "判断依据", 7, 7, 252, 44},
    {1501, Static, "气候区(&Z)：", 15, 20, 140, 12, kRight | kVCenter, IDC_EER_ZONE},
    {IDC_EER_ZONE, DropDownList, "", 160, 19, 90, 120},
    {IDC_EER_BASIS, Static, "GB 50189-2015 表4.2.14", 15, 35, 235, 12, kLeft | kVCenter},
    {1504, GroupBox, "机组", 7, 57, 252, 82},
    {1505, Static, "冷却方式(&C)：", 15, 70, 140, 12, kRight | kVCenter, IDC_EER_COOLING},
    {IDC_EER_COOLING, DropDownList, "", 160, 69, 90, 60},
    {1507, Static, "送风方式(&D)：", 15, 87, 140, 12, kRight | kVCenter, IDC_EER_DUCT},
    {IDC_EER_DUCT, DropDownList, "", 160, 86, 90, 60},
    {1509, Static, "名义制冷量(kW)(&Q)：", 15, 104, 140, 12, kRight | kVCenter, IDC_EER_CAPACITY},
    {IDC_EER_CAPACITY, Edit, "", 160, 103, 90, 14},
    {1511, Static, "能效比EER(W/W)(&E)：", 15, 121, 140, 12, kRight | kVCenter, IDC_EER_VALUE},
    {IDC_EER_VALUE, Edit, "", 160, 120, 90, 14},
    {1513, GroupBox, "结论", 7, 145, 252, 42},
    {IDC_EER_VERDICT, Static, "", 15, 157, 235, 24, kCenter},
    {IDC_EER_QUERY, PushButton, "查询", 89, 193, 50, 14},
    {IDOK, DefPushButton, "计算", 149, 193, 50, 14},
    {IDCANCEL, PushButton, "关闭", 209, 193, 50, 14},
};

} // namespace

const DialogTemplate kEerDialog = {IDD_EER_DIALOG, "单元式空调机能效比(EER)", 266, 214, kMinimizeBox, kControls};
