/*
 * Drives the fan unit-power dialog through its controls and checks the picked limit, the two
 * allowances, the computed figure and the verdict. A test opens the dialog with RunModal, and the
 * lambda it passes picks, types, clicks and reads the labels back before closing the dialog. The
 * table viewer is modal too, so what answers it is handed to OnNextModal before the query button
 * is clicked. Where messages matter, a MessageLog made before the dialog collects them, and they
 * are compared once the dialog has closed.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "checks/pcl_dlg.h"
#include "gui_test.h"
#include "hesklor/QueryDlgControlor.h"
#include "hesklor/table_override.h"
#include "hesklor/tables/standard_table.h"
#include "res/resource.h"

namespace {

// The title serves twice: ChooseCell finds its cell in the table of this name, and the one-cell
// table put in its place below carries the same title.
constexpr char kTable[] = "表5.3.26 风机的单位风量耗功率限值 [W/(m^3/h)]";
constexpr char kCompliant[] = "计算单位风量耗功率小于或等于限值！符合！";
constexpr char kNonCompliant[] = "计算单位风量耗功率大于限值！不符合！";

void Check(CPclDlg& dlg, const char* pressure, const char* efficiency) {
    TypeInto(dlg, IDC_PCL_PRESSURE, pressure);
    TypeInto(dlg, IDC_PCL_EFFICIENCY, efficiency);
    PressKey(Control(dlg, IDC_PCL_EFFICIENCY), Qt::Key_Return);
}

TEST(PclDialog, AllowanceFieldsMirrorTheirBoxes) {
    CPclDlg dlg;
    RunModal(dlg, [&] {
        EXPECT_EQ(Widget(dlg)->windowTitle(), Utf8("风机单位风量耗功率限值"));
        EXPECT_EQ(Text(dlg, IDC_PCL_PREHEAT_ALLOWANCE), QStringLiteral("0.0"));
        EXPECT_EQ(Text(dlg, IDC_PCL_WET_FILM_ALLOWANCE), QStringLiteral("0.0"));
        EXPECT_TRUE(ControlAs<QLineEdit>(dlg, IDC_PCL_PREHEAT_ALLOWANCE)->isReadOnly());

        Click(dlg, IDC_PCL_PREHEAT_COIL);
        EXPECT_EQ(Text(dlg, IDC_PCL_PREHEAT_ALLOWANCE), QStringLiteral("0.035"));
        EXPECT_EQ(Text(dlg, IDC_PCL_WET_FILM_ALLOWANCE), QStringLiteral("0.0"));
        Click(dlg, IDC_PCL_WET_FILM);
        EXPECT_EQ(Text(dlg, IDC_PCL_WET_FILM_ALLOWANCE), QStringLiteral("0.053"));
        // The space bar ticks a focused box as a click does.
        Control(dlg, IDC_PCL_PREHEAT_COIL)->setFocus();
        // The box was ticked by the click above, so the space bar unticks it and the allowance
        // goes from 0.035 back to 0.0.
        QTest::keyClick(Control(dlg, IDC_PCL_PREHEAT_COIL), Qt::Key_Space);
        EXPECT_EQ(Text(dlg, IDC_PCL_PREHEAT_ALLOWANCE), QStringLiteral("0.0"));
        Click(dlg, IDC_PCL_WET_FILM);
        EXPECT_EQ(Text(dlg, IDC_PCL_WET_FILM_ALLOWANCE), QStringLiteral("0.0"));
        PressKey(Widget(dlg), Qt::Key_Escape);
    });
}

TEST(PclDialog, AsksForAPickBeforeAnyCheckWhateverTheBoxesShow) {
    MessageLog log;
    CPclDlg dlg;
    RunModal(dlg, [&] {
        Click(dlg, IDC_PCL_PREHEAT_COIL);
        // These inputs would give 0.5, but without a picked limit the check stops at the message
        // and the result stays empty.
        Check(dlg, "1440", "80");
        EXPECT_EQ(Text(dlg, IDC_PCL_RESULT), QString());
        // The label's first text already reads like a pass. Its black colour is what tells it from
        // a real verdict, which is red or dark green.
        EXPECT_EQ(Text(dlg, IDC_PCL_VERDICT), Utf8("计算单位耗功率小于限值!符合!"));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_PCL_VERDICT)), kBlack);
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(log.texts, (std::vector<std::string>{"未选取最大能效比值，请点击查询按钮，双击单元格进行选择"}));
}

TEST(PclDialog, TheAllowancesRaiseThePickedLimitAtEveryCheck) {
    MessageLog log;
    CPclDlg dlg;
    RunModal(dlg, [&] {
        // The cell is named by its headings from the outside in, joined by slashes.
        OnNextModal([](QWidget* viewer) { ChooseCell(viewer, kTable, "两管制定风量系统/办公建筑/粗效过滤"); });
        Click(dlg, IDC_PCL_QUERY);
        EXPECT_EQ(Text(dlg, IDC_PCL_LIMIT_LABEL), Utf8("单位风量耗功率限值[W/(m^3/h)]: 0.42"));

        // Ws = 1440 / (0.8 x 3600) = 0.5: above 0.42, within 0.42 + 0.035 + 0.053 = 0.508.
        Check(dlg, "1440", "80");
        EXPECT_EQ(Text(dlg, IDC_PCL_RESULT), QStringLiteral("0.500000"));
        EXPECT_EQ(Text(dlg, IDC_PCL_VERDICT), Utf8(kNonCompliant));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_PCL_VERDICT)), kRed);

        Click(dlg, IDC_PCL_PREHEAT_COIL);
        Click(dlg, IDOK); // 0.455 still below 0.5
        EXPECT_EQ(Text(dlg, IDC_PCL_VERDICT), Utf8(kNonCompliant));

        Click(dlg, IDC_PCL_WET_FILM);
        Click(dlg, IDOK);
        EXPECT_EQ(Text(dlg, IDC_PCL_VERDICT), Utf8(kCompliant));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_PCL_VERDICT)), kDarkGreen);
        // The label keeps showing the picked 0.42 although the check just made allowed 0.508.
        EXPECT_EQ(Text(dlg, IDC_PCL_LIMIT_LABEL), Utf8("单位风量耗功率限值[W/(m^3/h)]: 0.42"));

        // Unticked again, the allowances are gone: never stored into the limit.
        Click(dlg, IDC_PCL_PREHEAT_COIL);
        Click(dlg, IDC_PCL_WET_FILM);
        Click(dlg, IDOK);
        EXPECT_EQ(Text(dlg, IDC_PCL_VERDICT), Utf8(kNonCompliant));
        Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(log.texts.empty());
}

TEST(PclDialog, AUnitPowerEqualToTheLimitComplies) {
    // One cell at row 0, column 0, spanning one row and one column, with the limit 0.5. Binary
    // floating point holds 0.5 exactly, so the equality tested here is a true one.
    const hesklor::TableCell cells[] = {{0, 0, 1, 1, hesklor::CellRole::Value, "0.5"}};
    const hesklor::StandardTable table = {kTable, 1, 1, cells, {}};
    // Must be in force before the query button is clicked, so that the viewer shows the one-cell
    // table.
    hesklor::CTableOverride use(table);
    CPclDlg dlg;
    RunModal(dlg, [&] {
        OnNextModal([](QWidget* viewer) { DoubleClickCell(viewer, 0, 0); });
        Click(dlg, IDC_PCL_QUERY);
        Check(dlg, "1440", "80"); // exactly 0.5
        EXPECT_EQ(Text(dlg, IDC_PCL_VERDICT), Utf8(kCompliant));
        // 1440.001 / 2880 is about 0.50000035, which six decimals would show as 0.500000. The
        // verdict must therefore come from the unrounded value.
        Check(dlg, "1440.001", "80");
        EXPECT_EQ(Text(dlg, IDC_PCL_VERDICT), Utf8(kNonCompliant));
        // -50 / 2880 is about -0.017, which is below the limit and so complies.
        Check(dlg, "-50", "80"); // the pressure is not validated
        EXPECT_EQ(Text(dlg, IDC_PCL_VERDICT), Utf8(kCompliant));
        Click(dlg, IDCANCEL);
    });
}

TEST(PclDialog, RejectedOrInvalidInputChangesNothing) {
    MessageLog log;
    CPclDlg dlg;
    RunModal(dlg, [&] {
        OnNextModal([](QWidget* viewer) { ChooseCell(viewer, kTable, "普通机械通风系统"); });
        Click(dlg, IDC_PCL_QUERY);
        Check(dlg, "576", "80"); // 0.2 <= 0.32
        // 101 and -1 are outside the range and give the range message. 0 passes the range but
        // would divide by zero, so it gives the message about the result, third in the log.
        for (const char* efficiency : {"101", "-1", "0"})
            Check(dlg, "5000", efficiency);
        EXPECT_EQ(Text(dlg, IDC_PCL_RESULT), QStringLiteral("0.200000"));
        EXPECT_EQ(Text(dlg, IDC_PCL_VERDICT), Utf8(kCompliant));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_PCL_VERDICT)), kDarkGreen);
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(log.texts, (std::vector<std::string>{"非法输入，请检查总效率值(0~100)", "非法输入，请检查总效率值(0~100)",
                                                   "计算结果无效，请检查输入值"}));
}

} // namespace
