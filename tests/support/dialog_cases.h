// Case tables the GUI tests of both backends run their dialogs through.
#pragma once

#include <utility>
#include <vector>

#include "random_use_model.h"
#include "res/resource.h"

namespace dialog_cases {

// EHR inputs the dialog refuses with a message, changing nothing.
struct EhrRefusal {
    const char* efficiency;
    const char* deltaT;
    const char* message;
};
inline constexpr EhrRefusal kEhrRefusals[] = {
    {"101", "10", "非法输入，请检查电机和传动效率值(0~100)"},
    {"-1", "10", "非法输入，请检查电机和传动效率值(0~100)"},
    {"0", "10", "计算结果无效，请检查输入值"},     // EHR1 divides by zero
    {"80", "0", "计算结果无效，请检查输入值"},     // EHR2 divides by zero
    {"80", "1e999", "计算结果无效，请检查输入值"}, // an infinite input: EHR2 would be 0
};

// Field texts that are not one number (a leading number and more, nothing, junk): each dialog
// says "请输入数值" for them, focuses the field and gives no verdict. "1,200" kW is not 1 kW.
inline constexpr const char* kNotNumbers[] = {"1,200", "12,5", "5kW", "1e", "abc", "", "  "};

// A dialog's numeric fields in the order it reads them, with numbers that give a verdict, and
// its verdict label and result fields. The fan and water-system dialogs need a pick first
// (kFanPick, kWaterPick).
struct NumberForm {
    std::vector<std::pair<int, const char*>> fields;
    int verdict;
    std::vector<int> results;
};
inline const NumberForm kEhrForm = {{{IDC_EHR_SHAFT_POWER, "5"},
                                     {IDC_EHR_HEAT_LOAD, "1000"},
                                     {IDC_EHR_EFFICIENCY, "80"},
                                     {IDC_EHR_DELTA_T, "10"},
                                     {IDC_EHR_LENGTH, "600"}},
                                    IDC_EHR_VERDICT,
                                    {IDC_EHR_ACTUAL_LINE, IDC_EHR_ALLOWED_LINE}};
inline const NumberForm kCopForm = {
    {{IDC_COP_CAPACITY, "1200"}, {IDC_COP_VALUE, "4.5"}}, IDC_COP_VERDICT, {}};
inline const NumberForm kFanForm = {
    {{IDC_PCL_PRESSURE, "1440"}, {IDC_PCL_EFFICIENCY, "80"}}, IDC_PCL_VERDICT, {IDC_PCL_RESULT}};
inline const NumberForm kWaterForm = {
    {{IDC_WST_HEAD, "30"}, {IDC_WST_DELTA_T, "5"}, {IDC_WST_EFFICIENCY, "70"}},
    IDC_WST_VERDICT,
    {IDC_WST_RESULT}};
inline constexpr char kFanPick[] = "两管制定风量系统/办公建筑/粗效过滤";
inline constexpr char kWaterPick[] = "空调冷水管道";

// A chiller of each type, judged against its capacity band.
struct CopBand {
    int type;
    const char* capacity;
    const char* cop;
    const char* verdict;
    random_use::Colour colour;
};
inline constexpr CopBand kCopBands[] = {
    {0, "1000", "4.0", "性能系数限值为4.000000, 实际性能系数大于或等于限值，符合！",
     random_use::Colour::DarkGreen},
    {0, "1163.0001", "4.1", "性能系数限值为4.200000，实际性能系数小于限值，不符合！",
     random_use::Colour::Red},
    {2, "300", "4.3999995", "性能系数限值为4.400000, 实际性能系数大于或等于限值，符合！",
     random_use::Colour::DarkGreen},
    {3, "-5", "2.3", "性能系数限值为2.400000，实际性能系数小于限值，不符合！",
     random_use::Colour::Red},
    {4, " 60 ", "2.8", "性能系数限值为2.800000, 实际性能系数大于或等于限值，符合！",
     random_use::Colour::DarkGreen},
};

// GB 50189-2015's dialogs. A unitary unit by its lists' items (cooling 0 风冷, 1 水冷; duct 0
// 不接风管, 1 接风管; zone 0 （未选）, then the tables' order: 1 严寒A、B区 … 6 夏热冬暖地区)
// against its cell of Table 4.2.14.
struct EerCase {
    int cooling;
    int duct;
    const char* capacity;
    const char* eer;
    int zone;
    const char* verdict;
    random_use::Colour colour;
};
inline constexpr EerCase kEerCases[] = {
    // 风冷/不接风管/7.1<CC≤14.0/严寒A、B区 2.70, at the band's upper edge.
    {0, 0, "14", "2.70", 1, "能效比限值为2.700000，实际能效比大于或等于限值，符合！", random_use::Colour::DarkGreen},
    // 水冷/接风管/CC>14.0/夏热冬暖地区 3.20.
    {1, 1, "14.0001", "3.19", 6, "能效比限值为3.200000，实际能效比小于限值，不符合！", random_use::Colour::Red},
    // 风冷/接风管/7.1<CC≤14.0/夏热冬冷地区 2.60, short of it by less than the tolerance.
    {0, 1, "7.2", "2.5999995", 5, "能效比限值为2.600000，实际能效比大于或等于限值，符合！",
     random_use::Colour::DarkGreen},
};
// Table 4.2.14 starts above 7.1 kW.
inline constexpr char kEerBelowTable[] = "名义制冷量CC≤7.1kW，不在表4.2.14之内";

// A multi-split unit against its cell of Table 4.2.17 (zone: the list's item, as above).
struct IplvCase {
    const char* capacity;
    const char* iplv;
    int zone;
    const char* verdict;
    random_use::Colour colour;
};
inline constexpr IplvCase kIplvCases[] = {
    // CC≤28/寒冷地区 3.90, at the band's upper edge.
    {"28", "3.90", 4, "IPLV(C)限值为3.900000，实际IPLV(C)大于或等于限值，符合！", random_use::Colour::DarkGreen},
    // CC>84/夏热冬暖地区 3.80.
    {"84.5", "3.79", 6, "IPLV(C)限值为3.800000，实际IPLV(C)小于限值，不符合！", random_use::Colour::Red},
};

// A direct-fired absorption unit judged on the figures given (1.20 cooling, 0.90 heating).
struct LibrCase {
    const char* cooling;
    const char* heating;
    const char* verdict;
    random_use::Colour colour;
};
inline constexpr LibrCase kLibrCases[] = {
    {"1.20", "", "制冷性能系数限值为1.200000，实际制冷性能系数大于或等于限值，符合！", random_use::Colour::DarkGreen},
    {"  ", "0.89", "供热性能系数限值为0.900000，实际供热性能系数小于限值，不符合！", random_use::Colour::Red},
    {"1.25", " 0.85 ",
     "制冷性能系数限值为1.200000，实际制冷性能系数大于或等于限值；"
     "供热性能系数限值为0.900000，实际供热性能系数小于限值，不符合！",
     random_use::Colour::Red},
};

inline constexpr char kChooseZoneMessage[] = "请选择气候区";

// What 复制计算过程 copies after a check, worked out by hand: the dialog's title, each input under
// its caption, the formulas with the values put in, the limit and its source, margin, verdict.

// EHR: N 5, Q 1000, eta 80, delta t 10, sum L 600. EHR1 = 5 / 800 = 0.00625;
// EHR2 = (600 x 0.0092 + 14) x 0.0056 / 10 = 0.0109312.
inline constexpr char kEhrBlock[] =
    "水泵耗电输热比(EHR)\n"
    "水泵在设计工况点的轴功率N(kW): 5\n"
    "建筑供热负荷Q(kW): 1000\n"
    "电机和传动效率η(%): 80\n"
    "设计供回水温差△t(℃): 10\n"
    "室外主干线总长度∑L(m): 600\n"
    "EHR1 = N / (Q·η) = 5 / (1000 × 0.80) = 0.006250\n"
    "EHR2 = 0.0056 × (14 + α·∑L) / △t = 0.0056 × (14 + 0.0092 × 600) / 10 = 0.010931\n"
    "限值：EHR2 = 0.010931（GB 50189-2005 第5.2.8条 EHR2 公式，α=0.0092）\n"
    "余量：EHR2 - EHR1 = 0.004681\n"
    "结论：EHR1小于或等于EHR2, 符合!";

// COP: 水冷-螺杆式, 400 kW, COP 4.0 against 4.1 (below 528 kW).
inline constexpr char kCopBlock[] =
    "冷水机组制冷性能系数(COP)\n"
    "类型：水冷-螺杆式\n"
    "额定制冷量(kW)：400\n"
    "性能系数(W/W)：4\n"
    "限值：4.100000（表5.4.5 水冷/螺杆式/<528）\n"
    "余量：COP - 限值 = -0.100000\n"
    "结论：性能系数限值为4.100000，实际性能系数小于限值，不符合！";

// Fan: 0.42 picked (两管制定风量系统/办公建筑/粗效过滤), both boxes ticked, P 300, eta t 65.
// Ws = 300 / 2340 = 0.1282051 against 0.42 + 0.035 + 0.053 = 0.508.
inline constexpr char kFanBlock[] =
    "风机单位风量耗功率限值\n"
    "风机全压值(Pa): P = 300\n"
    "总效率(%): ηt = 65\n"
    "单位风量耗功率限值[W/(m^3/h)]: 0.42\n"
    "Ws = P / (3600·ηt) = 300 / (3600 × 0.65) = 0.128205\n"
    "限值：0.42 + 0.035 + 0.053 = 0.508000（表5.3.26 两管制定风量系统/办公建筑/粗效过滤；"
    "严寒地区增设预热盘管,增加[W/(m^3/h)] 0.035；使用湿膜加湿时,增加[W/(m^3/h)] 0.053）\n"
    "余量：限值 - Ws = 0.379795\n"
    "结论：计算单位风量耗功率小于或等于限值！符合！";

// Water: 0.0241 picked (空调冷水管道), H 30, delta t 5, eta 70. ER = 0.07026 / 3.5 = 0.0200743.
inline constexpr char kWaterBlock[] =
    "水系统输送能效比\n"
    "水泵设计扬程(m)：H = 30\n"
    "供回水温差(℃)：△t = 5\n"
    "水泵设计点效率(%)：η = 70\n"
    "最大输送能效比：0.0241\n"
    "ER = 0.002342·H / (△t·η) = 0.002342 × 30 / (5 × 0.70) = 0.020074\n"
    "限值：0.024100（表5.3.27 空调冷水管道）\n"
    "余量：限值 - ER = 0.004026\n"
    "结论：计算输送能效比小于最大输送能效比！符合！";

// EER: 水冷, 不接风管, 10 kW, EER 3.5, 寒冷地区: exactly the cell's 3.50.
inline constexpr char kEerBlock[] =
    "单元式空调机能效比(EER)\n"
    "冷却方式：水冷\n"
    "送风方式：不接风管\n"
    "名义制冷量(kW)：10\n"
    "能效比EER(W/W)：3.5\n"
    "气候区：寒冷地区\n"
    "限值：3.500000（GB 50189-2015 表4.2.14 水冷/不接风管/7.1<CC≤14.0/寒冷地区）\n"
    "余量：EER - 限值 = 0.000000\n"
    "结论：能效比限值为3.500000，实际能效比大于或等于限值，符合！";

// IPLV(C): 100 kW, 3.7, 夏热冬冷地区, against 3.80.
inline constexpr char kIplvBlock[] =
    "多联机综合部分负荷性能系数 IPLV(C)\n"
    "名义制冷量(kW)：100\n"
    "综合部分负荷性能系数IPLV(C)：3.7\n"
    "气候区：夏热冬冷地区\n"
    "限值：3.800000（GB 50189-2015 表4.2.17 CC>84/夏热冬冷地区）\n"
    "余量：IPLV(C) - 限值 = -0.100000\n"
    "结论：IPLV(C)限值为3.800000，实际IPLV(C)小于限值，不符合！";

// Absorption: 1.3 and 0.95, margins 0.10 and 0.05; the heating figure's decides.
inline constexpr char kLibrBlock[] =
    "直燃型溴化锂吸收式机组性能系数\n"
    "制冷性能系数(W/W)：1.3\n"
    "供热性能系数(W/W)：0.95\n"
    "制冷性能系数余量 = 1.3 - 1.2 = 0.100000\n"
    "供热性能系数余量 = 0.95 - 0.9 = 0.050000\n"
    "限值：0.900000（GB 50189-2015 第4.2.19条 供热性能系数）\n"
    "余量：供热性能系数 - 限值（两者中较小者） = 0.050000\n"
    "结论：制冷性能系数限值为1.200000，实际制冷性能系数大于或等于限值；"
    "供热性能系数限值为0.900000，实际供热性能系数大于或等于限值，符合！";

inline constexpr char kCopyEntry[] = "复制计算过程(&P)\tCtrl+Shift+C";

} // namespace dialog_cases
