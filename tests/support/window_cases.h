// What the 设备表校核 window's tests of both backends hold it to, as data: a workbook of the
// faults a review found, and what its lists and a unit's dialog must show of each.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <stdexcept>
#include <mutex>
#include <string>
#include <vector>

#include "res/resource.h"
#include "schedule/check/row.h"
#include "schedule_fixture.h"
#include "schedule_window/background_job.h"

namespace window_cases {

// Units its list calls 输入无效 (types that fit no row, a limit and a cell both, a COP no
// chiller has), types in words, an allowance ticked as 是; a heating pump sheet that lacks ΣL and
// Δt (values for the whole sheet, a check without a table), one whose Δt is captioned 温差(℃); a
// sheet with two columns for one input; a hidden sheet.
inline std::vector<schedule_fixture::Sheet> TrustWorkbook() {
    return {
        {"冷水机组",
         {{"编号", "机组类型", "制冷量(kW)", "性能系数(W/W)"},
          {"CH-1", "离心式", "1406", "5.6"},
          {"CH-2", "螺杆式", "703", "4.2"},
          {"CH-3", "", "450", "4.9"},
          {"CH-4", "水冷－螺杆式", "450", "4.3"},
          {"CH-5", "水冷-螺杆式", "450", "43"}}},
        {"风机",
         {{"编号", "风机全压(Pa)", "总效率(%)", "限值", "单元格", "预热盘管"},
          {"AHU-1", "1200", "72", "", "两管制定风量系统/办公建筑/粗效过滤", "否"},
          {"AHU-2", "1440", "80", "", "两管制定风量系统/办公建筑/粗效过滤", "是"},
          {"AHU-3", "1200", "72", "0.42", "两管制定风量系统/办公建筑/粗效过滤", ""}}},
        {"供暖循环泵",
         {{"编号", "轴功率(kW)", "供热负荷(kW)", "电机和传动效率(%)"},
          {"RP-1", "7.5", "1200", "82"},
          {"RP-2", "11", "1200", "78"}}},
        {"热水泵",
         {{"编号", "轴功率(kW)", "供热负荷(kW)", "电机和传动效率(%)", "温差(℃)", "主干线长度(m)"},
          {"HP-1", "7.5", "1200", "82", "5", "650"}}},
        {"空调水泵",
         {{"编号", "扬程", "扬程(m)", "水泵效率(%)", "供回水温差(℃)", "单元格"},
          {"CHWP-1", "32", "32", "76", "5", "空调冷水管道"}}},
        {"旧版", {{"编号", "风机全压(Pa)", "总效率(%)", "限值"}, {"F-1", "800", "70", "0.42"}}, true},
    };
}

// The 校核 column of each sheet.
struct SheetRow {
    const char* sheet;
    const char* check;
};
inline const SheetRow kTrustSheets[] = {
    {"冷水机组", "冷水机组制冷性能系数(COP)"},
    {"风机", "风机单位风量耗功率限值"},
    {"供暖循环泵", "缺少统一取值：设计供回水温差△t(℃)、室外主干线总长度∑L(m)"},
    {"热水泵", "水泵耗电输热比(EHR)"},
    {"空调水泵",
     "无法校核水系统输送能效比：第1行 两列都可作 head（扬程）：“扬程”和“扬程(m)”，请用“指定列”选定"},
    {"旧版", "未校核（隐藏）"},
};

// A unit the list calls 输入无效: its dialog opens with the list's words and no verdict, the
// field at fault focused (0: the fault is in no field of the dialog).
struct Refusal {
    const char* sheet;
    const char* unit;
    const char* message;
    int field;
};
inline const Refusal kRefusals[] = {
    {"冷水机组", "CH-2", "输入无效：机组类型不明：螺杆式（水冷还是风冷？）（机组类型）", 0},
    {"冷水机组", "CH-3",
     "输入无效：机组类型不明：没有填写（可写 离心式，或 水冷/风冷 加 螺杆式、活塞式、涡旋式（如 水冷螺杆式），或 0~4）"
     "（机组类型）",
     0},
    {"冷水机组", "CH-5", "输入无效：超出合理范围 1~15 W/W，请检查单位（性能系数(W/W)）", IDC_COP_VALUE},
    {"风机", "AHU-3", "输入无效：limit 和 cell 只能填一个（单元格）", 0},
};

// A unit judged from words: its dialog shows what the list read, and the same verdict.
struct ReadAsListed {
    const char* sheet;
    const char* unit;
    int type;    // the drop-down's row; -1: no drop-down
    int preheat; // the preheat box; -1: none
};
inline const ReadAsListed kReadAsListed[] = {
    {"冷水机组", "CH-1", 2, -1}, // 离心式 is the water-cooled centrifugal row
    {"冷水机组", "CH-4", 1, -1}, // a full-width dash
    {"风机", "AHU-2", -1, 1},    // 是 ticks the box
    {"风机", "AHU-1", -1, 0},
};

// 补充统一取值 for the heating pumps: a field a value, no table to look up.
inline const std::vector<batch::Given> kHeatingPumpValues = {{"delta_t", "10"}, {"length", "650"}};
inline constexpr int kFirstValueField = 1111; // the dialog's fields, three IDs apart
inline constexpr int kValueFieldStep = 3;

// A sheet for each check with the widest rows the list shows: the dialogs' long captions, inputs
// converted and made from others (their columns say so), the longest verdicts.
inline std::vector<schedule_fixture::Sheet> WidestRowsWorkbook() {
    return {
        {"冷水机组",
         {{"设备编号", "机组类型", "额定制冷量(RT)", "输入功率(kW)"},
          {"CH-1", "水冷-螺杆式", "200", "150"},
          {"CH-2", "水冷-螺杆式", "200", "250"}}},
        {"供暖循环泵",
         {{"设备编号", "流量(m³/h)", "扬程(kPa)", "水泵效率(%)", "建筑供热负荷Q(kW)", "电机和传动效率η(%)",
           "设计供回水温差△t(℃)", "室外主干线总长度∑L(m)"},
          {"RP-1", "120", "280", "76", "1800", "92", "10", "650"},
          {"RP-2", "120", "280", "76", "180", "92", "10", "650"}}},
        {"风机",
         {{"设备编号", "风机全压值(Pa)", "风机效率(%)", "电机效率(%)", "单元格", "预热盘管", "湿膜加湿"},
          {"AHU-1", "1200", "78", "92", "两管制定风量系统/办公建筑/粗效过滤", "是", "是"},
          {"AHU-2", "1800", "60", "80", "两管制定风量系统/办公建筑/粗效过滤", "否", "否"}}},
        {"空调水泵",
         {{"设备编号", "水泵设计扬程(kPa)", "水泵设计点效率(%)", "供回水温差(℃)", "单元格"},
          {"CHWP-1", "313.8", "76", "5", "空调冷水管道"},
          {"CHWP-2", "513.8", "56", "5", "空调冷水管道"}}},
    };
}
// The screen the window's default size is for, less a task bar.
inline constexpr int kSmallScreenWidth = 1366;
inline constexpr int kSmallScreenHeight = 768 - 40;

// A sheet captioned in a house style nothing recognises, and 指定列 as a user fills it in: the
// row of each input (cop's: name, description, type, cooling, capacity, cop, input_power), the
// column picked for it and the unit where its caption has none. The schedule's own COP column
// is left unread: the COP is made from 能力 in RT and 电量.
inline std::vector<schedule_fixture::Sheet> HouseStyleWorkbook(const char* firstUnit = "L-1") {
    return {{"主机", {{"机号", "机型", "能力", "电量", "COP"}, {firstUnit, "水冷离心式", "500", "350", "9.9"}}}};
}
struct ColumnPick {
    std::size_t row;
    const char* column;
    const char* unit; // null: the caption's own, or none
};
inline const ColumnPick kHouseStylePicks[] = {
    {0, "机号", nullptr}, {2, "机型", nullptr}, {4, "能力", "RT"}, {5, "（无）", nullptr}, {6, "电量", "kW"},
};
// L-1 as then checked: 500 RT = 1758.425 kW, COP 1758.425 / 350.
inline const std::vector<std::pair<const char*, const char*>> kHouseStyleUnit = {
    {"制冷量(kW)（换算）", "1758.425000"},
    {"性能系数(W/W)（计算）", "5.024071"},
    {"结论", "性能系数限值为5.100000，实际性能系数小于限值，不符合！"},
};

// While it lives, every run the window starts waits at its start until Release (or until the
// window stops it): a test drives the window with a run going, as long as it needs. The runs
// share its state, which outlives it where a run is still on its way out.
class HeldRuns {
public:
    HeldRuns() : m_state(std::make_shared<State>()) {
        m_previous = BackgroundRuns::SetGate([state = m_state](const BackgroundRuns::Run& run) {
            std::unique_lock lock(state->mutex);
            ++state->waiting;
            state->changed.notify_all();
            while (!state->released && !run.Stopped())
                state->changed.wait_for(lock, std::chrono::milliseconds(20));
            --state->waiting;
            state->changed.notify_all();
            if (state->failing && !run.Stopped()) throw std::runtime_error("测试");
        });
    }
    ~HeldRuns() {
        Release();
        BackgroundRuns::SetGate(m_previous);
    }
    HeldRuns(const HeldRuns&) = delete;
    HeldRuns& operator=(const HeldRuns&) = delete;

    // How many runs wait now.
    int Waiting() {
        std::lock_guard lock(m_state->mutex);
        return m_state->waiting;
    }
    void Release() {
        std::lock_guard lock(m_state->mutex);
        m_state->released = true;
        m_state->changed.notify_all();
    }
    // The runs let go fail where nobody expected it.
    void ReleaseFailing() {
        std::lock_guard lock(m_state->mutex);
        m_state->failing = true;
        m_state->released = true;
        m_state->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int waiting = 0;
        bool released = false;
        bool failing = false;
    };
    std::shared_ptr<State> m_state;
    BackgroundRuns::RunGate m_previous;
};

// 项目设置: the project workbook's chillers against GB 50189-2015 in 夏热冬冷地区, their limits
// worked out from its Table 4.2.10, 2005's beside them.
inline constexpr char kStandard2015Item[] = "GB 50189-2015（冷水机组）";
inline constexpr char kZoneItem[] = "夏热冬冷地区";
struct ChillerLimit {
    const char* unit;
    const char* limit2005;
    const char* limit2015;
};
inline constexpr ChillerLimit kChillerLimits[] = {{"CH-1", "5.100000", "5.600000"}, {"CH-2", "4.300000", "5.200000"}};
inline constexpr char kChiller2015Limit[] =
    "限值：5.600000（GB 50189-2015 表4.2.10 水冷/离心式/1163<CC≤2110/夏热冬冷地区（未注明变频，按定频））";
inline constexpr char kStatus2005[] = "依据 GB 50189-2005";
inline constexpr char kStatus2015[] = "依据 GB 50189-2015（冷水机组，夏热冬冷地区）";

} // namespace window_cases
