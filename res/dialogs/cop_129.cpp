// Template 129: chiller COP check.
#include "res/dialogs.h"

namespace {

using enum ControlKind;

// The box 1014 gives its style as 0 only to reach labelFor: it captions the list 1015, so
// CaptionOf(kCopDialog, 1015) returns "类型". The IDs written as numbers must agree with the
// IDC_COP_ constants, as 1019 does with IDC_COP_CAPACITY and 1022 with IDC_COP_VERDICT.
const ControlTemplate kControls[] = {
    // id, kind, text, x, y, cx, cy, style, labelFor
    {IDOK, DefPushButton, "计算", 149, 188, 50, 14},
    {IDCANCEL, PushButton, "关闭", 209, 188, 50, 14},
    {1014, GroupBox, "类型", 7, 10, 252, 37, 0, 1015},
    {1015, DropDownCombo, "", 33, 23, 199, 65},
    {1016, GroupBox, "计算参数", 7, 55, 252, 68},
    {1017, Static, "额定制冷量(kW)：", 17, 72, 95, 12, kLeft | kVCenter, 1019},
    {1018, Static, "性能系数(W/W)：", 18, 96, 95, 12, kLeft | kVCenter, 1020},
    {1019, Edit, "", 125, 72, 109, 14},
    {1020, Edit, "", 125, 96, 109, 14},
    {1021, GroupBox, "结论", 7, 132, 252, 42},
    {1022, Static, "性能系数限值为X，实际性能系数大于限值，符合！", 15, 144, 233, 20, kCenter | kVCenter},
    {1023, PushButton, "查询", 89, 188, 50, 14},
};

} // namespace

const DialogTemplate kCopDialog = {IDD_COP_DIALOG, "冷水机组制冷性能系数(COP)", 266, 209, kMinimizeBox, kControls};
