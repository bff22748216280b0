/*
 * Drives a real CCopDlg through its controls as a user would: fills the fields, picks a type,
 * presses Enter and reads back the verdict's text and colour. A pick has to come before Check,
 * because the verdict depends on the type selected at that moment. Where a MessageLog is used, it
 * exists before the dialog opens and is read after it closes, which separates refused input,
 * reported in a message, from a verdict, which adds none.
 */
#include <gtest/gtest.h>

#include "checks/cop_dlg.h"
#include "dialog_cases.h"
#include "dialog_test.h"
#include "res/resource.h"
#include "viewer_inspect.h"

namespace {

// Starts the check with Enter in the value field, not with a click on a button, and leaves the
// selected type as it is.
void Check(CCopDlg& dlg, const char* capacity, const char* cop) {
    Fill(dlg, {{IDC_COP_CAPACITY, capacity}, {IDC_COP_VALUE, cop}});
    PressKey(dlg, IDC_COP_VALUE, Key::Enter);
}

void PickType(CCopDlg& dlg, int index) {
    win32_test::PickListItem(Control(dlg, IDC_COP_TYPE), index);
}

TEST(CopDialog, OpensWithTheFiveTypesAndTheTemplateVerdict) {
    CCopDlg dlg;
    RunModal(dlg, [&] {
        EXPECT_EQ(win32_test::Text(dlg.GetSafeHandle()), "冷水机组制冷性能系数(COP)");
        EXPECT_EQ(win32_test::ListCount(Control(dlg, IDC_COP_TYPE)), 5);
        EXPECT_EQ(Text(dlg, IDC_COP_TYPE), "水冷-活塞式/涡旋式");
        // The text shown before a check has run: X stands where a check writes the limit, and
        // black sets it apart from the green of a pass and the red of an error.
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), "性能系数限值为X，实际性能系数大于限值，符合！");
        EXPECT_EQ(VerdictColour(dlg, IDC_COP_VERDICT), Colour::Black);
        PressKey(dlg, IDOK, Key::Escape);
    });
}

TEST(CopDialog, JudgesEachPickedTypeAgainstItsBand) {
    for (const dialog_cases::CopBand& c : dialog_cases::kCopBands) {
        // A new log and dialog for each row keep one row's verdict from passing as the next one's.
        MessageLog log;
        CCopDlg dlg;
        RunModal(dlg, [&] {
            PickType(dlg, c.type);
            Check(dlg, c.capacity, c.cop);
            EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), c.verdict);
            EXPECT_EQ(VerdictColour(dlg, IDC_COP_VERDICT), c.colour);
            Click(dlg, IDCANCEL);
        });
        EXPECT_TRUE(log.texts.empty());
    }
}

TEST(CopDialog, TypingIntoTheListLeavesNoTypeSelectedUntilOneIsPicked) {
    MessageLog log;
    CCopDlg dlg;
    RunModal(dlg, [&] {
        // The typed text spells an item: it is still typed text, not a pick.
        Fill(dlg, {{IDC_COP_CAPACITY, "600"}, {IDC_COP_VALUE, "4.3"}});
        TypeInto(dlg, IDC_COP_TYPE, "水冷-螺杆式");
        PressKey(dlg, IDC_COP_TYPE, Key::Enter); // Enter in the list's field runs the check
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), "出错啦~~  未知机组类型");
        EXPECT_EQ(VerdictColour(dlg, IDC_COP_VERDICT), Colour::Red);
        // The typed text must not have been added to the list as a sixth item.
        EXPECT_EQ(win32_test::ListCount(Control(dlg, IDC_COP_TYPE)), 5);
        EXPECT_EQ(Text(dlg, IDC_COP_TYPE), "水冷-螺杆式") << "the typed text stays";

        PickType(dlg, 1);
        EXPECT_EQ(Text(dlg, IDC_COP_TYPE), "水冷-螺杆式");
        Check(dlg, "600", "4.3");
        // A capacity of 600 falls in the 528~1163 band, where this type's limit is 4.30. The
        // entered 4.3 equals it and complies; for 水冷-离心式 the limit is 4.70, so the same input
        // fails below.
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT),
                  "性能系数限值为4.300000, 实际性能系数大于或等于限值，符合！");
        // The arrow keys pick too.
        PressKey(dlg, IDC_COP_TYPE, Key::Down);
        EXPECT_EQ(Text(dlg, IDC_COP_TYPE), "水冷-离心式");
        Check(dlg, "600", "4.3");
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT),
                  "性能系数限值为4.700000，实际性能系数小于限值，不符合！");
        Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(log.texts.empty());
}

TEST(CopDialog, RefusedInputLeavesTheVerdict) {
    MessageLog log;
    CCopDlg dlg;
    RunModal(dlg, [&] {
        // A valid check comes first so that there is a verdict to spoil: at 1000 the type selected
        // on opening has a limit of 4.00, and 5 passes.
        Check(dlg, "1000", "5");
        EXPECT_EQ(VerdictColour(dlg, IDC_COP_VERDICT), Colour::DarkGreen);
        const std::string before = Text(dlg, IDC_COP_VERDICT);
        // Each pair is refused for its own reason: a capacity of 0, an empty capacity, then a
        // number beyond the range of a double, first as the capacity and then as the COP.
        for (const auto& [capacity, cop] :
             {std::pair{"0", "1"}, {"", "1"}, {"1e999", "5"}, {"1000", "1e999"}})
            Check(dlg, capacity, cop);
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), before);
        EXPECT_EQ(VerdictColour(dlg, IDC_COP_VERDICT), Colour::DarkGreen);
        Click(dlg, IDCANCEL);
    });
    // The whole list is compared, so each refusal must give exactly one message, in the order of
    // the inputs.
    EXPECT_EQ(log.texts, (std::vector<std::string>{
                             "额定制冷量必须大于0", "请输入数值",
                             "计算结果无效，请检查输入值", "计算结果无效，请检查输入值"}));
}

TEST(CopDialog, QueryShowsTheTableForReferenceOnly) {
    MessageLog log;
    CCopDlg dlg;
    RunModal(dlg, [&] {
        std::string viewerTitle;
        WindowHandle owner = nullptr;
        // Set up before the click because the viewer is modal and runs inside it. Title and owner
        // are copied out, as the viewer is gone once Click returns.
        win32_test::OnNextWindow([&](WindowHandle viewer) {
            viewerTitle = win32_test::Text(viewer);
            owner = win32_test::Owner(viewer);
            win32_test::DoubleClick(win32_test::ValueCellNamed(viewer, "水冷/离心式/>1163"));
        });
        Click(dlg, IDC_COP_QUERY);
        EXPECT_EQ(viewerTitle, "表5.4.5 冷水(热泵)机组制冷性能系数");
        EXPECT_EQ(owner, dlg.GetSafeHandle()) << "modal over the dialog";
        // The double-clicked value, 5.10, must not reach the dialog: the opening verdict is still
        // there.
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), "性能系数限值为X，实际性能系数大于限值，符合！");
        Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(log.texts.empty());
}

} // namespace
