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

} // namespace
