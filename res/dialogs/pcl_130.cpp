// Template 130: fan unit power (Ws) check.
#include "res/dialogs.h"

namespace {

using enum ControlKind;

// The check boxes 1026 and 1027 caption the read-only fields 1029 and 1030 beside them, with a
// style of 0 holding the place before labelFor. IDs are unique only within a template: 1037 to
// 1039 also occur in template 131, so ControlText for 1038 gives "" here but the shaft power
// caption there. A lookup must therefore pair an ID with its own template.
const ControlTemplate kControls[] = {
    // id, kind, text, x, y, cx, cy, style, labelFor
    {IDOK, DefPushButton, "计算", 192, 234, 50, 14},
    {IDCANCEL, PushButton, "关闭", 253, 234, 50, 14},
    {1024, GroupBox, "判断依据", 7, 7, 296, 78},
    {1025, Static, "单位风量耗功率限值[W/(m^3/h)]", 14, 20, 182, 10, kLeft | kVCenter},
    {1026, AutoCheckBox, "严寒地区增设预热盘管,增加[W/(m^3/h)]", 15, 42, 168, 14, 0, 1029},
    {1027, AutoCheckBox, "使用湿膜加湿时,增加[W/(m^3/h)]", 15, 62, 168, 14, 0, 1030},
    {1028, PushButton, "查询", 217, 19, 50, 14},
    {1029, Edit, "", 197, 42, 88, 14, kReadOnly},
    {1030, Edit, "", 197, 62, 88, 14, kReadOnly},
    {1031, GroupBox, "计算参数", 7, 96, 296, 57},
    {1032, Static, "风机全压值(Pa):", 17, 114, 83, 10, kRight | kVCenter, 1034},
    {1033, Static, "总效率(%):", 17, 132, 83, 10, kRight | kVCenter, 1035},
    {1034, Edit, "", 197, 108, 88, 14},
    {1035, Edit, "", 197, 128, 88, 14},
    {1036, GroupBox, "计算结果", 7, 166, 296, 58},
    {1037, Static, "风量耗功率限值[W/(m^3/h)]:", 14, 181, 126, 10, kLeft | kVCenter, 1038},
    {1038, Edit, "", 197, 181, 88, 14},
    {1039, Static, "计算单位耗功率小于限值!符合!", 14, 204, 272, 10, kCenter | kVCenter},
};

} // namespace

const DialogTemplate kPclDialog = {IDD_PCL_DIALOG, "风机单位风量耗功率限值", 310, 255, kMinimizeBox, kControls};
