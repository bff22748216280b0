#include <gtest/gtest.h>

#include "checks/pcl_dlg.h"
#include "dialog_test.h"
#include "res/resource.h"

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
        Click(dlg, IDC_PCL_WET_FILM);
        EXPECT_EQ(Text(dlg, IDC_PCL_WET_FILM_ALLOWANCE), "0.0");
        PressKey(dlg, IDOK, Key::Escape);
    });
}

TEST(PclDialog, WithoutTheViewerNoLimitCanBePickedAndNoVerdictShows) {
    MessageLog log;
    CPclDlg dlg;
    RunModal(dlg, [&] {
        Click(dlg, IDC_PCL_PREHEAT_COIL);
        Click(dlg, IDC_PCL_QUERY);
        EXPECT_EQ(Text(dlg, IDC_PCL_LIMIT_LABEL), "单位风量耗功率限值[W/(m^3/h)]");
        Fill(dlg, {{IDC_PCL_PRESSURE, "1440"}, {IDC_PCL_EFFICIENCY, "80"}});
        PressKey(dlg, IDC_PCL_EFFICIENCY, Key::Enter);
        EXPECT_EQ(Text(dlg, IDC_PCL_RESULT), "");
        EXPECT_EQ(Text(dlg, IDC_PCL_VERDICT), "计算单位耗功率小于限值!符合!");
        EXPECT_EQ(VerdictColour(dlg, IDC_PCL_VERDICT), Colour::Black);
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(log.texts,
              (std::vector<std::string>{"缺少表格查看器(hesklor.dll)，暂时无法查询。",
                                        "未选取最大能效比值，请点击查询按钮，双击单元格进行选择"}));
}

} // namespace
