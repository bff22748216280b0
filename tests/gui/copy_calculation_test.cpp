// 复制计算过程: the context-menu entry and Ctrl+Shift+C copy the last check shown, as plain text
// and as HTML; before a check and after a rejected input there is nothing to copy.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "checks/cop_dlg.h"
#include "checks/ehr_dlg.h"
#include "checks/fan_rule.h"
#include "checks/pcl_dlg.h"
#include "checks/water_rule.h"
#include "checks/wst_eer_dlg.h"
#include "dialog_cases.h"
#include "gui_test.h"
#include "res/resource.h"

namespace {

using dialog_cases::kCopyEntry;

// Put on the clipboard before a copy is tried. If it is still there afterwards nothing was copied,
// and if it is gone the text found is new.
const QString kUntouched = QStringLiteral("剪贴板原有内容");

// As a user's keys do, they reach the active window: shortcuts wait for it.
void PressCopyShortcut(QWidget* focus) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(focus->window()));
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
}

// The HTML as a word processor reads it: one line a paragraph.
QString HtmlAsText(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Finds the entry by its text, not by its position in the menu. If it is missing, the test is
// marked as failed and false is returned, so the caller's remaining steps still run and the dialog
// still gets closed.
bool CopyEntryEnabled(CDialog& dlg) {
    for (const MenuEntry& entry : ContextMenuEntries(dlg)) {
        if (entry.text == Utf8(kCopyEntry)) return entry.enabled;
    }
    ADD_FAILURE() << "no copy entry";
    return false;
}

// Nothing to copy: the entry greyed, and neither it nor the shortcut touches the clipboard.
void ExpectNothingToCopy(CDialog& dlg, int focusId) {
    // The shortcut and the menu are tried one after the other on the same clipboard text, so a
    // copy by either one shows up in the last comparison. focusId names the control that has the
    // focus when the keys are pressed.
    EXPECT_FALSE(CopyEntryEnabled(dlg));
    SetClipboardText(kUntouched);
    PressCopyShortcut(Control(dlg, focusId));
    ChooseFromContextMenu(dlg, Qt::Key_P);
    EXPECT_EQ(ClipboardText(), kUntouched);
}

// Shaft power, heat load and length are fixed; only the efficiency and the temperature difference
// vary, the two inputs the refusal cases spoil. Enter in the last field runs the check, so each
// call is one complete check.
void TypeEhr(CEhrDlg& dlg, const char* efficiency, const char* deltaT) {
    TypeInto(dlg, IDC_EHR_SHAFT_POWER, "5");
    TypeInto(dlg, IDC_EHR_HEAT_LOAD, "1000");
    TypeInto(dlg, IDC_EHR_EFFICIENCY, efficiency);
    TypeInto(dlg, IDC_EHR_DELTA_T, deltaT);
    TypeInto(dlg, IDC_EHR_LENGTH, "600");
    PressKey(Control(dlg, IDC_EHR_LENGTH), Qt::Key_Return);
}

// 水冷-螺杆式, 400 kW, COP 4.0: the COP block.
void CheckCop(CCopDlg& dlg) {
    PickListItem(ControlAs<QComboBox>(dlg, IDC_COP_TYPE), 1);
    TypeInto(dlg, IDC_COP_CAPACITY, "400");
    TypeInto(dlg, IDC_COP_VALUE, "4.0");
    Click(dlg, IDOK);
}

// The lambda copies its arguments because it runs later, when the viewer opens during the click.
// The wait afterwards matters to callers that go on to press the shortcut, which works only in an
// active window.
void Pick(CDialog& dlg, int queryId, const char* table, const char* cell) {
    OnNextModal([=](QWidget* viewer) { ChooseCell(viewer, table, cell); });
    Click(dlg, queryId);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Widget(dlg); }))
        << "active again once the viewer closed";
}

// Starts with nothing to copy, then makes one check and copies it, so the same dialog shows the
// entry both greyed and enabled.
TEST(CopyCalculation, EhrShortcutCopiesTheBlockAsTextAndHtml) {
    CEhrDlg dlg;
    RunModal(dlg, [&] {
        ExpectNothingToCopy(dlg, IDC_EHR_SHAFT_POWER);
        TypeEhr(dlg, "80", "10");
        EXPECT_TRUE(CopyEntryEnabled(dlg));
        // Replaces what the clipboard held, so the block found next can only come from this key
        // press.
        SetClipboardText(kUntouched);
        PressCopyShortcut(Control(dlg, IDC_EHR_DELTA_T));
        EXPECT_EQ(ClipboardText(), Utf8(dialog_cases::kEhrBlock));

        const QString html = ClipboardHtml();
        // Read back as plain text, the HTML must give the same lines as the text copy, so the two
        // formats cannot drift apart.
        EXPECT_EQ(HtmlAsText(html), Utf8(dialog_cases::kEhrBlock));
        EXPECT_TRUE(html.contains(Utf8("color:#004200"))) << "the verdict in its colour";
        Click(dlg, IDCANCEL);
    });
}

TEST(CopyCalculation, CopEntryCopiesTheBlock) {
    CCopDlg dlg;
    RunModal(dlg, [&] {
        CheckCop(dlg);
        SetClipboardText(kUntouched);
        ChooseFromContextMenu(dlg, Qt::Key_P);
        EXPECT_EQ(ClipboardText(), Utf8(dialog_cases::kCopBlock));
        EXPECT_TRUE(ClipboardHtml().contains(Utf8("color:#FF0000")));
        // 400 kW falls in the band below 528, and the name of that band contains a less-than sign.
        // In the HTML it has to appear as an entity.
        EXPECT_TRUE(ClipboardHtml().contains(Utf8("水冷/螺杆式/&lt;528"))) << "escaped";
        Click(dlg, IDCANCEL);
    });
}

TEST(CopyCalculation, FanBlockNamesThePickAndBothAllowances) {
    CPclDlg dlg;
    RunModal(dlg, [&] {
        Pick(dlg, IDC_PCL_QUERY, fan::kTableTitle, "两管制定风量系统/办公建筑/粗效过滤");
        // Both boxes are ticked before the check runs, since the copied block describes the last
        // check and not the present state of the controls.
        Click(dlg, IDC_PCL_PREHEAT_COIL);
        Click(dlg, IDC_PCL_WET_FILM);
        TypeInto(dlg, IDC_PCL_PRESSURE, "300");
        TypeInto(dlg, IDC_PCL_EFFICIENCY, "65");
        PressKey(Control(dlg, IDC_PCL_EFFICIENCY), Qt::Key_Return);
        // The focus goes back to a check box, which shows that the shortcut does not need a text
        // field.
        PressCopyShortcut(Control(dlg, IDC_PCL_PREHEAT_COIL));
        EXPECT_EQ(ClipboardText(), Utf8(dialog_cases::kFanBlock));
        Click(dlg, IDCANCEL);
    });
}

TEST(CopyCalculation, WaterBlockAndTheAboutEntryStaysLast) {
    CWstEERDlg dlg;
    RunModal(dlg, [&] {
        Pick(dlg, IDC_WST_QUERY, water::kTableTitle, "空调冷水管道");
        TypeInto(dlg, IDC_WST_HEAD, "30");
        TypeInto(dlg, IDC_WST_DELTA_T, "5");
        TypeInto(dlg, IDC_WST_EFFICIENCY, "70");
        Click(dlg, IDOK);
        // Compares the whole menu, so an added, missing or reordered entry fails. The copy entry
        // is enabled here because a check has just been made.
        EXPECT_EQ(ContextMenuEntries(dlg),
                  (std::vector<MenuEntry>{{Utf8(kCopyEntry), true},
                                          {QStringLiteral("----"), true},
                                          {Utf8("关于 Zembrook(&A)..."), true}}));
        ChooseFromContextMenu(dlg, Qt::Key_P);
        EXPECT_EQ(ClipboardText(), Utf8(dialog_cases::kWaterBlock));
        Click(dlg, IDCANCEL);
    });
}

TEST(CopyCalculation, TheShortcutWorksWhateverControlHasTheFocus) {
    CCopDlg dlg;
    RunModal(dlg, [&] {
        CheckCop(dlg);
        for (const int id :
             {IDOK, IDCANCEL, IDC_COP_TYPE, IDC_COP_CAPACITY, IDC_COP_VALUE, IDC_COP_QUERY}) {
            // Reset for each control; otherwise the block copied for the one before would satisfy
            // the comparison even if this copy failed.
            SetClipboardText(kUntouched);
            PressCopyShortcut(Control(dlg, id));
            EXPECT_EQ(ClipboardText(), Utf8(dialog_cases::kCopBlock)) << "focus on " << id;
        }
        EXPECT_TRUE(Widget(dlg)->isVisible()) << "the keys pressed nothing else";
        Click(dlg, IDCANCEL);
    });
}

TEST(CopyCalculation, EhrRejectedInputLeavesNothingToCopy) {
    for (const dialog_cases::EhrRefusal& c : dialog_cases::kEhrRefusals) {
        MessageLog log;
        CEhrDlg dlg;
        RunModal(dlg, [&] {
            // A good check comes first, so that there is something to lose: the refusal after it
            // has to withdraw a calculation that could be copied a moment ago.
            TypeEhr(dlg, "80", "10");
            TypeEhr(dlg, c.efficiency, c.deltaT);
            ExpectNothingToCopy(dlg, IDC_EHR_EFFICIENCY);
            // The refusal must not be final: the next good input brings a calculation back.
            TypeEhr(dlg, "80", "10");
            EXPECT_TRUE(CopyEntryEnabled(dlg)) << "a verdict again";
            Click(dlg, IDCANCEL);
        });
        // The good checks before and after the refusal raise no message, so the refusal's own is
        // the only one.
        EXPECT_EQ(log.texts, std::vector<std::string>{c.message});
    }
}

TEST(CopyCalculation, CopRejectedInputLeavesNothingToCopy) {
    MessageLog log;
    CCopDlg dlg;
    RunModal(dlg, [&] {
        // Keeps the COP at 4.5 and uses whatever type is selected, so the capacity alone decides
        // whether the check is refused.
        auto judge = [&](const char* capacity) {
            TypeInto(dlg, IDC_COP_CAPACITY, capacity);
            TypeInto(dlg, IDC_COP_VALUE, "4.5");
            Click(dlg, IDOK);
        };
        ExpectNothingToCopy(dlg, IDC_COP_VALUE);
        judge("1000");
        EXPECT_TRUE(CopyEntryEnabled(dlg));
        judge("0"); // a water-cooled unit without capacity
        ExpectNothingToCopy(dlg, IDC_COP_CAPACITY);

        judge("1000");
        TypeInto(dlg, IDC_COP_TYPE, "水冷"); // typed: no type selected
        Click(dlg, IDOK);
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), Utf8("出错啦~~  未知机组类型"));
        // An unknown type does show a red verdict, but nothing was calculated, so there is nothing
        // to copy. A visible verdict is therefore not enough to enable the entry.
        ExpectNothingToCopy(dlg, IDC_COP_TYPE);
        Click(dlg, IDCANCEL);
    });
    // The unknown type is told in the verdict and adds no message, which leaves only the one for
    // the zero capacity.
    EXPECT_EQ(log.texts, std::vector<std::string>{"额定制冷量必须大于0"});
}

// One log serves two dialogs opened one after the other, so the messages at the end are in the
// order of the refusals: two from the fan dialog, then one from the water dialog.
TEST(CopyCalculation, NoPickOrABadEfficiencyLeavesNothingToCopy) {
    MessageLog log;
    CPclDlg fanDlg;
    RunModal(fanDlg, [&] {
        TypeInto(fanDlg, IDC_PCL_PRESSURE, "300");
        TypeInto(fanDlg, IDC_PCL_EFFICIENCY, "65");
        // Pressure and efficiency are valid here, so the missing pick is the only reason to
        // refuse. The same two values pass once a cell has been picked.
        Click(fanDlg, IDOK);
        ExpectNothingToCopy(fanDlg, IDC_PCL_PRESSURE);
        Pick(fanDlg, IDC_PCL_QUERY, fan::kTableTitle, "两管制定风量系统/办公建筑/粗效过滤");
        Click(fanDlg, IDOK);
        EXPECT_TRUE(CopyEntryEnabled(fanDlg));
        // One above the upper end of the 0 to 100 range. The pick is still in place, so only the
        // efficiency can be at fault.
        TypeInto(fanDlg, IDC_PCL_EFFICIENCY, "101");
        Click(fanDlg, IDOK);
        ExpectNothingToCopy(fanDlg, IDC_PCL_EFFICIENCY);
        Click(fanDlg, IDCANCEL);
    });
    CWstEERDlg waterDlg;
    RunModal(waterDlg, [&] {
        // Head and temperature difference are never typed, yet the one message expected is about
        // the missing pick.
        TypeInto(waterDlg, IDC_WST_EFFICIENCY, "70");
        Click(waterDlg, IDOK);
        ExpectNothingToCopy(waterDlg, IDC_WST_EFFICIENCY);
        Click(waterDlg, IDCANCEL);
    });
    EXPECT_EQ(log.texts,
              (std::vector<std::string>{"未选取最大能效比值，请点击查询按钮，双击单元格进行选择",
                                        "非法输入，请检查总效率值(0~100)",
                                        "未选取最大能效比值，请点击查询按钮，双击单元格进行选择"}));
}

} // namespace
