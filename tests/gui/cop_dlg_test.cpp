/*
 * Drives the chiller COP dialog as a user would: pick a type, type capacity and COP, press Enter
 * or a button, then read the verdict text and its colour. The steps of a test run in the callback
 * given to RunModal, while the dialog is open, and each callback ends by cancelling the dialog so
 * that RunModal can return. Message boxes are collected in a MessageLog created before the dialog
 * opens, and their texts are compared after it has closed.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "checks/cop_dlg.h"
#include "dialog_cases.h"
#include "gui_test.h"
#include "hesklor/QueryDlgControlor.h"
#include "hesklor/table_override.h"
#include "hesklor/tables/standard_table.h"
#include "res/resource.h"

namespace {

QComboBox* TypeList(CCopDlg& dlg) {
    return ControlAs<QComboBox>(dlg, IDC_COP_TYPE);
}

void SelectType(CCopDlg& dlg, int index) {
    PickListItem(TypeList(dlg), index);
}

// Leaves the type list alone, so the verdict depends on what was selected before. Enter in the
// value field starts the check, with no click on the button.
void Check(CCopDlg& dlg, const char* capacity, const char* value) {
    TypeInto(dlg, IDC_COP_CAPACITY, capacity);
    TypeInto(dlg, IDC_COP_VALUE, value);
    PressKey(Control(dlg, IDC_COP_VALUE), Qt::Key_Return);
}

TEST(CopDialog, OpensWithTheFiveTypesAndTheTemplateVerdict) {
    CCopDlg dlg;
    RunModal(dlg, [&] {
        EXPECT_EQ(Widget(dlg)->windowTitle(), Utf8("冷水机组制冷性能系数(COP)"));
        QComboBox* list = TypeList(dlg);
        ASSERT_EQ(list->count(), 5);
        EXPECT_EQ(list->itemText(0), Utf8("水冷-活塞式/涡旋式"));
        EXPECT_EQ(list->itemText(3), Utf8("风冷/蒸发冷却-活塞式/涡旋式"));
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_TRUE(list->isEditable());
        // This text comes with the dialog, not from a check: it has X where a computed verdict has
        // the limit. Black also marks it as not computed, since checks paint red or dark green.
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), Utf8("性能系数限值为X，实际性能系数大于限值，符合！"));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_COP_VERDICT)), kBlack);
        EXPECT_EQ(QApplication::focusWidget(), Control(dlg, IDOK));
        PressKey(Widget(dlg), Qt::Key_Escape);
    });
}

TEST(CopDialog, JudgesEachTypeAgainstItsBand) {
    // Each band gets a new dialog, so no verdict or colour is carried over from the band before.
    for (const dialog_cases::CopBand& c : dialog_cases::kCopBands) {
        MessageLog log;
        CCopDlg dlg;
        RunModal(dlg, [&] {
            SelectType(dlg, c.type);
            Check(dlg, c.capacity, c.cop);
            EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), Utf8(c.verdict));
            // Only Red is told apart here: a case with another colour is expected to show dark
            // green.
            EXPECT_EQ(VerdictColour(Control(dlg, IDC_COP_VERDICT)), c.colour == random_use::Colour::Red ? kRed : kDarkGreen);
            Click(dlg, IDCANCEL);
        });
        EXPECT_TRUE(log.texts.empty());
    }
}

// Both fields are empty, yet one message is expected and the focus lands on the capacity: the
// check ends at the first field it cannot read.
TEST(CopDialog, AnEmptyFieldStopsTheCheckAtItsMessage) {
    MessageLog log;
    CCopDlg dlg;
    RunModal(dlg, [&] {
        SelectType(dlg, 3); // air-cooled: a capacity of 0 would have a band
        Click(dlg, IDOK);
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), Utf8("性能系数限值为X，实际性能系数大于限值，符合！"));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_COP_VERDICT)), kBlack);
        EXPECT_EQ(QApplication::focusWidget(), Control(dlg, IDC_COP_CAPACITY));
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(log.texts, (std::vector<std::string>{"请输入数值"}));
}

TEST(CopDialog, TypingIntoTheListLeavesNoTypeSelected) {
    MessageLog log;
    CCopDlg dlg;
    RunModal(dlg, [&] {
        TypeInto(dlg, IDC_COP_CAPACITY, "600");
        TypeInto(dlg, IDC_COP_VALUE, "4.3");
        // The text typed is not one of the full item names. The list then holds text without a
        // selected item, and the check answers with a red verdict instead of a message box.
        TypeInto(dlg, IDC_COP_TYPE, "水冷-螺杆式");
        PressKey(TypeList(dlg), Qt::Key_Return); // Enter in the list's field runs the check
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), Utf8("出错啦~~  未知机组类型"));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_COP_VERDICT)), kRed);
        EXPECT_EQ(TypeList(dlg)->count(), 5) << "Enter never adds the typed text to the list";
        EXPECT_EQ(TypeList(dlg)->currentText(), Utf8("水冷-螺杆式"));

        // Picking an item again selects it.
        SelectType(dlg, 1);
        // The limit for this type at 600 is 4.3, so the COP typed equals it: the boundary passes.
        Check(dlg, "600", "4.3");
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), Utf8("性能系数限值为4.300000, 实际性能系数大于或等于限值，符合！"));
        Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(log.texts.empty());
}

// The dialog opens on item 0, a water-cooled type, so no type is picked here. One good check
// leaves a green verdict, which the five refused ones after it must not change.
TEST(CopDialog, ANonPositiveWaterCooledCapacityIsReportedNotIgnored) {
    MessageLog log;
    CCopDlg dlg;
    RunModal(dlg, [&] {
        Check(dlg, "1000", "5");
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_COP_VERDICT)), kDarkGreen);
        const QString before = Text(dlg, IDC_COP_VERDICT);
        // Zero and a negative number are refused for their range, the empty field for not being a
        // number, so the third message differs from the first two.
        for (const char* capacity : {"0", "-100", ""})
            Check(dlg, capacity, "1");
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), before);
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_COP_VERDICT)), kDarkGreen);
        // 1e999 is beyond the largest double, about 1.8e308. It is reported as an invalid result,
        // in the capacity and in the value alike, and not as a missing number.
        Check(dlg, "1e999", "5");
        Check(dlg, "1000", "1e999");
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), before);
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(log.texts, (std::vector<std::string>{"额定制冷量必须大于0", "额定制冷量必须大于0", "请输入数值",
                                                   "计算结果无效，请检查输入值",
                                                   "计算结果无效，请检查输入值"}));
}

TEST(CopDialog, QueryShowsTheTableForReferenceOnly) {
    MessageLog log;
    CCopDlg dlg;
    RunModal(dlg, [&] {
        QString viewerTitle;
        // Set up before the click, because the click returns only after the viewer has closed. For
        // the same reason viewerTitle can be read right after it.
        OnNextModal([&](QWidget* viewer) {
            viewerTitle = viewer->windowTitle();
            ChooseCell(viewer, "表5.4.5 冷水(热泵)机组制冷性能系数", "水冷/离心式/>1163");
        });
        Click(dlg, IDC_COP_QUERY);
        EXPECT_EQ(viewerTitle, Utf8("表5.4.5 冷水(热泵)机组制冷性能系数"));
        // Choosing a valid cell changes nothing in this dialog: the opening verdict still stands.
        EXPECT_EQ(Text(dlg, IDC_COP_VERDICT), Utf8("性能系数限值为X，实际性能系数大于限值，符合！"));

        // A blank cell is invalid data.
        const hesklor::TableCell cells[] = {{0, 0, 1, 1, hesklor::CellRole::Value, ""}};
        const hesklor::StandardTable blank = {"表5.4.5 冷水(热泵)机组制冷性能系数", 1, 1, cells, {}};
        // Created only now, because the first query needs the real table. From here on the query
        // button opens the one-cell table.
        hesklor::CTableOverride use(blank);
        OnNextModal([](QWidget* viewer) { DoubleClickCell(viewer, 0, 0); });
        Click(dlg, IDC_COP_QUERY);
        Click(dlg, IDCANCEL);
    });
    // One message for two queries: the valid cell chosen first raised none.
    EXPECT_EQ(log.texts, (std::vector<std::string>{"数据无效!请双击选择查询对段框中的有效数据值"}));
}

} // namespace
