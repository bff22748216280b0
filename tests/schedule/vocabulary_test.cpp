// Captions as schedules write them: each to its input and unit, and a value in that unit to the
// standard's; what is no input, or names one with a unit not its own; chiller types in words;
// headers of two and three rows, merged or not.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "schedule/check/chiller_type.h"
#include "schedule/check/header_band.h"
#include "schedule/check/headers.h"
#include "schedule/read/csv.h"
#include "tests/schedule/check_text.h"

namespace {

TEST(Vocabulary, CaptionsGiveTheirInputAndUnitAndValuesConvert) {
    struct Case {
        const char* check;
        const char* caption;
        const char* key;
        double written;
        double standard; // `written` in the standard's unit
    };
    const Case cases[] = {
        {"cop", "制冷量(kW)", "capacity", 1500, 1500},
        {"cop", "额定制冷量（ｋＷ）：", "capacity", 1500, 1500},
        {"cop", "Cooling Capacity, kW", "capacity", 1500, 1500},
        {"cop", "CAPACITY (TONS)", "capacity", 500, 1758.425},
        {"cop", "制冷量(RT)", "capacity", 100, 351.685},
        {"cop", "制冷量(MBH)", "capacity", 1000, 293.07107},
        {"cop", "制冷量(Btu/h)", "capacity", 1000000, 293.07107},
        {"cop", "输入功率(kW)", "input_power", 300, 300},
        {"cop", "FULL LOAD EFF. (KW/TON)", "cop", 0.56, 3.51685 / 0.56},
        {"cop", "EER (Btu/W·h)", "cop", 10, 10 / 3.41214},
        {"cop", "性能系数(W/W)", "cop", 5.6, 5.6},
        {"cop", "TAG", "name", 0, 0},
        {"cop", "设备名称", "description", 0, 0},
        {"cop", "型式", "type", 0, 0},
        {"cop", "冷却方式", "cooling", 0, 0},
        {"water", "扬程(kPa)", "head", 98.0665, 10},
        {"water", "扬程(MPa)", "head", 0.0980665, 10},
        {"water", "Head (FT. H2O)", "head", 24, 7.3152},
        {"water", "Performance System Head", "head", 30, 30},
        {"water", "水泵扬程(mH₂O)", "head", 30, 30},
        {"water", "效率(%)", "efficiency", 75, 75},
        {"water", "温差(℃)", "delta_t", 5, 5},
        {"water", "供回水温差(°F)", "delta_t", 9, 5},
        {"water", "ΔT (K)", "delta_t", 5, 5},
        {"fan", "全压(Pa)", "pressure", 1200, 1200},
        {"fan", "全压(kPa)", "pressure", 1.2, 1200},
        {"fan", "全压(mmH2O)", "pressure", 100, 980.665},
        {"fan", "Total Pressure (in. WC)", "pressure", 4, 996.356},
        {"fan", "总效率(%)", "efficiency", 70, 70},
        {"fan", "风机效率(%)", "fan_efficiency", 75, 75},
        {"fan", "电机效率", "motor_efficiency", 90, 90},
        {"fan", "预热盘管(是/否)", "preheat_coil", 0, 0},
        {"ehr", "流量(m³/h)", "flow", 100, 100},
        {"ehr", "流量(m3/h)", "flow", 100, 100},
        {"ehr", "流量(L/s)", "flow", 10, 36},
        {"ehr", "流量(GPM)", "flow", 1000, 227.1247056},
        {"ehr", "轴功率(hp)", "shaft_power", 10, 7.45699872},
        {"ehr", "水泵效率", "pump_efficiency", 75, 75},
        {"ehr", "传动效率", "drive_efficiency", 95, 95},
        {"ehr", "主干线长度(ft)", "length", 1000, 304.8},
        {"ehr", "设计热负荷(kW)", "heat_load", 1200, 1200},
        // A unit after a slash, a blank or in braces; notes and qualifiers that leave the
        // quantity as it is; a unit per unit of equipment.
        {"cop", "制冷量/RT", "capacity", 500, 1758.425},
        {"cop", "制冷量／RT", "capacity", 500, 1758.425},
        {"cop", "CAPACITY TONS", "capacity", 500, 1758.425},
        {"cop", "Reference Capacity {W}", "capacity", 30000, 30},
        {"cop", "COP kW/RT", "cop", 0.56, 3.51685 / 0.56},
        {"cop", "COP(制冷)", "cop", 5.6, 5.6},
        {"cop", "输入功率(kW/台)", "input_power", 300, 300},
        {"cop", "制冷量(MW)", "capacity", 1.5, 1500},
        {"cop", "制冷量(kcal/h)", "capacity", 1000000, 1163},
        {"cop", "INPUT KW", "input_power", 300, 300},
        {"water", "扬程/kPa", "head", 300, 30000000.0 / 980665},
        {"water", "HEAD FT", "head", 24, 7.3152},
        {"water", "扬程(Pa)", "head", 98066.5, 10},
        {"water", "扬程(mmH₂O)", "head", 10000, 10},
        {"water", "扬程(m)(MAX.)", "head", 30, 30},
        {"water", "水泵扬程(一用一备)(m)", "head", 30, 30},
        {"water", "温差 °F", "delta_t", 9, 5},
        {"water", "效率(-)", "efficiency", 0.75, 75},
        {"water", "效率(小数)", "efficiency", 0.75, 75},
        {"fan", "总效率(fraction)", "efficiency", 0.7, 70},
        {"ehr", "FLOW GPM", "flow", 1000, 227.1247056},
        {"ehr", "流量(m³/s)", "flow", 0.01, 36},
        {"ehr", "流量(L/min)", "flow", 100, 6},
        {"ehr", "流量(m³/h)(单台)", "flow", 100, 100},
        {"ehr", "流量(冷冻水)", "flow", 100, 100},
        // A unit of several words after a blank; units in Chinese.
        {"water", "HEAD FT H2O", "head", 24, 7.3152},
        {"water", "扬程(千帕)", "head", 98.0665, 10},
        {"water", "温差(摄氏度)", "delta_t", 5, 5},
        {"ehr", "轴功率(千瓦)", "shaft_power", 5, 5},
        {"ehr", "轴功率(马力)", "shaft_power", 10, 7.45699872},
        {"ehr", "主干线长度(公里)", "length", 1.5, 1500},
        {"cop", "输入功率(MW)", "input_power", 0.3, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const auto answer = batch::AnswerOf(*batch::FindCheck(c.check), batch::CaptionOf(c.caption), {});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->key, c.key);
        EXPECT_TRUE(answer->refusal.empty()) << answer->refusal;
        ASSERT_TRUE(answer->unit);
        if (c.written != 0) {
            EXPECT_NEAR(answer->unit->ToStandard(c.written), c.standard, 1e-9 * c.standard);
        }
    }
}

TEST(Vocabulary, WhatIsNoInputAndWhatIsRefused) {
    const batch::Check& cop = *batch::FindCheck("cop");
    const batch::Check& fan = *batch::FindCheck("fan");
    const batch::Check& water = *batch::FindCheck("water");
    const batch::Check& ehr = *batch::FindCheck("ehr");
    // A word within a caption whose unit is another quantity's is no input.
    for (const auto& [check, caption] : {std::pair{&cop, "MIN. CAPACITY TURNDOWN (%)"},
                                         {&cop, "IPLV (kW/ton)"},
                                         {&cop, "综合部分负荷性能系数"},
                                         {&cop, "台数"},
                                         {&fan, "ESP (IN WC)"},
                                         {&fan, "机外余压(Pa)"},
                                         {&fan, "风量(m³/h)"},
                                         {&water, "电机功率(kW)"},
                                         {&water, "电机效率(%)"},
                                         // Qualifiers change the quantity.
                                         {&cop, "制热性能系数"},
                                         {&cop, "制热COP"},
                                         {&cop, "COP(制热)"},
                                         {&cop, "Heating COP"},
                                         {&cop, "制热输入功率(kW)"},
                                         {&cop, "综合性能系数"},
                                         {&cop, "SCOP"},
                                         {&fan, "机外全压(Pa)"},
                                         {&fan, "External Static Pressure (Pa)"},
                                         // Text about a quantity is none.
                                         {&cop, "Cooling Capacity Function of Temperature Curve Name"}})
        EXPECT_FALSE(batch::AnswerOf(*check, batch::CaptionOf(caption), {})) << caption;
    // 传动效率 alone is the drive's, never the motor and drive's η of the EHR.
    const auto drive = batch::AnswerOf(*batch::FindCheck("ehr"), batch::CaptionOf("传动效率(%)"), {});
    ASSERT_TRUE(drive);
    EXPECT_EQ(drive->key, "drive_efficiency");
    // A caption that is an input, with a unit not that input's: refused, never read as ours.
    const struct {
        const batch::Check* check;
        const char* caption;
        const char* refusal;
    } refused[] = {
        {&water, "扬程(kW)", "单位“kW”不是扬程的单位（扬程可以写作：m、kPa、MPa、Pa、mmH₂O、ft H₂O）"},
        {&cop, "制冷量(furlongs)", "单位“furlongs”不是制冷量的单位"},
        {&cop, "EER", "没有写单位：EER 可能是 W/W，也可能是 Btu/(W·h)，请在列名里写明"},
        // A unit never dropped: two of them, or one we do not know, wherever it stands.
        {&cop, "制冷量(kW)(RT)", "写了两个单位：“kW”和“RT”"},
        {&cop, "Reference Capacity {kBtu}", "单位“kBtu”不是制冷量的单位"},
        {&water, "扬程/furlong", "单位“furlong”不是扬程的单位"},
        {&ehr, "FLOW LBS/HR", "单位“LBS/HR”不是流量的单位"},
        {&water, "效率(-)(%)", "写了两个单位：“-”和“%”"},
    };
    for (const auto& c : refused) {
        const auto answer = batch::AnswerOf(*c.check, batch::CaptionOf(c.caption), {});
        ASSERT_TRUE(answer) << c.caption;
        EXPECT_EQ(answer->refusal.rfind(c.refusal, 0), 0u) << answer->refusal;
    }
}

TEST(Vocabulary, ChillerTypesInWords) {
    const struct {
        const char* type;
        const char* cooling;
        int index; // -1: 输入无效
        const char* problem;
    } cases[] = {
        {"水冷-螺杆式", "", 1, ""},
        {"3", "", 3, ""},
        {"离心式", "", 2, ""},
        {"CENTRIFUGAL", "", 2, ""},
        {"磁悬浮变频离心式冷水机组", "", 2, ""},
        {"水冷螺杆式冷水机组", "", 1, ""},
        {"风冷螺杆式热泵机组", "", 4, ""},
        {"螺杆式", "水冷", 1, ""},
        {"SCREW", "AIR", 4, ""},
        {"涡旋式", "风冷", 3, ""},
        {"Water-cooled reciprocating", "", 0, ""},
        {"水冷－螺杆式", "", 1, ""}, // a full-width dash
        {"螺杆式", "", -1, "机组类型不明：螺杆式（水冷还是风冷？）"},
        {"离心式", "风冷", -1, "机组类型不明：离心式（表5.4.5 没有风冷离心式）"},
        {"螺杆离心式", "", -1, "机组类型不明：螺杆离心式（压缩机写了不止一种）"},
        {"溴化锂吸收式", "", -1, "机组类型不明：溴化锂吸收式（吸收式机组不在表5.4.5 里）"},
        {"水冷-螺杆式", "风冷", -1, "机组类型不明：水冷-螺杆式（水冷还是风冷？）"},
        {"", "", -1, "机组类型不明：没有填写（"},
        // 水冷 inside 热水冷水 is no cooling.
        {"热水冷水两用螺杆机", "", -1, "机组类型不明：热水冷水两用螺杆机（水冷还是风冷？）"},
        {"ＷＡＴＥＲ－ＣＯＯＬＥＤ ＳＣＲＥＷ", "", 1, ""},
    };
    for (const auto& c : cases) {
        const batch::ChillerType read = batch::ReadChillerType(c.type, c.cooling);
        EXPECT_EQ(read.index.value_or(-1), c.index) << c.type << " " << c.cooling;
        EXPECT_EQ(read.problem.rfind(c.problem, 0), 0u) << read.problem;
    }
}

std::vector<std::string> CaptionsOf(const std::string& text, std::size_t first = 0) {
    csv::Reader reader(text);
    std::vector<table::Record> rows;
    table::Record record;
    while (reader.Next(record))
        rows.push_back(record);
    std::vector<std::string> captions;
    for (const batch::ColumnCaption& caption : batch::ReadBand(rows, first).captions)
        captions.push_back(caption.text);
    return captions;
}

TEST(Vocabulary, HeadersOfTwoAndThreeRows) {
    // Groups written once over their columns (as a CSV file has them), and the sub-captions.
    EXPECT_EQ(CaptionsOf("设备编号,型式,制冷量(kW),冷冻水,,冷却水,\n"
                         ",,,流量(m³/h),进水温度(℃),流量(m³/h),进水温度(℃)\n"
                         "CH-1,离心式,2000,344,12,430,32\n"),
              (std::vector<std::string>{"设备编号", "型式", "制冷量(kW)", "冷冻水 流量(m³/h)", "冷冻水 进水温度(℃)",
                                        "冷却水 流量(m³/h)", "冷却水 进水温度(℃)"}));
    // A row of units below the captions.
    EXPECT_EQ(CaptionsOf("编号,制冷量,输入功率\n,kW,kW\nCH-1,1000,200\n"),
              (std::vector<std::string>{"编号", "制冷量(kW)", "输入功率(kW)"}));
    // A second language below the first.
    EXPECT_EQ(CaptionsOf("设备编号,制冷量(kW),输入功率(kW)\nTAG,Capacity (kW),Input power (kW)\nCH-1,1000,200\n"),
              (std::vector<std::string>{"设备编号 TAG", "制冷量(kW) Capacity (kW)", "输入功率(kW) Input power (kW)"}));
    // A unit's row below the header is no part of it, nor is a title above.
    EXPECT_EQ(CaptionsOf("编号,制冷量(kW),COP\nCH-1,1000,5.5\n"),
              (std::vector<std::string>{"编号", "制冷量(kW)", "COP"}));
    EXPECT_EQ(CaptionsOf("冷水机组表\n编号,制冷量(kW),COP\n").size(), 1u);
    // Four rows: a super-group, groups, captions and units, with 台 under a column that has none.
    EXPECT_EQ(CaptionsOf("机组,,,水系统,\n编号,数量,制冷量,冷冻水,\n,,,流量,进水温度\n,台,RT,m³/h,℃\nCH-1,2,500,344,12\n"),
              (std::vector<std::string>{"机组 编号", "机组 数量", "机组 制冷量(RT)", "水系统 冷冻水 流量(m³/h)",
                                        "水系统 冷冻水 进水温度(℃)"}));
}

TEST(Vocabulary, AColumnGivenTwoUnitsIsReadInNeither) {
    csv::Reader reader("编号,制冷量(kW),COP\n,RT,\nCH-1,500,4.4\n");
    std::vector<table::Record> rows;
    table::Record record;
    while (reader.Next(record))
        rows.push_back(record);
    const batch::ColumnCaption caption = batch::ReadBand(rows, 0).captions[1];
    EXPECT_EQ(caption.problem, "写了两个单位：“kW”和“RT”");
    const auto answer = batch::AnswerOf(*batch::FindCheck("cop"), caption, {});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->refusal, "写了两个单位：“kW”和“RT”");
}

TEST(Vocabulary, ASheetDrawnAsADesignInstituteDrawsIt) {
    // A title, groups over their columns, COP from capacity and input power, the type and the
    // cooling in two columns, repeated sub-captions the check does not read.
    const std::string schedule =
        "冷水机组性能表,,,,,,,,\n"
        "设备编号,型式,冷却方式,制冷量(kW),输入功率(kW),冷冻水,,冷却水,\n"
        ",,,,,流量(m³/h),进水温度(℃),流量(m³/h),进水温度(℃)\n"
        "CH-1,离心式,水冷,2000,350,344,12,430,32\n"
        "CH-2,螺杆式,风冷,400,140,69,12,,\n";
    const auto report = batch::testing::CheckText("cop", "d.csv", schedule);
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    const auto rows = batch::testing::ReadRecords(report.table);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0], "冷水机组性能表");
    EXPECT_EQ(rows[1][9], "性能系数(W/W)（计算）");
    // 2000 / 350 = 5.714285714285714 against 5.1 (water-cooled centrifugal, > 1163 kW);
    // 400 / 140 = 2.857142857142857 against 2.8 (air-cooled screw, > 50 kW).
    EXPECT_EQ(rows[2][9], "5.714285714285714");
    EXPECT_EQ(rows[2][10], "5.100000");
    EXPECT_EQ(rows[3][9], "2.857142857142857");
    EXPECT_EQ(rows[3][10], "2.800000");
    EXPECT_EQ(report.exitStatus, batch::kAllComply);
}

TEST(Vocabulary, AChillerIsVariableSpeedByItsColumnOrItsTypesOwnWords) {
    // Under GB 50189-2015 a water-cooled variable-speed centrifugal machine takes 0.93 of the table.
    const auto report = batch::testing::CheckText(
        "cop", "vsd.csv",
        "编号,型式,制冷量(kW),COP,气候区\n"
        "CH-1,磁悬浮变频离心式,2000,5.5,寒冷\n"
        "CH-2,离心式,2000,5.5,寒冷\n"
        "CH-3,非变频离心式,2000,5.5,寒冷\n",
        batch::Format::Csv, {}, {}, batch::Standard::Gb2015);
    auto rows = batch::testing::ReadRecords(report.table);
    ASSERT_EQ(rows.size(), 4u) << report.table;
    EXPECT_NE(rows[1][8].find("×0.93"), std::string::npos) << rows[1][8];
    EXPECT_EQ(rows[2][8].find("×0.93"), std::string::npos) << rows[2][8];
    EXPECT_EQ(rows[3][8].find("×0.93"), std::string::npos) << rows[3][8];
    // A 变频 column read as its caption is: full-width letters, VSD, Variable Speed.
    const auto column = batch::testing::CheckText(
        "cop", "column.csv",
        "编号,型式,制冷量(kW),COP,气候区,变频\n"
        "CH-1,离心式,2000,5.5,寒冷,ＶＳＤ\n"
        "CH-2,离心式,2000,5.5,寒冷,Variable Speed\n"
        "CH-3,变频离心式,2000,5.5,寒冷,定频\n",
        batch::Format::Csv, {}, {}, batch::Standard::Gb2015);
    rows = batch::testing::ReadRecords(column.table);
    ASSERT_EQ(rows.size(), 4u) << column.table;
    EXPECT_NE(rows[1][9].find("×0.93"), std::string::npos) << rows[1][9];
    EXPECT_NE(rows[2][9].find("×0.93"), std::string::npos) << rows[2][9];
    EXPECT_EQ(rows[3][9].find("×0.93"), std::string::npos) << rows[3][9];
}

TEST(Vocabulary, UnitsWrittenAnyWayGiveTheVerdictOfTheirValues) {
    // 500 RT is 1758.425 kW: a water-cooled screw machine above 1163 kW needs 4.6, not the 4.1
    // of 500 kW.
    auto report = batch::testing::CheckText("cop", "rt.csv", "编号,型式,制冷量/RT,COP\nCH-1,水冷螺杆式,500,4.4\n");
    auto rows = batch::testing::ReadRecords(report.table);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][4], "1758.425");
    EXPECT_EQ(rows[1][5], "4.600000");
    EXPECT_EQ(report.exitStatus, batch::kSomeDoNotComply);
    // A heat pump's cooling COP from its cooling columns, never its heating ones.
    report = batch::testing::CheckText(
        "cop", "hp.csv",
        "编号,型式,制冷量(kW),制冷输入功率(kW),制热量(kW),制热输入功率(kW),COP(制热)\n"
        "HP-1,风冷螺杆式热泵机组,400,140,440,130,3.38\n");
    rows = batch::testing::ReadRecords(report.table);
    ASSERT_EQ(rows.size(), 2u) << report.table;
    EXPECT_EQ(rows[0][7], "性能系数(W/W)（计算）");
    EXPECT_EQ(rows[1][7], "2.857142857142857");
    // A units row with 台 under 数量 is one: the capacity is in RT.
    report = batch::testing::CheckText("cop", "units.csv",
                                       "编号,型式,数量,制冷量,COP\n,,台,RT,W/W\nCH-1,水冷螺杆式,2,500,4.4\n");
    rows = batch::testing::ReadRecords(report.table);
    ASSERT_EQ(rows.size(), 2u) << report.table;
    EXPECT_EQ(rows[1][5], "1758.425");
    EXPECT_EQ(report.exitStatus, batch::kSomeDoNotComply);
}

} // namespace
