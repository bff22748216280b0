// Columns chosen by hand for a header: kept in the settings file and read back, a block that
// no longer fits left out; a header among them read for the chosen check with the chosen
// columns, a unit given where the caption has none, and an input chosen to come from no column
// left unread whatever its caption says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schedule/check/column_choice.h"
#include "schedule/check/recognition.h"
#include "schedule/read/csv.h"
#include "tests/schedule/check_text.h"

namespace {

using batch::ColumnChoice;
using batch::HeaderMap;

ColumnChoice ChillerChoice() {
    return {{"机号", "能力", "电量", "cop"},
            "cop",
            {{"name", "机号", ""}, {"capacity", "能力", "RT"}, {"input_power", "电量", ""}, {"cop", "", ""}}};
}

void ExpectSame(const ColumnChoice& read, const ColumnChoice& written) {
    EXPECT_EQ(read.header, written.header);
    EXPECT_EQ(read.check, written.check);
    ASSERT_EQ(read.maps.size(), written.maps.size());
    for (std::size_t i = 0; i < read.maps.size(); ++i) {
        EXPECT_EQ(read.maps[i].key, written.maps[i].key);
        EXPECT_EQ(read.maps[i].header, written.maps[i].header);
        EXPECT_EQ(read.maps[i].unit, written.maps[i].unit);
    }
}

TEST(ColumnChoices, KeptAsWrittenAndWhatNoLongerFitsLeftOut) {
    const ColumnChoice fan{{"编号", "全压(pa)", "η"}, "fan", {{"pressure", "全压(pa)", ""}, {"efficiency", "η", ""}}};
    const std::vector<ColumnChoice> choices = {ChillerChoice(), fan};
    const std::string text = batch::WriteColumnChoices(choices);
    const std::vector<ColumnChoice> read = batch::ReadColumnChoices(text);
    ASSERT_EQ(read.size(), 2u);
    ExpectSame(read[0], choices[0]);
    ExpectSame(read[1], choices[1]);

    // Line ends as another editor writes them change nothing.
    std::string crlf;
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(batch::ReadColumnChoices(crlf).size(), 2u);

    const std::string header = "zembrook column choices 1\n";
    const struct {
        const char* block;
        std::size_t kept;
    } cases[] = {
        {"header\ta\tb\ncheck\tcop\nmap\tcapacity\ta\t\n", 1},
        {"header\ta\tb\ncheck\tnone\nmap\tcapacity\ta\t\n", 0},            // no such check
        {"header\ta\tb\ncheck\tcop\nmap\tshaft_power\ta\t\n", 0},          // not the check's input
        {"header\ta\tb\ncheck\tcop\nmap\tzone\ta\t\n", 1},                 // the 2015 chillers' input
        {"header\ta\tb\ncheck\tcop\nmap\tcapacity\ta\t\nmap\tcapacity\tb\t\n", 0}, // one input twice
        {"header\ta\tb\ncheck\tcop\nmap\tcapacity\ta\n", 0},               // a field short
        {"header\ncheck\tcop\n", 0},                                      // no header to match
    };
    for (const auto& each : cases)
        EXPECT_EQ(batch::ReadColumnChoices(header + "\n" + each.block).size(), each.kept) << each.block;
    // A block that cannot be read costs only itself.
    EXPECT_EQ(batch::ReadColumnChoices(header + "\nheader\ta\tb\ncheck\tnone\n\n" + text.substr(header.size())).size(), 2u);
    EXPECT_TRUE(batch::ReadColumnChoices("zembrook column choices 2\n\nheader\ta\ncheck\tcop\n").empty());

    // The same header chosen again replaces what was chosen before.
    std::vector<ColumnChoice> kept = choices;
    ColumnChoice again = ChillerChoice();
    again.check = "water";
    batch::Remember(kept, again);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(batch::FindChoice(kept, ChillerChoice().header)->check, "water");
    batch::Forget(kept, ChillerChoice().header);
    EXPECT_EQ(batch::FindChoice(kept, ChillerChoice().header), nullptr);
}

TEST(ColumnChoices, AHeaderChosenByHandIsReadAsChosen) {
    // Nothing here says chiller: 能力 and 电量 are no vocabulary's words.
    const std::string schedule = "项目：某办公楼\n机号,能力,电量,COP,\nCH-1,500,350,9.9,\n";
    const std::vector<ColumnChoice> choices = {ChillerChoice()};
    csv::Reader plain(schedule);
    EXPECT_EQ(batch::Recognise(plain, {}, {}).check, nullptr);

    csv::Reader reader(schedule);
    const batch::Recognition recognition = batch::Recognise(reader, {}, {{"type", "离心式"}}, choices);
    ASSERT_NE(recognition.check, nullptr);
    EXPECT_STREQ(recognition.check->keyword, "cop");
    ASSERT_TRUE(recognition.chosen);
    EXPECT_EQ(recognition.headerLine, 2);

    // 能力 in the unit chosen for it, COP from 电量, the schedule's own COP column unread.
    const std::vector<HeaderMap> maps = batch::MapsFor({}, recognition);
    const auto answer = [&](const char* caption) {
        return batch::AnswerOf(*recognition.check, batch::CaptionOf(caption), maps);
    };
    ASSERT_TRUE(answer("能力"));
    EXPECT_EQ(answer("能力")->key, "capacity");
    EXPECT_EQ(answer("能力")->unit->name, std::string("RT"));
    EXPECT_EQ(answer("电量")->key, "input_power");
    EXPECT_FALSE(answer("COP"));
    // A unit the caption writes is the caption's own.
    EXPECT_EQ(batch::AnswerOf(*recognition.check, batch::CaptionOf("能力(kW)"),
                              {{"capacity", "能力(kW)", "RT"}})->unit->name, std::string("kW"));

    // Another header is not this one.
    csv::Reader other("机号,能力,电量\nCH-1,500,350\n");
    EXPECT_FALSE(batch::Recognise(other, {}, {}, choices).chosen);
}

TEST(ColumnChoices, ARepeatedCaptionIsChosenByItsColumnsLetters) {
    EXPECT_EQ(batch::ColumnLetters(0), "A");
    EXPECT_EQ(batch::ColumnLetters(4), "E");
    EXPECT_EQ(batch::ColumnLetters(26), "AA");
    EXPECT_EQ(batch::ColumnByLetters("@e"), 4u);
    EXPECT_EQ(batch::ColumnByLetters("@AA"), 26u);
    EXPECT_FALSE(batch::ColumnByLetters("@5"));
    EXPECT_FALSE(batch::ColumnByLetters("E"));

    // Two 效率(%) columns: refused as they stand, read by the one chosen (--map efficiency=@E,
    // or 指定列 kept in the settings file and read back).
    const std::string schedule = "编号,扬程(m),供回水温差(℃),效率(%),效率(%),限值\nP-1,30,5,60,75,0.0241\n";
    const auto refused = batch::testing::CheckText("water", "twice.csv", schedule);
    ASSERT_FALSE(refused.errors.empty());
    EXPECT_NE(refused.errors.front().find("列名重复"), std::string::npos) << refused.errors.front();
    const ColumnChoice choice{batch::HeaderKey(std::vector<batch::ColumnCaption>{
                                  batch::CaptionOf("编号"), batch::CaptionOf("扬程(m)"), batch::CaptionOf("供回水温差(℃)"),
                                  batch::CaptionOf("效率(%)"), batch::CaptionOf("效率(%)"), batch::CaptionOf("限值")}),
                              "water",
                              {{"efficiency", "@E", ""}}};
    const std::vector<ColumnChoice> kept = batch::ReadColumnChoices(batch::WriteColumnChoices({&choice, 1}));
    ASSERT_EQ(kept.size(), 1u);
    for (const std::vector<HeaderMap>& maps : {std::vector<HeaderMap>{{"efficiency", "@E", ""}}, kept[0].maps}) {
        const auto chosen = batch::testing::CheckText("water", "twice.csv", schedule, batch::Format::Csv, maps);
        EXPECT_TRUE(chosen.errors.empty()) << chosen.errors.front();
        const auto rows = batch::testing::ReadRecords(chosen.table);
        ASSERT_EQ(rows.size(), 2u);
        // ER = 0.002342 × 30 / (0.75 × 5) = 0.018736, against 0.0241.
        EXPECT_EQ(rows[1][6], "0.018736");
    }
}

} // namespace
