/*
 * Drives the water-system dialog through its own controls: each test opens it with RunModal, types
 * and presses keys as a user would, then reads back the result, the verdict text and the verdict
 * colour. Pick sets the maximum through the table viewer, and Check submits three inputs. A picked
 * maximum stays in force for later checks, so the order of steps within a test matters. MessageLog
 * gathers the messages shown, and comparing the whole list after closing catches an extra message
 * as well as a missing one.
 */
#include <QTest>
#include <gtest/gtest.h>

#include "checks/wst_eer_dlg.h"
#include "gui_test.h"
#include "hesklor/QueryDlgControlor.h"
#include "hesklor/table_override.h"
#include "hesklor/tables/standard_table.h"
#include "res/resource.h"

namespace {

constexpr char kTable[] = "表5.3.27 空气调节冷热水系统的最大输送能效比(ER)";
constexpr char kCompliant[] = "计算输送能效比小于最大输送能效比！符合！";
constexpr char kNonCompliant[] = "计算输送能效比大于最大输送能效比！不符合！";

// The handler is registered before the click because the viewer is modal: the click opens it, and
// nothing after the click could reach it while it is open.
void Pick(CWstEERDlg& dlg, const char* cellName) {
    OnNextModal([cellName](QWidget* viewer) { ChooseCell(viewer, kTable, cellName); });
    Click(dlg, IDC_WST_QUERY);
}

// Takes the inputs as text so that out-of-range values can be typed too. Return in the efficiency
// field starts the check, so that field is filled before the key is sent. Efficiency is a
// percentage: 75 enters the formula as 0.75.
void Check(CWstEERDlg& dlg, const char* head, const char* deltaT, const char* efficiency) {
    TypeInto(dlg, IDC_WST_HEAD, head);
    TypeInto(dlg, IDC_WST_DELTA_T, deltaT);
    TypeInto(dlg, IDC_WST_EFFICIENCY, efficiency);
    PressKey(Control(dlg, IDC_WST_EFFICIENCY), Qt::Key_Return);
}

TEST(WstEERDialog, AsksForAPickBeforeAnyCheck) {
    MessageLog log;
    CWstEERDlg dlg;
    RunModal(dlg, [&] {
        EXPECT_EQ(Widget(dlg)->windowTitle(), Utf8("水系统输送能效比"));
        Check(dlg, "30", "5", "75");
        EXPECT_EQ(Text(dlg, IDC_WST_RESULT), QString());
        // The control reads as compliant before any check has run, so its text alone proves
        // nothing; the black colour shows that no verdict was given.
        EXPECT_EQ(Text(dlg, IDC_WST_VERDICT), Utf8(kCompliant)) << "the template text";
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_WST_VERDICT)), kBlack);
        PressKey(Widget(dlg), Qt::Key_Escape);
    });
    EXPECT_EQ(log.texts, (std::vector<std::string>{"未选取最大能效比值，请点击查询按钮，双击单元格进行选择"}));
}

TEST(WstEERDialog, JudgesAgainstTheMaximumPickedInTheViewer) {
    MessageLog log;
    CWstEERDlg dlg;
    RunModal(dlg, [&] {
        Pick(dlg, "空调冷水管道");
        EXPECT_EQ(Text(dlg, IDC_WST_LIMIT_LABEL), Utf8("最大输送能效比：0.0241"));

        // 30 x 0.002342 / (0.75 x 5) = 0.018736: the first compliant check changes only the colour.
        Check(dlg, "30", "5", "75");
        EXPECT_EQ(Text(dlg, IDC_WST_RESULT), QStringLiteral("0.018736"));
        EXPECT_EQ(Text(dlg, IDC_WST_VERDICT), Utf8(kCompliant));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_WST_VERDICT)), kDarkGreen);

        // 40 x 0.002342 / 3.75 = 0.024981 > 0.0241.
        Check(dlg, "40", "5", "75");
        EXPECT_EQ(Text(dlg, IDC_WST_RESULT), QStringLiteral("0.024981"));
        EXPECT_EQ(Text(dlg, IDC_WST_VERDICT), Utf8(kNonCompliant));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_WST_VERDICT)), kRed);

        // A second pick replaces the first: 0.00577 for two-pipe hot water in a severe cold region.
        Pick(dlg, "两管制热水管道/严寒地区");
        // The label repeats the cell's own text, here five decimals against four for the first
        // pick, while results are rounded to six.
        EXPECT_EQ(Text(dlg, IDC_WST_LIMIT_LABEL), Utf8("最大输送能效比：0.00577"));
        Check(dlg, "5", "10", "80"); // 0.01171 / 8 = 0.00146375
        EXPECT_EQ(Text(dlg, IDC_WST_RESULT), QStringLiteral("0.001464"));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_WST_VERDICT)), kDarkGreen);

        // Leaving the viewer without a choice changes nothing.
        OnNextModal([](QWidget* viewer) { QTest::keyClick(viewer, Qt::Key_Escape); });
        Click(dlg, IDC_WST_QUERY);
        EXPECT_EQ(Text(dlg, IDC_WST_LIMIT_LABEL), Utf8("最大输送能效比：0.00577"));
        Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(log.texts.empty());
}

TEST(WstEERDialog, ANegativePickIsShownButUnusableAndTextReadsAsZero) {
    // One row of two value cells, one negative and one not a number, put in place of the real
    // table for this test.
    const hesklor::TableCell cells[] = {
        {0, 0, 1, 1, hesklor::CellRole::Value, "-0.5"},
        {0, 1, 1, 1, hesklor::CellRole::Value, "见注"},
    };
    const hesklor::StandardTable odd = {kTable, 1, 2, cells, {}};
    hesklor::CTableOverride use(odd);
    MessageLog log;
    CWstEERDlg dlg;
    RunModal(dlg, [&] {
        OnNextModal([](QWidget* viewer) { DoubleClickCell(viewer, 0, 0); });
        Click(dlg, IDC_WST_QUERY);
        EXPECT_EQ(Text(dlg, IDC_WST_LIMIT_LABEL), Utf8("最大输送能效比：-0.5"));
        // A negative maximum counts as no pick: the result stays empty and the first test's
        // message appears.
        Check(dlg, "30", "5", "75");
        EXPECT_EQ(Text(dlg, IDC_WST_RESULT), QString());

        OnNextModal([](QWidget* viewer) { DoubleClickCell(viewer, 0, 1); });
        Click(dlg, IDC_WST_QUERY);
        EXPECT_EQ(Text(dlg, IDC_WST_LIMIT_LABEL), Utf8("最大输送能效比：见注"));
        Check(dlg, "30", "5", "75"); // against a maximum of 0
        // Zero, unlike a negative value, is accepted as a maximum, so 0.018736 > 0 is judged
        // non-compliant and no second message is logged.
        EXPECT_EQ(Text(dlg, IDC_WST_VERDICT), Utf8(kNonCompliant));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_WST_VERDICT)), kRed);
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(log.texts, (std::vector<std::string>{"未选取最大能效比值，请点击查询按钮，双击单元格进行选择"}));
}

TEST(WstEERDialog, RejectedOrInvalidInputChangesNothing) {
    MessageLog log;
    CWstEERDlg dlg;
    RunModal(dlg, [&] {
        Pick(dlg, "空调冷水管道");
        Check(dlg, "30", "5", "75");
        // Efficiencies 101 and -1 fail the 0~100 range test. A temperature difference of 0 and an
        // efficiency of 0 pass it but make the divisor zero, which gives the other message; the
        // log below therefore holds two of each, in this order.
        for (const auto& [deltaT, efficiency] : {std::pair{"5", "101"}, {"5", "-1"}, {"0", "75"}, {"5", "0"}})
            Check(dlg, "90", deltaT, efficiency); // 90 would be non-compliant
        EXPECT_EQ(Text(dlg, IDC_WST_RESULT), QStringLiteral("0.018736"));
        EXPECT_EQ(Text(dlg, IDC_WST_VERDICT), Utf8(kCompliant));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_WST_VERDICT)), kDarkGreen);
        EXPECT_EQ(Text(dlg, IDC_WST_HEAD), QStringLiteral("90")) << "inputs keep what was typed";
        PressKey(Control(dlg, IDC_WST_HEAD), Qt::Key_Escape);
    });
    EXPECT_EQ(log.texts, (std::vector<std::string>{"非法输入，请检查水泵设计点效率值(0~100)",
                                                   "非法输入，请检查水泵设计点效率值(0~100)",
                                                   "计算结果无效，请检查输入值", "计算结果无效，请检查输入值"}));
}

} // namespace
