/*
 * Drives a modal CPclDlg with keystrokes and mouse clicks and compares the text and colour of its
 * controls with fixed values. Each test hands RunModal a lambda that works on the open dialog and
 * dismisses it as its last step; what the message log holds is compared after that. Where a limit
 * comes from the table viewer, the reaction to the viewer is queued with OnNextWindow before the
 * click or key that opens it.
 */
#include <gtest/gtest.h>

#include "checks/pcl_dlg.h"
#include "dialog_test.h"
#include "res/resource.h"
#include "viewer_inspect.h"

namespace {

TEST(PclDialog, AllowanceFieldsMirrorTheirBoxes) {
    CPclDlg dlg;
    RunModal(dlg, [&] {
        EXPECT_EQ(win32_test::Text(dlg.GetSafeHandle()), "风机单位风量耗功率限值");
        EXPECT_EQ(Text(dlg, IDC_PCL_PREHEAT_ALLOWANCE), "0.0");
        EXPECT_EQ(Text(dlg, IDC_PCL_WET_FILM_ALLOWANCE), "0.0");
        TypeInto(dlg, IDC_PCL_PREHEAT_ALLOWANCE, "9");
        EXPECT_EQ(Text(dlg, IDC_PCL_PREHEAT_ALLOWANCE), "0.0") << "read-only";

        Click(dlg, IDC_PCL_PREHEAT_COIL);
        EXPECT_EQ(Text(dlg, IDC_PCL_PREHEAT_ALLOWANCE), "0.035");
        EXPECT_EQ(Text(dlg, IDC_PCL_WET_FILM_ALLOWANCE), "0.0");
        Click(dlg, IDC_PCL_WET_FILM);
        EXPECT_EQ(Text(dlg, IDC_PCL_WET_FILM_ALLOWANCE), "0.053");
        // The space bar ticks a focused box as a click does.
        PressKey(dlg, IDC_PCL_PREHEAT_COIL, Key::Space);
        EXPECT_EQ(Text(dlg, IDC_PCL_PREHEAT_ALLOWANCE), "0.0");
        // A second click unticks the box, which takes the field from 0.053 back to 0.0.
        Click(dlg, IDC_PCL_WET_FILM);
        EXPECT_EQ(Text(dlg, IDC_PCL_WET_FILM_ALLOWANCE), "0.0");
        PressKey(dlg, IDOK, Key::Escape);
    });
}

TEST(PclDialog, AsksForAPickBeforeAnyCheck) {
    MessageLog log;
    CPclDlg dlg;
    RunModal(dlg, [&] {
        Click(dlg, IDC_PCL_PREHEAT_COIL);
        Fill(dlg, {{IDC_PCL_PRESSURE, "1440"}, {IDC_PCL_EFFICIENCY, "80"}});
        PressKey(dlg, IDC_PCL_EFFICIENCY, Key::Enter);
        // Pressure and efficiency are both filled in, yet no result appears: without a picked
        // limit the check stops at the message compared at the end.
        EXPECT_EQ(Text(dlg, IDC_PCL_RESULT), "");
        EXPECT_EQ(Text(dlg, IDC_PCL_VERDICT), "计算单位耗功率小于限值!符合!");
        // The label holds this text before any check has run. Black sets it apart from a judged
        // verdict, which the next test expects in red or dark green.
        EXPECT_EQ(VerdictColour(dlg, IDC_PCL_VERDICT), Colour::Black);
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(log.texts,
              (std::vector<std::string>{"未选取最大能效比值，请点击查询按钮，双击单元格进行选择"}));
}

TEST(PclDialog, JudgesAgainstTheLimitPickedWithTheMouseOrTheKeys) {
    MessageLog log;
    CPclDlg dlg;
    RunModal(dlg, [&] {
        win32_test::OnNextWindow([](WindowHandle viewer) {
            win32_test::DoubleClick(
                win32_test::ValueCellNamed(viewer, "两管制定风量系统/办公建筑/粗效过滤"));
        });
        Click(dlg, IDC_PCL_QUERY);
        EXPECT_EQ(Text(dlg, IDC_PCL_LIMIT_LABEL), "单位风量耗功率限值[W/(m^3/h)]: 0.42");
        // Ws = 1440 / (0.8 x 3600) = 0.5 > 0.42.
        Fill(dlg, {{IDC_PCL_PRESSURE, "1440"}, {IDC_PCL_EFFICIENCY, "80"}});
        PressKey(dlg, IDC_PCL_EFFICIENCY, Key::Enter);
        EXPECT_EQ(Text(dlg, IDC_PCL_RESULT), "0.500000");
        EXPECT_EQ(Text(dlg, IDC_PCL_VERDICT), "计算单位风量耗功率大于限值！不符合！");
        EXPECT_EQ(VerdictColour(dlg, IDC_PCL_VERDICT), Colour::Red);

        // From 0.42 down to 四管制定风量系统, right to 粗、中效过滤, then 商业、旅馆建筑: 0.51.
        win32_test::OnNextWindow([](WindowHandle) {
            for (const Key key : {Key::Down, Key::Right, Key::Right, Key::Enter})
                win32_test::PressKey(win32_test::Focused(), key);
        });
        PressKey(dlg, IDC_PCL_QUERY, Key::Space);
        EXPECT_EQ(Text(dlg, IDC_PCL_LIMIT_LABEL), "单位风量耗功率限值[W/(m^3/h)]: 0.51");
        // IDOK runs the check again and leaves the dialog open. The inputs are unchanged, so 0.5
        // now meets 0.51 and the verdict turns.
        Click(dlg, IDOK);
        EXPECT_EQ(Text(dlg, IDC_PCL_VERDICT), "计算单位风量耗功率小于或等于限值！符合！");
        EXPECT_EQ(VerdictColour(dlg, IDC_PCL_VERDICT), Colour::DarkGreen);

        // Leaving the viewer without a choice changes nothing.
        win32_test::OnNextWindow(
            [](WindowHandle) { win32_test::PressKey(win32_test::Focused(), Key::Escape); });
        Click(dlg, IDC_PCL_QUERY);
        EXPECT_EQ(Text(dlg, IDC_PCL_LIMIT_LABEL), "单位风量耗功率限值[W/(m^3/h)]: 0.51");
        Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(log.texts.empty());
}

} // namespace
