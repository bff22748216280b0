// Template 133: multi-split units' IPLV(C) check, laid out as template 132.
#include "res/dialogs.h"

namespace {

using enum ControlKind;

// On Windows a caption's mnemonic, such as Alt+Q, moves the focus to the next control that can
// take it, so each caption must stay directly before its field as well as name it in labelFor. The
// zone list's height of 120 is that of the opened list, which is why it reaches past the controls
// below it.
const ControlTemplate kControls[] = {
    // id, kind, text, x, y, cx, cy, style, labelFor
    {1520, GroupBox, "判断依据", 7, 7, 252, 44},
    {1521, Static, "气候区(&Z)：", 15, 20, 140, 12, kRight | kVCenter, IDC_IPLV_ZONE},
    {IDC_IPLV_ZONE, DropDownList, "", 160, 19, 90, 120},
    {IDC_IPLV_BASIS, Static, "GB 50189-2015 表4.2.17", 15, 35, 235, 12, kLeft | kVCenter},
    {1524, GroupBox, "机组", 7, 57, 252, 48},
    {1525, Static, "名义制冷量(kW)(&Q)：", 15, 70, 140, 12, kRight | kVCenter, IDC_IPLV_CAPACITY},
    {IDC_IPLV_CAPACITY, Edit, "", 160, 69, 90, 14},
    {1527, Static, "综合部分负荷性能系数IPLV(C)(&I)：", 15, 87, 140, 12, kRight | kVCenter, IDC_IPLV_VALUE},
    {IDC_IPLV_VALUE, Edit, "", 160, 86, 90, 14},
    {1529, GroupBox, "结论", 7, 111, 252, 42},
    {IDC_IPLV_VERDICT, Static, "", 15, 123, 235, 24, kCenter},
    {IDC_IPLV_QUERY, PushButton, "查询", 89, 159, 50, 14},
    {IDOK, DefPushButton, "计算", 149, 159, 50, 14},
    {IDCANCEL, PushButton, "关闭", 209, 159, 50, 14},
};

} // namespace

const DialogTemplate kIplvDialog = {IDD_IPLV_DIALOG, "多联机综合部分负荷性能系数 IPLV(C)", 266, 180, kMinimizeBox,
                                    kControls};
