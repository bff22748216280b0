// The calculations as a reviewer reads them, against blocks worked out by hand.
#include <gtest/gtest.h>

#include <regex>

#include "checks/absorption_calculation.h"
#include "checks/cop_calculation.h"
#include "checks/eer_calculation.h"
#include "checks/ehr_calculation.h"
#include "checks/fan_calculation.h"
#include "checks/fan_rule.h"
#include "checks/iplv_calculation.h"
#include "checks/water_calculation.h"
#include "hesklor/tables/standard_table.h"

namespace {

using Lines = std::vector<std::string>;

TEST(CalculationNumbers, InputsAreTheShortestDecimalsPercentagesTheirFractions) {
    // InputText must give the fewest digits that read back as the same double, and without an
    // exponent: 0.1 + 0.2 keeps all its 17 digits, and 1e22 is written out in full.
    const std::pair<double, const char*> inputs[] = {
        {5, "5"},
        {1163.0001, "1163.0001"},
        {0.0092, "0.0092"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "0.0000001"},
        {1e22, "10000000000000000000000"},
        {-12.5, "-12.5"},
    };
    for (const auto& [value, text] : inputs)
        EXPECT_EQ(InputText(value), text);

    // FractionText moves the decimal point two places left and keeps at least two decimals, so 80
    // gives 0.80 rather than 0.8, while 0.5 needs three and gives 0.005.
    const std::pair<double, const char*> percentages[] = {
        {80, "0.80"},   {85.5, "0.855"}, {100, "1.00"},      {7, "0.07"},
        {0.5, "0.005"}, {0, "0.00"},     {1234.5, "12.345"}, {-0.25, "-0.0025"},
    };
    for (const auto& [percent, text] : percentages)
        EXPECT_EQ(FractionText(percent), text) << percent;
}

// The caption settles the separator: after a full-width colon the value follows directly, after an
// ASCII colon comes a space, and a caption without a colon gets a full-width one. The
// three-argument form puts the symbol and an equals sign before the value.
TEST(CalculationNumbers, InputLinesFollowTheCaptionsColon) {
    EXPECT_EQ(InputLine("额定制冷量(kW)：", "1000"), "额定制冷量(kW)：1000");
    EXPECT_EQ(InputLine("总效率(%):", "ηt", "65"), "总效率(%): ηt = 65");
    EXPECT_EQ(InputLine("类型", "水冷-螺杆式"), "类型：水冷-螺杆式");
}

// One input set with the block expected for it. The inputs are positional: shaft power, heat load,
// efficiency in percent, temperature difference, pipe length.
struct EhrCase {
    ehr::Inputs inputs;
    Lines lines;
};

// The length picks α, and the cases take one from each of three bands: 500 m gives 0.0115, 600 m
// 0.0092 and 1200 m 0.0069. The margin is EHR2 less EHR1, so it is positive when the pump
// complies: 0.0109312 - 0.00625 = 0.0046812, shown as 0.004681.
TEST(EhrCalculation, WritesOutBothRatiosTheAlphaBandAndTheVerdict) {
    const EhrCase cases[] = {
        // EHR1 = 5 / 800 = 0.00625; EHR2 = (600 x 0.0092 + 14) x 0.0056 / 10 = 0.0109312.
        {{5, 1000, 80, 10, 600},
         {"水泵耗电输热比(EHR)", "水泵在设计工况点的轴功率N(kW): 5", "建筑供热负荷Q(kW): 1000",
          "电机和传动效率η(%): 80", "设计供回水温差△t(℃): 10", "室外主干线总长度∑L(m): 600",
          "EHR1 = N / (Q·η) = 5 / (1000 × 0.80) = 0.006250",
          "EHR2 = 0.0056 × (14 + α·∑L) / △t = 0.0056 × (14 + 0.0092 × 600) / 10 = 0.010931",
          "限值：EHR2 = 0.010931（GB 50189-2005 第5.2.8条 EHR2 "
          "公式，α=0.0092）",
          "余量：EHR2 - EHR1 = 0.004681", "结论：EHR1小于或等于EHR2, 符合!"}},
        // EHR1 = 7.5 / 684 = 0.0109649; EHR2 = (500 x 0.0115 + 14) x 0.0056 / 20 = 0.00553.
        {{7.5, 800, 85.5, 20, 500},
         {"水泵耗电输热比(EHR)", "水泵在设计工况点的轴功率N(kW): 7.5", "建筑供热负荷Q(kW): 800",
          "电机和传动效率η(%): 85.5", "设计供回水温差△t(℃): 20", "室外主干线总长度∑L(m): 500",
          "EHR1 = N / (Q·η) = 7.5 / (800 × 0.855) = 0.010965",
          "EHR2 = 0.0056 × (14 + α·∑L) / △t = 0.0056 × (14 + 0.0115 × 500) / 20 = 0.005530",
          "限值：EHR2 = 0.005530（GB 50189-2005 第5.2.8条 EHR2 公式，α=0.0115）",
          "余量：EHR2 - EHR1 = -0.005435", "结论：EHR1大于EHR2, 不符合!"}},
        // EHR1 = 3 / 2000 = 0.0015; EHR2 = (1200 x 0.0069 + 14) x 0.0056 / 25 = 0.00499072.
        {{3, 2000, 100, 25, 1200},
         {"水泵耗电输热比(EHR)", "水泵在设计工况点的轴功率N(kW): 3", "建筑供热负荷Q(kW): 2000",
          "电机和传动效率η(%): 100", "设计供回水温差△t(℃): 25", "室外主干线总长度∑L(m): 1200",
          "EHR1 = N / (Q·η) = 3 / (2000 × 1.00) = 0.001500",
          "EHR2 = 0.0056 × (14 + α·∑L) / △t = 0.0056 × (14 + 0.0069 × 1200) / 25 = 0.004991",
          "限值：EHR2 = 0.004991（GB 50189-2005 第5.2.8条 EHR2 公式，α=0.0069）",
          "余量：EHR2 - EHR1 = 0.003491", "结论：EHR1小于或等于EHR2, 符合!"}},
    };
    // The whole list is compared at once, so a missing, extra or reordered line fails as surely as
    // a wrong number.
    for (const EhrCase& c : cases)
        EXPECT_EQ(CalculationLines(ehr::Calculate(c.inputs)), c.lines);
}

// The type is an index into the chiller list, and the capacity picks the band: 1000 falls in
// 528~1163, 50 still belongs to ≤50, and 1163.0001 is just past the edge and takes the 4.6 of the
// top band. The complying verdict has an ASCII comma and a space after the limit, the failing one
// a full-width comma, and both are compared exactly.
TEST(CopCalculation, NamesTheTableCellOfTheTypeAndBand) {
    struct Case {
        int type;
        double capacity;
        double cop;
        Lines lines;
    };
    const Case cases[] = {
        {0,
         1000,
         4.5,
         {"冷水机组制冷性能系数(COP)", "类型：水冷-活塞式/涡旋式", "额定制冷量(kW)：1000",
          "性能系数(W/W)：4.5", "限值：4.000000（表5.4.5 水冷/活塞式/涡旋式/528~1163）",
          "余量：COP - 限值 = 0.500000",
          "结论：性能系数限值为4.000000, 实际性能系数大于或等于限值，符合！"}},
        {4,
         50,
         2.5,
         {"冷水机组制冷性能系数(COP)", "类型：风冷/蒸发冷却-螺杆式", "额定制冷量(kW)：50",
          "性能系数(W/W)：2.5", "限值：2.600000（表5.4.5 风冷或蒸发冷却/螺杆式/≤50）",
          "余量：COP - 限值 = -0.100000",
          "结论：性能系数限值为2.600000，实际性能系数小于限值，不符合！"}},
        {1,
         1163.0001,
         4.6,
         {"冷水机组制冷性能系数(COP)", "类型：水冷-螺杆式", "额定制冷量(kW)：1163.0001",
          "性能系数(W/W)：4.6", "限值：4.600000（表5.4.5 水冷/螺杆式/>1163）",
          "余量：COP - 限值 = 0.000000",
          "结论：性能系数限值为4.600000, 实际性能系数大于或等于限值，符合！"}},
    };
    for (const Case& c : cases) {
        const std::optional<Calculation> calculation = cop::Calculate(c.type, c.capacity, c.cop);
        // Stops the test here on an empty result, since the next line dereferences it.
        ASSERT_TRUE(calculation);
        EXPECT_EQ(CalculationLines(*calculation), c.lines);
    }
    EXPECT_FALSE(cop::Calculate(-1, 1000, 4.5)) << "no type";
    // Type 2 is water-cooled and has no band at 0, so there is no limit to compare with and no
    // calculation comes back.
    EXPECT_FALSE(cop::Calculate(2, 0, 4.5)) << "a water-cooled unit without capacity";
}

TEST(EerCalculation, NamesTheCellOfTable4214AndSaysNothingAt7_1kW) {
    using eer::Cooling, eer::Duct;
    Calculation calculation;
    // The result goes into the caller's object, and the return value tells whether the table has a
    // limit. 20 kW lies above 14.0, which gives 2.50 for a ducted air-cooled unit in the cold zone
    // and a margin of 2.6 - 2.5 = 0.1.
    ASSERT_TRUE(eer::Calculate(Cooling::Air, Duct::Ducted, 20, 2.6, climate::Zone::Cold, Detail::Full, {}, calculation));
    EXPECT_EQ(CalculationLines(calculation),
              (Lines{"单元式空调机能效比(EER)", "冷却方式：风冷", "送风方式：接风管", "名义制冷量(kW)：20",
                     "能效比EER(W/W)：2.6", "气候区：寒冷地区",
                     "限值：2.500000（GB 50189-2015 表4.2.14 风冷/接风管/CC>14.0/寒冷地区）",
                     "余量：EER - 限值 = 0.100000", "结论：能效比限值为2.500000，实际能效比大于或等于限值，符合！"}));

    // The room reused: a unit of a schedule states its outcome only, how its inputs were written kept.
    const std::string written[] = {"", "接风管（风管送风式）", "", "12 / 4 = 3"};
    // The written texts match the inputs by position: cooling, duct, capacity, EER. They change
    // how an input is shown, while the judgement uses the numbers: 3 against 3.25 gives -0.25,
    // whatever the text says. 14 kW is the upper edge of the first band and belongs to it.
    ASSERT_TRUE(eer::Calculate(Cooling::Water, Duct::Ducted, 14, 3, climate::Zone::HotSummerWarmWinter, Detail::Full,
                               written, calculation));
    EXPECT_EQ(calculation.inputs[1], "送风方式：接风管（风管送风式）");
    EXPECT_EQ(calculation.inputs[3], "能效比EER(W/W)：12 / 4 = 3");
    EXPECT_EQ(calculation.source, "GB 50189-2015 表4.2.14 水冷/接风管/7.1<CC≤14.0/夏热冬暖地区");
    EXPECT_EQ(calculation.margin, "-0.250000");
    EXPECT_FALSE(calculation.complies);
    EXPECT_EQ(calculation.verdict, "能效比限值为3.250000，实际能效比小于限值，不符合！");

    // The first band is open at its lower end, so exactly 7.1 kW has no cell and the call returns
    // false.
    EXPECT_FALSE(eer::Calculate(Cooling::Air, Duct::Free, 7.1, 3, climate::Zone::Mild, Detail::Full, {}, calculation));
}

TEST(IplvCalculation, NamesTheCellOfTable4217) {
    Calculation calculation;
    // Both edges at once: 84 kW is the last capacity of the 28<CC≤84 band, and 3.8 equals the
    // minimum, which complies with a margin of zero.
    ASSERT_TRUE(iplv::Calculate(84, 3.8, climate::Zone::SevereColdC, Detail::Full, {}, calculation));
    EXPECT_EQ(CalculationLines(calculation),
              (Lines{"多联机综合部分负荷性能系数 IPLV(C)", "名义制冷量(kW)：84", "综合部分负荷性能系数IPLV(C)：3.8",
                     "气候区：严寒C区", "限值：3.800000（GB 50189-2015 表4.2.17 28<CC≤84/严寒C区）",
                     "余量：IPLV(C) - 限值 = 0.000000",
                     "结论：IPLV(C)限值为3.800000，实际IPLV(C)大于或等于限值，符合！"}));

    // A separate object, so the empty title checked below cannot be confused with what the full
    // calculation wrote into the first one.
    Calculation outcome;
    ASSERT_TRUE(iplv::Calculate(100, 3.7, climate::Zone::HotSummerColdWinter, Detail::Outcome, {}, outcome));
    EXPECT_EQ(outcome.title, "") << "a schedule's row states its outcome only";
    // The three texts are joined so that one comparison covers them. The numbers are formatted to
    // six decimals even when the rest of the block is left out.
    EXPECT_EQ(outcome.value + " " + outcome.limit + " " + outcome.margin, "3.700000 3.800000 -0.100000");
    EXPECT_EQ(outcome.source, "GB 50189-2015 表4.2.17 CC>84/夏热冬冷地区");
    EXPECT_EQ(outcome.verdict, "IPLV(C)限值为3.800000，实际IPLV(C)小于限值，不符合！");

    // A capacity of 0 lies below the table's bands, so there is no limit and the call returns
    // false.
    EXPECT_FALSE(iplv::Calculate(0, 4, climate::Zone::Mild, Detail::Full, {}, calculation));
}

// With both figures each is written out against its minimum, and the smaller margin decides.
TEST(AbsorptionCalculation, WritesOutEachFigureGivenAndTheDecidingOne) {
    Calculation calculation;
    // The margins are 1.25 - 1.2 = 0.05 and 0.88 - 0.9 = -0.02. Heating has the smaller one, so
    // the limit and margin lines quote heating, while the verdict still speaks of both figures.
    ASSERT_TRUE(absorption::Calculate(1.25, 0.88, Detail::Full, {}, calculation));
    EXPECT_EQ(CalculationLines(calculation),
              (Lines{"直燃型溴化锂吸收式机组性能系数", "制冷性能系数(W/W)：1.25", "供热性能系数(W/W)：0.88",
                     "制冷性能系数余量 = 1.25 - 1.2 = 0.050000", "供热性能系数余量 = 0.88 - 0.9 = -0.020000",
                     "限值：0.900000（GB 50189-2015 第4.2.19条 供热性能系数）",
                     "余量：供热性能系数 - 限值（两者中较小者） = -0.020000",
                     "结论：制冷性能系数限值为1.200000，实际制冷性能系数大于或等于限值；"
                     "供热性能系数限值为0.900000，实际供热性能系数小于限值，不符合！"}));
    EXPECT_FALSE(calculation.complies);

    // Cooling keeps its place in the array even when it is absent: the heating text stays at index
    // 1 and does not move up to 0.
    const std::string written[] = {"", "1.8 / 2 = 0.9"};
    // The object still holds the failed two-figure result. Comparing the full block shows that
    // nothing of it survives, and with one figure the separate margin lines are gone.
    ASSERT_TRUE(absorption::Calculate(std::nullopt, 0.9, Detail::Full, written, calculation));
    EXPECT_EQ(CalculationLines(calculation),
              (Lines{"直燃型溴化锂吸收式机组性能系数", "供热性能系数(W/W)：1.8 / 2 = 0.9",
                     "限值：0.900000（GB 50189-2015 第4.2.19条 供热性能系数）",
                     "余量：供热性能系数 - 限值 = 0.000000",
                     "结论：供热性能系数限值为0.900000，实际供热性能系数大于或等于限值，符合！"}));
    // The flag was false after the previous calculation, so this also shows that it is written
    // anew.
    EXPECT_TRUE(calculation.complies);

    EXPECT_FALSE(absorption::Calculate(std::nullopt, std::nullopt, Detail::Full, {}, calculation));
}

// The inputs are pressure, efficiency in percent, base limit, source text, and then a tick and an
// amount for each of the two allowances. The limit is an upper one, so the margin is limit less
// Ws: 0.573 - 0.5952381 = -0.0222381 fails.
TEST(FanCalculation, AddsTheTickedAllowancesEachNamedByItsBox) {
    struct Case {
        fan::Inputs inputs;
        Lines lines;
    };
    // The amounts are passed even when their boxes are not ticked. In the first case both flags
    // are false, so the limit stays at 0.42 and is written without a sum; a ticked amount appears
    // in the sum and again, by its caption, in the source.
    const Case cases[] = {
        // Ws = 300 / 2340 = 0.1282051.
        {{300, 65, 0.42, "表5.3.26 风机的单位风量耗功率限值 [W/(m^3/h)]", false, 0.035, false,
          0.053},
         {"风机单位风量耗功率限值", "风机全压值(Pa): P = 300", "总效率(%): ηt = 65",
          "单位风量耗功率限值[W/(m^3/h)]: 0.42",
          "Ws = P / (3600·ηt) = 300 / (3600 × 0.65) = 0.128205",
          "限值：0.420000（表5.3.26 风机的单位风量耗功率限值 [W/(m^3/h)]）",
          "余量：限值 - Ws = 0.291795", "结论：计算单位风量耗功率小于或等于限值！符合！"}},
        // Ws = 1500 / 2520 = 0.5952381 against 0.58 + 0.035 + 0.053 = 0.668.
        {{1500, 70, 0.58, "表5.3.26 两管制变风量系统/办公建筑/粗效过滤", true, 0.035, true, 0.053},
         {"风机单位风量耗功率限值", "风机全压值(Pa): P = 1500", "总效率(%): ηt = 70",
          "单位风量耗功率限值[W/(m^3/h)]: 0.58",
          "Ws = P / (3600·ηt) = 1500 / (3600 × 0.70) = 0.595238",
          "限值：0.58 + 0.035 + 0.053 = 0.668000（表5.3.26 两管制变风量系统/办公建筑/粗效过滤；"
          "严寒地区增设预热盘管,增加[W/(m^3/h)] 0.035；使用湿膜加湿时,增加[W/(m^3/h)] 0.053）",
          "余量：限值 - Ws = 0.072762", "结论：计算单位风量耗功率小于或等于限值！符合！"}},
        // The same fan against 0.52 + 0.053 = 0.573.
        {{1500, 70, 0.52, "表5.3.26", false, 0.035, true, 0.053},
         {"风机单位风量耗功率限值", "风机全压值(Pa): P = 1500", "总效率(%): ηt = 70",
          "单位风量耗功率限值[W/(m^3/h)]: 0.52",
          "Ws = P / (3600·ηt) = 1500 / (3600 × 0.70) = 0.595238",
          "限值：0.52 + 0.053 = 0.573000（表5.3.26；使用湿膜加湿时,增加[W/(m^3/h)] 0.053）",
          "余量：限值 - Ws = -0.022238", "结论：计算单位风量耗功率大于限值！不符合！"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculationLines(fan::Calculate(c.inputs)), c.lines);
}

// The inputs are head, temperature difference, efficiency in percent, the picked maximum and its
// source text. As with the fan, smaller is better, so the margin is limit less ratio, the reverse
// of the COP block: 0.0241 - 0.0200743 = 0.0040257, which complies.
TEST(WaterCalculation, WritesOutTheRatioAgainstThePickedMaximum) {
    struct Case {
        water::Inputs inputs;
        Lines lines;
    };
    const Case cases[] = {
        // ER = 0.07026 / 3.5 = 0.0200743.
        {{30, 5, 70, 0.0241, "表5.3.27 空气调节冷热水系统的最大输送能效比(ER)"},
         {"水系统输送能效比", "水泵设计扬程(m)：H = 30", "供回水温差(℃)：△t = 5",
          "水泵设计点效率(%)：η = 70", "最大输送能效比：0.0241",
          "ER = 0.002342·H / (△t·η) = 0.002342 × 30 / (5 × 0.70) = 0.020074",
          "限值：0.024100（表5.3.27 空气调节冷热水系统的最大输送能效比(ER)）",
          "余量：限值 - ER = 0.004026", "结论：计算输送能效比小于最大输送能效比！符合！"}},
        // ER = 0.074944 / 7.5 = 0.0099925.
        {{32, 10, 75, 0.00577, "表5.3.27 两管制热水管道/严寒地区"},
         {"水系统输送能效比", "水泵设计扬程(m)：H = 32", "供回水温差(℃)：△t = 10",
          "水泵设计点效率(%)：η = 75", "最大输送能效比：0.00577",
          "ER = 0.002342·H / (△t·η) = 0.002342 × 32 / (10 × 0.75) = 0.009993",
          "限值：0.005770（表5.3.27 两管制热水管道/严寒地区）", "余量：限值 - ER = -0.004223",
          "结论：计算输送能效比大于最大输送能效比！不符合！"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculationLines(water::Calculate(c.inputs)), c.lines);
}

// The text of an HTML fragment, one line a paragraph or heading, entities read back.
Lines HtmlText(const std::string& html) {
    Lines lines;
    // The back-reference makes a paragraph end at its own kind of closing tag, and the lazy group
    // stops at the first one. The word boundary keeps the p from matching longer tag names. The
    // dot does not match a line break, so an element split over two lines would be missed.
    const std::regex paragraph("<(p|h3)\\b[^>]*>(.*?)</\\1>");
    // The iterator refers to both the string and the expression while it runs, which is why the
    // expression is a named variable and not a temporary.
    for (auto it = std::sregex_iterator(html.begin(), html.end(), paragraph);
         it != std::sregex_iterator(); ++it) {
        // Tags are removed before the entities are read back. The other way round, an escaped
        // &lt;script&gt; would turn into a tag and vanish from the text.
        std::string text = std::regex_replace((*it)[2].str(), std::regex("<[^>]*>"), "");
        // The ampersand must come last: were it first, &amp;lt; would become &lt; and then a bare
        // bracket, undoing two levels of escaping instead of one.
        for (const auto& [entity, character] : {std::pair{"&lt;", "<"},
                                                {"&gt;", ">"},
                                                {"&quot;", "\""},
                                                {"&#39;", "'"},
                                                {"&amp;", "&"}})
            text = std::regex_replace(text, std::regex(entity), character);
        lines.push_back(text);
    }
    return lines;
}

TEST(CalculationBlock, ANameHeadsItElseTheTitleAndTheHtmlSaysTheSameLines) {
    const Calculation calculation = ehr::Calculate({5, 1000, 80, 10, 600});
    const Lines dialogLines = CalculationLines(calculation);
    EXPECT_EQ(dialogLines.front(), "水泵耗电输热比(EHR)");

    // The name holds the five characters that HtmlText reads back, and also a piece that already
    // looks like an entity, which must come through as plain text.
    const std::string name = "P-1 <script>alert(1)</script> & 'A&amp;B\"";
    const Lines unitLines = CalculationLines(calculation, name);
    EXPECT_EQ(unitLines.front(), name);
    // Past the first line the blocks must be equal: a name replaces the title and touches nothing
    // else.
    EXPECT_EQ(Lines(unitLines.begin() + 1, unitLines.end()),
              Lines(dialogLines.begin() + 1, dialogLines.end()));

    const std::string text = CalculationText(calculation);
    // Position 0 means that the text starts with the title, one line to a row. The check after it
    // shows that no line break follows the verdict.
    EXPECT_EQ(text.find("水泵耗电输热比(EHR)\n水泵在设计工况点的轴功率N(kW): 5\n"), 0u);
    EXPECT_TRUE(text.ends_with("\n结论：EHR1小于或等于EHR2, 符合!"));

    const std::string html = CalculationHtml(calculation, name);
    // Reading the HTML back must give the very lines of the plain block, name included, so the two
    // forms cannot drift apart.
    EXPECT_EQ(HtmlText(html), unitLines);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    // The ampersand of the name's own &amp; is escaped too, giving &amp;amp;, so a browser shows
    // the name as it was typed.
    EXPECT_NE(html.find("P-1 &lt;script&gt;alert(1)&lt;/script&gt; &amp; &#39;A&amp;amp;B&quot;"),
              std::string::npos);
    EXPECT_NE(html.find("color:#004200"), std::string::npos) << "the compliant colour";
    EXPECT_TRUE(std::regex_search(html, std::regex("<h3[^>]*>P-1 &lt;script")))
        << "a unit's name is a heading";
    EXPECT_EQ(CalculationHtml(calculation).find("<h3"), std::string::npos)
        << "a dialog's title is not";

    // The second EHR case fails, so the failing colour must appear and the compliant one must not.
    const std::string red = CalculationHtml(ehr::Calculate({7.5, 800, 85.5, 20, 500}));
    EXPECT_NE(red.find("color:#FF0000"), std::string::npos);
    EXPECT_EQ(red.find("#004200"), std::string::npos);
}

} // namespace

// The viewer hands back only a cell's text: the source names every cell that reads it.
TEST(CalculationSource, APickedValueNamesTheCellsThatHoldIt) {
    // 0.42 stands in one cell and 0.58 in two, whose names are joined with 或. 0.99 stands in none,
    // so the source falls back to the table's title alone.
    const hesklor::StandardTable& fanTable = *hesklor::FindStandardTable(fan::kTableTitle);
    EXPECT_EQ(TableSource(fan::kTableTitle, hesklor::CellNamesHolding(fanTable, "0.42")),
              "表5.3.26 两管制定风量系统/办公建筑/粗效过滤");
    EXPECT_EQ(TableSource(fan::kTableTitle, hesklor::CellNamesHolding(fanTable, "0.58")),
              "表5.3.26 四管制定风量系统/商业、旅馆建筑/粗、中效过滤 或 两管制变风量系统/办公建筑/粗效过滤");
    EXPECT_EQ(TableSource(fan::kTableTitle, hesklor::CellNamesHolding(fanTable, "0.99")),
              fan::kTableTitle);
}
