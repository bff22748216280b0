// Chinese headers: the names a column may have, the header row found under title rows, --map.
#include <gtest/gtest.h>

#include <string>

#include "schedule/check/headers.h"
#include "res/dialogs.h"
#include "tests/schedule/check_text.h"

namespace {

using batch::testing::CheckText;

// Full-width letters and brackets become half-width, letters lower case, spaces and a closing
// colon go, and the Greek Δ and Σ become △ and ∑. A lone colon leaves an empty name.
TEST(Headers, NormalizeWidthColonsSpacesAndCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"额定制冷量(kW)：", "额定制冷量(kw)"},
        {" 额定制冷量（ｋＷ）: ", "额定制冷量(kw)"},
        {"额定制冷量 (kW)", "额定制冷量(kw)"},
        {"设计供回水温差Δt(℃)", "设计供回水温差△t(℃)"},
        {"室外主干线总长度ΣL(m):", "室外主干线总长度∑l(m)"},
        {"单位风量耗功率限值【W/(m^3/h)】", "单位风量耗功率限值[w/(m^3/h)]"},
        {"Shaft_Power", "shaft_power"},
        {"：", ""},
    };
    for (const auto& [header, normalized] : cases)
        EXPECT_EQ(batch::NormalizedHeader(header), normalized) << header;
}

// The expected captions are read from the dialog templates, not typed here, so rewording a dialog
// fails this test unless the checks' own names follow.
TEST(Headers, CaptionsAreTheDialogsOwn) {
    // A column named by its field's caption, as the dialog shows it, is that input.
    struct Caption {
        const char* check;
        const char* key;
        const DialogTemplate* dialog;
        int control;
    };
    const Caption captions[] = {
        {"cop", "capacity", &kCopDialog, 1017},       {"cop", "cop", &kCopDialog, 1018},
        {"ehr", "shaft_power", &kEhrDialog, 1038},    {"ehr", "heat_load", &kEhrDialog, 1039},
        {"ehr", "efficiency", &kEhrDialog, 1040},     {"ehr", "delta_t", &kEhrDialog, 1041},
        {"ehr", "length", &kEhrDialog, 1042},         {"fan", "pressure", &kPclDialog, 1032},
        {"fan", "efficiency", &kPclDialog, 1033},     {"fan", "limit", &kPclDialog, 1025},
        {"water", "head", &kWstEERDialog, 1002},      {"water", "delta_t", &kWstEERDialog, 1005},
        {"water", "efficiency", &kWstEERDialog, 1006}, {"water", "limit", &kWstEERDialog, 1001},
    };
    for (const Caption& caption : captions) {
        // Stays null when the dialog has no control with that id; the assertion below then ends
        // the test before the pointer is used as text.
        const char* text = nullptr;
        for (const ControlTemplate& control : caption.dialog->controls) {
            if (control.id == caption.control) text = control.text;
        }
        ASSERT_NE(text, nullptr) << caption.control;
        const batch::Check& check = *batch::FindCheck(caption.check);
        EXPECT_STREQ(batch::DialogCaption(check, caption.key), text) << caption.check << " " << caption.key;
        // The lookup also runs the other way: from the caption's text back to the key it came
        // from.
        const auto answer = batch::AnswerOf(check, batch::CaptionOf(text), {});
        ASSERT_TRUE(answer) << text;
        EXPECT_EQ(answer->key, caption.key) << text;
        // An answer can name the right key and still refuse the column, for instance over its
        // unit, so the key alone proves too little.
        EXPECT_TRUE(answer->refusal.empty()) << answer->refusal;
    }
}

TEST(Headers, TheHeaderRowIsFoundUnderTitlesAndTitlesAreKept) {
    const std::string schedule = "某项目 冷水机组表,,,\n"
                                 "\n"
                                 "编制：张工,,,\n"
                                 "设备编号,机组类型,额定制冷量（kW）,性能系数(W/W)：\n"
                                 "CH-1,水冷-螺杆式,400,5\n"
                                 "CH-2,水冷-螺杆式,四百,5\n";
    const auto report = CheckText("cop", "t.csv", schedule);
    const auto rows = batch::testing::ReadRecords(report.table);
    ASSERT_EQ(rows.size(), 5u);
    // A title row is filled with empty cells to the width of the input's four columns.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"某项目 冷水机组表", "", "", ""}));
    EXPECT_EQ(rows[1][0], "编制：张工");
    EXPECT_EQ(rows[2][2], "额定制冷量（kW）") << "input headers keep their own text";
    // The four input columns keep places 0 to 3; the limit and the margin come next, so the
    // verdict is at 6.
    EXPECT_EQ(rows[2][6], "verdict");
    EXPECT_NE(rows[3][6].find("符合"), std::string::npos);
    // The reason's column is the input's own header text.
    EXPECT_EQ(report.errors,
              std::vector<std::string>{"t.csv:6:额定制冷量（kW）: 不是数值：“四百”"});
}

TEST(Headers, MapsNameAnyOtherHeader) {
    const std::string schedule = "编号,类型,Q0,能效\nCH-1,2,1200,5.6\n";
    const auto unmapped = CheckText("cop", "m.csv", schedule);
    // 编号 and 类型 are understood without help, so just the two unknown headers are reported as
    // lacking.
    EXPECT_EQ(unmapped.errors, std::vector<std::string>{"m.csv:1: 缺少列 capacity、cop"});
    // The blanks around 能效 show that a mapped header need not match the sheet's spacing.
    const auto mapped = CheckText("cop", "m.csv", schedule, batch::Format::Csv,
                                  {{"capacity", "Q0", {}}, {"cop", " 能效 ", {}}});
    EXPECT_TRUE(mapped.errors.empty()) << mapped.errors.front();
    EXPECT_EQ(mapped.exitStatus, batch::kAllComply);
}

TEST(Headers, OnlyTheFirstTwentyRowsMayBeTheHeader) {
    std::string late;
    // Twenty title rows put the real header on row 21, the first one too late to be found.
    for (int i = 0; i < 20; ++i)
        late += "标题" + std::to_string(i) + "\n";
    late += "type,capacity,cop\n0,1000,5\n";
    EXPECT_EQ(CheckText("cop", "l.csv", late).errors,
              std::vector<std::string>{"l.csv:1: 缺少列 type、capacity、cop"});
    // Two names for the unit's name are both kept; a second column for a value is never guessed.
    EXPECT_TRUE(CheckText("cop", "n.csv", "设备编号,名称,type,capacity,cop\nA,B,0,1000,5\n")
                    .errors.empty());
    // Taking either column would judge the unit by 1 or by 2 kW, so the error names both and asks
    // for a map.
    EXPECT_EQ(CheckText("cop", "d.csv", "type,制冷量,额定制冷量(kW),cop\n0,1,2,3\n").errors,
              std::vector<std::string>{"d.csv:1: 两列都可作 capacity（制冷量）：“制冷量”和“额定制冷量(kW)”，请用 --map capacity=表头 指定"});
}

} // namespace
