// Which check a sheet's header is for: each check by its keys, its dialog's captions and short
// Chinese names; none (the nearest, and what it lacks); two at once; values given for the
// whole sheet counting as columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/check/recognition.h"
#include "schedule/read/csv.h"

namespace {

using batch::Given;
using batch::Recognise;
using batch::Recognition;

Recognition Of(const std::string& text, const std::vector<Given>& given = {},
               const std::vector<batch::HeaderMap>& maps = {}) {
    csv::Reader reader(text);
    return Recognise(reader, maps, given);
}

const char* Keyword(const Recognition& recognition) {
    return recognition.check ? recognition.check->keyword : "";
}

TEST(Recognition, EachCheckByItsHeaderWhateverItsNames) {
    const struct {
        const char* header;
        const char* check;
    } cases[] = {
        {"type,capacity,cop", "cop"},
        {"设备编号,机组类型,额定制冷量（kW）：,性能系数(W/W)", "cop"},
        {"shaft_power,heat_load,efficiency,delta_t,length", "ehr"},
        {"编号,轴功率,供热负荷,电机和传动效率,供回水温差,主干线长度", "ehr"},
        {"pressure,efficiency,cell", "fan"},
        {"名称,风机全压值(Pa),总效率(%),单元格,预热盘管", "fan"},
        {"head,delta_t,efficiency,limit", "water"},
        {"编号,水泵设计扬程(m)：,供回水温差(℃)：,水泵设计点效率(%)：,最大输送能效比：", "water"},
        // Under a title and a blank row, as a workbook's sheet has it.
        {"某项目冷水机组表\n\n设备编号,机组类型,额定制冷量(kW),性能系数(W/W)", "cop"},
        // A checked table again: its result columns are no hindrance.
        {"type,capacity,cop,cop_min,margin,verdict,source,reason,column", "cop"},
    };
    for (const auto& c : cases) {
        const Recognition recognition = Of(std::string(c.header) + "\n");
        EXPECT_STREQ(Keyword(recognition), c.check) << c.header << ": " << recognition.Why();
    }
}

TEST(Recognition, NoneSaysTheNearestAndWhatItLacks) {
    const Recognition pump = Of("编号,扬程,水泵效率\nP-1,30,75\n");
    EXPECT_EQ(pump.check, nullptr);
    EXPECT_EQ(pump.Why(), "最接近 water（水系统输送能效比），缺少列 delta_t、limit 或 cell");
    EXPECT_EQ(pump.lackingKeys, (std::vector<std::string>{"delta_t", "limit"}));

    // The nearest check is the one the quantities point to, never one a tag and a type make; a
    // column that looks like the missing input says why it is not.
    const struct {
        const char* header;
        const char* why;
    } nearest[] = {
        {"TAG,TYPE,AIRFLOW (CFM),ESP (IN WC),EFFICIENCY (%)",
         "最接近 fan（风机单位风量耗功率限值），缺少列 pressure（机外余压不是全压）、limit 或 cell"},
        {"编号,轴功率,供热负荷,传动效率,供回水温差,主干线长度",
         "最接近 ehr（水泵耗电输热比(EHR)），缺少列 efficiency（传动效率不是电机和传动效率）"},
        {"编号,型式,制冷量(kW),制热性能系数",
         "最接近 cop（冷水机组制冷性能系数(COP)），缺少列 cop（制热性能系数不是性能系数）"},
        {"编号,型式,制冷量(kW),综合部分负荷性能系数(IPLV)",
         "最接近 cop（冷水机组制冷性能系数(COP)），缺少列 cop（综合部分负荷性能系数不是性能系数）"},
    };
    for (const auto& c : nearest)
        EXPECT_EQ(Of(std::string(c.header) + "\n").Why(), c.why) << c.header;

    EXPECT_EQ(Of("某办公楼 暖通空调设备表\n设计阶段：施工图\n").Why(), "前 20 行里没有表头");
    EXPECT_EQ(Of("").Why(), "工作表是空的");
    // A header below the first 20 rows is none.
    std::string late;
    for (int i = 0; i < 20; ++i)
        late += "说明\n";
    EXPECT_EQ(Of(late + "type,capacity,cop\n").check, nullptr);
}

TEST(Recognition, AHeaderThatFitsTwoChecksFitsNone) {
    const Recognition both = Of("pressure,head,delta_t,efficiency,cell\n");
    EXPECT_EQ(both.check, nullptr);
    EXPECT_EQ(both.fitting.size(), 2u);
    EXPECT_EQ(both.Why(), "表头同时符合 fan（风机单位风量耗功率限值）和 water（水系统输送能效比）");
}

TEST(Recognition, ValuesGivenForTheSheetCountAsItsColumns) {
    const std::vector<Given> given = {{"delta_t", "5"}, {"cell", "空调冷水管道"}};
    const Recognition pump = Of("编号,扬程,水泵效率\n", given);
    EXPECT_STREQ(Keyword(pump), "water") << pump.Why();
    // Given values alone make no header: a cover sheet stays one.
    EXPECT_EQ(Of("某办公楼\n", {{"head", "30"}, {"delta_t", "5"}, {"efficiency", "75"}, {"cell", "x"}}).check,
              nullptr);
    // A map names a column too.
    EXPECT_STREQ(Keyword(Of("编号,扬程,水泵效率,温差,单元格\n", {}, {{"delta_t", "温差", {}}})), "water");
}

} // namespace
