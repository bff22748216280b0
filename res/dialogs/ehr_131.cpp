// Template 131: heating pump EHR check.
#include "res/dialogs.h"

namespace {

using enum ControlKind;

// Each parameter caption names the field five IDs on, 1038 to 1043 up to 1042 to 1047, and
// CaptionOf depends on these links. The hints are listed out of screen order: 1055, the middle
// band, is drawn at y 240, between 1053 at 223 and 1054 at 257.
const ControlTemplate kControls[] = {
    // id, kind, text, x, y, cx, cy, style, labelFor
    {IDOK, DefPushButton, "计算", 155, 277, 50, 14},
    {IDCANCEL, PushButton, "关闭", 219, 277, 50, 14},
    {1037, GroupBox, "计算参数", 7, 7, 262, 117},
    {1038, Static, "水泵在设计工况点的轴功率N(kW):", 15, 21, 122, 11, kRight | kVCenter, 1043},
    {1039, Static, "建筑供热负荷Q(kW):", 15, 40, 122, 11, kRight | kVCenter, 1044},
    {1040, Static, "电机和传动效率η(%):", 15, 59, 122, 11, kRight | kVCenter, 1045},
    {1041, Static, "设计供回水温差△t(℃):", 15, 78, 122, 11, kRight | kVCenter, 1046},
    {1042, Static, "室外主干线总长度∑L(m):", 15, 97, 122, 11, kRight | kVCenter, 1047},
    {1043, Edit, "", 162, 21, 74, 14},
    {1044, Edit, "", 162, 40, 74, 14},
    {1045, Edit, "", 162, 59, 74, 14},
    {1046, Edit, "", 162, 78, 74, 14},
    {1047, Edit, "", 162, 97, 74, 14},
    {1048, GroupBox, "结论", 7, 134, 262, 69},
    {1049, Static, "EHR1 = N / Qη = ", 15, 146, 246, 12, kLeft | kVCenter},
    {1050, Static, "EHR2 = 0.0056(14 + α∑L) / △t = ", 15, 164, 246, 12, kLeft | kVCenter},
    {1051, Static, "EHR1小于或等于EHR2,符合!", 15, 184, 246, 12, kCenter | kVCenter},
    {1052, GroupBox, "提示", 7, 209, 262, 63},
    {1053, Static, "当∑L≤500m时，α=0.0115", 15, 223, 244, 10, kCenter},
    {1054, Static, "当∑L≥1000m时，α=0.0069", 15, 257, 244, 10, kCenter},
    {1055, Static, "当500m<∑L<1000m之间时，α=0.0092", 15, 240, 244, 10, kCenter},
};

} // namespace

// The size leaves 7 units at the right and bottom: the boxes end at x 7 + 262 = 269 of 276, the
// buttons at y 277 + 14 = 291 of 298.
const DialogTemplate kEhrDialog = {IDD_EHR_DIALOG, "水泵耗电输热比(EHR)", 276, 298, kMinimizeBox, kControls};
