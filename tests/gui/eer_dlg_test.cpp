// 单元式空调机能效比(EER): Table 4.2.14 by cooling, duct, capacity band and zone.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <span>

#include "checks/eer_dlg.h"
#include "dialog_cases.h"
#include "gui_test.h"
#include "hesklor/tables/gb50189_2015_tables.h"
#include "res/resource.h"

namespace {

QComboBox* List(CEerDlg& dlg, int id) {
    return ControlAs<QComboBox>(dlg, id);
}

// Returns the items in list order, so a comparison checks the order as well as the texts. Cases
// choose by index, which makes the order matter.
QStringList Items(QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Sets all three lists and both fields, so nothing from an earlier check in the same dialog
// remains. It does not read the verdict and colour of the case; those are for the caller to
// compare.
void Check(CEerDlg& dlg, const dialog_cases::EerCase& c) {
    PickListItem(List(dlg, IDC_EER_COOLING), c.cooling);
    PickListItem(List(dlg, IDC_EER_DUCT), c.duct);
    PickListItem(List(dlg, IDC_EER_ZONE), c.zone);
    TypeInto(dlg, IDC_EER_CAPACITY, c.capacity);
    TypeInto(dlg, IDC_EER_VALUE, c.eer);
    PressKey(Control(dlg, IDC_EER_VALUE), Qt::Key_Return);
}

TEST(EerDialog, OpensWithItsListsNoZoneAndEveryFieldNamed) {
    CEerDlg dlg;
    RunModal(dlg, [&] {
        EXPECT_EQ(Widget(dlg)->windowTitle(), Utf8("单元式空调机能效比(EER)"));
        EXPECT_EQ(Items(List(dlg, IDC_EER_COOLING)), (QStringList{Utf8("风冷"), Utf8("水冷")}));
        EXPECT_EQ(List(dlg, IDC_EER_COOLING)->currentIndex(), 0);
        EXPECT_EQ(Items(List(dlg, IDC_EER_DUCT)), (QStringList{Utf8("不接风管"), Utf8("接风管")}));
        EXPECT_EQ(List(dlg, IDC_EER_DUCT)->currentIndex(), 0);
        // Item 0 stands for no choice, so the six zones have the indexes 1 to 6 and a case with
        // zone 0 would be refused.
        EXPECT_EQ(
            Items(List(dlg, IDC_EER_ZONE)),
            (QStringList{Utf8("（未选）"), Utf8("严寒A、B区"), Utf8("严寒C区"), Utf8("温和地区"),
                         Utf8("寒冷地区"), Utf8("夏热冬冷地区"), Utf8("夏热冬暖地区")}));
        EXPECT_EQ(List(dlg, IDC_EER_ZONE)->currentIndex(), 0) << "no zone until one is chosen";
        // The accessible name is the caption beside the field, with its access key in brackets.
        // Without it a screen reader would have no name for the list.
        EXPECT_EQ(List(dlg, IDC_EER_ZONE)->accessibleName(), Utf8("气候区(Z)："));
        EXPECT_EQ(List(dlg, IDC_EER_COOLING)->accessibleName(), Utf8("冷却方式(C)："));
        EXPECT_EQ(List(dlg, IDC_EER_DUCT)->accessibleName(), Utf8("送风方式(D)："));
        EXPECT_EQ(Control(dlg, IDC_EER_CAPACITY)->accessibleName(), Utf8("名义制冷量(kW)(Q)："));
        EXPECT_EQ(Control(dlg, IDC_EER_VALUE)->accessibleName(), Utf8("能效比EER(W/W)(E)："));

        // Tab walks the template: the fields, then 查询, 计算, 关闭.
        QWidget* expected[] = {List(dlg, IDC_EER_ZONE),     List(dlg, IDC_EER_COOLING),
                               List(dlg, IDC_EER_DUCT),     Control(dlg, IDC_EER_CAPACITY),
                               Control(dlg, IDC_EER_VALUE), Control(dlg, IDC_EER_QUERY),
                               Control(dlg, IDOK),          Control(dlg, IDCANCEL)};
        EXPECT_EQ(QApplication::focusWidget(), expected[0]);
        // Each Tab goes to whichever control has the focus at that moment, so the walk follows the
        // real tab order. The first entry is skipped because it was checked before any key was
        // pressed.
        for (QWidget* next : std::span(expected).subspan(1)) {
            PressKey(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next);
        }
        // A caption's access key focuses its field.
        QTest::keyClick(Widget(dlg), Qt::Key_E, Qt::AltModifier);
        // Alt+E belongs to the caption of the EER field, which carries an (E). The walk ended on
        // the cancel button, so the focus really has to move.
        EXPECT_EQ(QApplication::focusWidget(), Control(dlg, IDC_EER_VALUE));

        // Before the first check the copy entry is present but greyed.
        EXPECT_EQ(ContextMenuEntries(dlg),
                  (std::vector<MenuEntry>{{Utf8(dialog_cases::kCopyEntry), false},
                                          {QStringLiteral("----"), true},
                                          {Utf8("关于 Zembrook(&A)..."), true}}));
        PressKey(Widget(dlg), Qt::Key_Escape);
    });
}

TEST(EerDialog, JudgesEachUnitAgainstItsCell) {
    // A new dialog and log for each case: a wrong message or a leftover verdict cannot reach the
    // next one.
    for (const dialog_cases::EerCase& c : dialog_cases::kEerCases) {
        MessageLog log;
        CEerDlg dlg;
        RunModal(dlg, [&] {
            Check(dlg, c);
            EXPECT_EQ(Text(dlg, IDC_EER_VERDICT), Utf8(c.verdict));
            EXPECT_EQ(VerdictColour(Control(dlg, IDC_EER_VERDICT)), Painted(c.colour));
            Click(dlg, IDCANCEL);
        });
        EXPECT_TRUE(log.texts.empty());
    }
}

// No zone, a capacity the table leaves out, a field that is no number: each said once, its
// field focused, the verdict and the copy left as they were.
TEST(EerDialog, RefusesWhatTheTableCannotJudge) {
    MessageLog log;
    CEerDlg dlg;
    RunModal(dlg, [&] {
        // Capacity and EER are good, so the missing zone is the only thing to refuse. The focus
        // goes to the zone list and the verdict stays empty, as no check has succeeded yet.
        TypeInto(dlg, IDC_EER_CAPACITY, "10");
        TypeInto(dlg, IDC_EER_VALUE, "3.5");
        Click(dlg, IDOK);
        EXPECT_EQ(QApplication::focusWidget(), List(dlg, IDC_EER_ZONE));
        EXPECT_EQ(Text(dlg, IDC_EER_VERDICT), QString());

        // Gives the dialog a verdict that the refusals below must preserve. They expect dark
        // green, so the first case in the table has to be one that passes.
        Check(dlg, dialog_cases::kEerCases[0]);
        const QString verdict = Text(dlg, IDC_EER_VERDICT);
        const struct {
            const char* capacity;
            const char* eer;
            int focus;
        } refusals[] = {{"7.1", "3", IDC_EER_CAPACITY},
                        {"-20", "3", IDC_EER_CAPACITY},
                        {"20", "3,5", IDC_EER_VALUE}};
        // The zone stays as the good check left it, so each row fails for one field only. A
        // capacity of 7.1 is refused too, so the lowest band starts above it, and -20 gets the
        // same message. The EER of 3,5 has a comma where a decimal point is needed and does not
        // count as a number.
        for (const auto& r : refusals) {
            TypeInto(dlg, IDC_EER_CAPACITY, r.capacity);
            TypeInto(dlg, IDC_EER_VALUE, r.eer);
            Click(dlg, IDOK);
            EXPECT_EQ(QApplication::focusWidget(), Control(dlg, r.focus))
                << r.capacity << " " << r.eer;
            EXPECT_EQ(Text(dlg, IDC_EER_VERDICT), verdict);
            EXPECT_EQ(VerdictColour(Control(dlg, IDC_EER_VERDICT)), kDarkGreen);
        }
        Click(dlg, IDCANCEL);
    });
    // Four refusals, four messages, in the order they were made; the good check in between adds
    // none.
    EXPECT_EQ(log.texts, (std::vector<std::string>{dialog_cases::kChooseZoneMessage,
                                                   dialog_cases::kEerBelowTable,
                                                   dialog_cases::kEerBelowTable, "请输入数值"}));
}

TEST(EerDialog, ACellPickedInTheTableSetsTheListsAndIsShown) {
    MessageLog log;
    CEerDlg dlg;
    RunModal(dlg, [&] {
        QString viewerTitle;
        QStringList viewerTexts;
        // The captures by reference are filled while the click below is still running, before the
        // comparisons read them.
        OnNextModal([&](QWidget* viewer) {
            viewerTitle = viewer->windowTitle();
            for (const QLabel* label : viewer->findChildren<QLabel*>())
                viewerTexts << label->text();
            // The path names cooling, duct, capacity band and zone. Three of these have a list to
            // set; the band has none, so a capacity must still be typed.
            ChooseCell(viewer, hesklor::kTable4214, "水冷/接风管/CC>14.0/夏热冬暖地区");
        });
        Click(dlg, IDC_EER_QUERY);
        EXPECT_EQ(viewerTitle, Utf8(hesklor::kTable4214.title));
        EXPECT_TRUE(viewerTexts.contains(Utf8("公共建筑节能设计标准(GB50189-2015)")))
            << viewerTexts.join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(List(dlg, IDC_EER_COOLING)->currentText(), Utf8("水冷"));
        EXPECT_EQ(List(dlg, IDC_EER_DUCT)->currentText(), Utf8("接风管"));
        EXPECT_EQ(List(dlg, IDC_EER_ZONE)->currentText(), Utf8("夏热冬暖地区"));
        EXPECT_EQ(Text(dlg, IDC_EER_BASIS),
                  Utf8("表4.2.14 水冷/接风管/CC>14.0/夏热冬暖地区：3.20"));

        // The lists as picked judge the unit; no zone had to be chosen by hand.
        TypeInto(dlg, IDC_EER_CAPACITY, "20");
        // A capacity of 20 lies in the picked band above 14.0, whose limit is 3.20. The EER typed
        // equals the limit, and equality passes.
        TypeInto(dlg, IDC_EER_VALUE, "3.2");
        Click(dlg, IDOK);
        EXPECT_EQ(Text(dlg, IDC_EER_VERDICT),
                  Utf8("能效比限值为3.200000，实际能效比大于或等于限值，符合！"));

        // Leaving the viewer without a pick changes nothing.
        OnNextModal([](QWidget* viewer) { viewer->close(); });
        // Closing the viewer must leave the earlier pick in place, both in the lists and in the
        // line that names the cell.
        Click(dlg, IDC_EER_QUERY);
        EXPECT_EQ(List(dlg, IDC_EER_ZONE)->currentText(), Utf8("夏热冬暖地区"));
        EXPECT_EQ(Text(dlg, IDC_EER_BASIS),
                  Utf8("表4.2.14 水冷/接风管/CC>14.0/夏热冬暖地区：3.20"));
        Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(log.texts.empty());
}

TEST(EerDialog, CopiesTheCalculation) {
    CEerDlg dlg;
    RunModal(dlg, [&] {
        // Built on the spot, because only the inputs count: Check ignores the verdict and the
        // colour, and what is expected is the block compared below.
        Check(dlg, {1, 0, "10", "3.5", 4, "", random_use::Colour::DarkGreen});
        // Emptied first, so the comparison cannot be met by text that an earlier test left behind.
        SetClipboardText(QString());
        ChooseFromContextMenu(dlg, Qt::Key_P);
        EXPECT_EQ(ClipboardText(), Utf8(dialog_cases::kEerBlock));
        EXPECT_TRUE(ClipboardHtml().contains(Utf8("color:#004200")));
        Click(dlg, IDCANCEL);
    });
}

} // namespace
