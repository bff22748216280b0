/*
 * Takes one modal run of CWstEERDlg through a calculation without a limit, a pick in the table
 * viewer, a second calculation and a viewer left without a choice. The steps build on each other,
 * so their order matters, and the logged messages are compared once the dialog has closed.
 */
#include <gtest/gtest.h>

#include "checks/wst_eer_dlg.h"
#include "dialog_test.h"
#include "res/resource.h"
#include "viewer_inspect.h"

namespace {

TEST(WstEERDialog, AsksForAPickThenJudgesAgainstIt) {
    MessageLog log;
    CWstEERDlg dlg;
    RunModal(dlg, [&] {
        EXPECT_EQ(win32_test::Text(dlg.GetSafeHandle()), "水系统输送能效比");
        Fill(dlg, {{IDC_WST_HEAD, "30"}, {IDC_WST_DELTA_T, "5"}, {IDC_WST_EFFICIENCY, "75"}});
        PressKey(dlg, IDC_WST_EFFICIENCY, Key::Enter);
        EXPECT_EQ(Text(dlg, IDC_WST_RESULT), "");
        EXPECT_EQ(Text(dlg, IDC_WST_VERDICT), "计算输送能效比小于最大输送能效比！符合！")
            << "the template text";
        // The template text already reads as a pass, so the black colour is what shows that
        // nothing has been judged yet.
        EXPECT_EQ(VerdictColour(dlg, IDC_WST_VERDICT), Colour::Black);

        // Registered before the key that opens the viewer.
        win32_test::OnNextWindow([](WindowHandle viewer) {
            win32_test::DoubleClick(win32_test::ValueCellNamed(viewer, "空调冷水管道"));
        });
        PressKey(dlg, IDC_WST_QUERY, Key::Space);
        EXPECT_EQ(Text(dlg, IDC_WST_LIMIT_LABEL), "最大输送能效比：0.0241");
        // 30 x 0.002342 / (0.75 x 5) = 0.018736.
        Click(dlg, IDOK);
        EXPECT_EQ(Text(dlg, IDC_WST_RESULT), "0.018736");
        // 0.018736 is below the picked 0.0241, hence the passing colour.
        EXPECT_EQ(VerdictColour(dlg, IDC_WST_VERDICT), Colour::DarkGreen);
        EXPECT_EQ(Text(dlg, IDC_WST_HEAD), "30") << "inputs keep what was typed";

        // Leaving the viewer without a choice changes nothing.
        win32_test::OnNextWindow([](WindowHandle viewer) { win32_test::Close(viewer); });
        Click(dlg, IDC_WST_QUERY);
        EXPECT_EQ(Text(dlg, IDC_WST_LIMIT_LABEL), "最大输送能效比：0.0241");
        PressKey(dlg, IDC_WST_HEAD, Key::Escape);
    });
    EXPECT_EQ(log.texts,
              (std::vector<std::string>{"未选取最大能效比值，请点击查询按钮，双击单元格进行选择"}));
}

} // namespace
