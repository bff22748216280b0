// 多联机综合部分负荷性能系数 IPLV(C): Table 4.2.17 by capacity band and zone.
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include "checks/iplv_dlg.h"
#include "dialog_cases.h"
#include "gui_test.h"
#include "hesklor/tables/gb50189_2015_tables.h"
#include "res/resource.h"

namespace {

QComboBox* ZoneList(CIplvDlg& dlg) {
    return ControlAs<QComboBox>(dlg, IDC_IPLV_ZONE);
}

// Zone is an index into the list, where 0 means none chosen and the real zones start at 1. Enter
// in the last field runs the check.
void Check(CIplvDlg& dlg, const char* capacity, const char* iplv, int zone) {
    PickListItem(ZoneList(dlg), zone);
    TypeInto(dlg, IDC_IPLV_CAPACITY, capacity);
    TypeInto(dlg, IDC_IPLV_VALUE, iplv);
    PressKey(Control(dlg, IDC_IPLV_VALUE), Qt::Key_Return);
}

TEST(IplvDialog, OpensWithNoZoneAndEveryFieldNamed) {
    CIplvDlg dlg;
    RunModal(dlg, [&] {
        EXPECT_EQ(Widget(dlg)->windowTitle(), Utf8("多联机综合部分负荷性能系数 IPLV(C)"));
        // Seven items are six zones and the entry for no choice, which is the one shown at the
        // start.
        EXPECT_EQ(ZoneList(dlg)->count(), 7);
        EXPECT_EQ(ZoneList(dlg)->currentText(), Utf8("（未选）"));
        EXPECT_EQ(QApplication::focusWidget(), ZoneList(dlg));
        EXPECT_EQ(ZoneList(dlg)->accessibleName(), Utf8("气候区(Z)："));
        EXPECT_EQ(Control(dlg, IDC_IPLV_CAPACITY)->accessibleName(), Utf8("名义制冷量(kW)(Q)："));
        EXPECT_EQ(Control(dlg, IDC_IPLV_VALUE)->accessibleName(),
                  Utf8("综合部分负荷性能系数IPLV(C)(I)："));
        // Alt+Q is the access key in the capacity caption. The focus starts on the zone list, so
        // it has to move for this to pass.
        QTest::keyClick(Widget(dlg), Qt::Key_Q, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), Control(dlg, IDC_IPLV_CAPACITY));
        PressKey(Widget(dlg), Qt::Key_Escape);
    });
}

TEST(IplvDialog, JudgesEachUnitAgainstItsCell) {
    // Each case has its own dialog and log, so it is judged without a verdict or message from the
    // case before.
    for (const dialog_cases::IplvCase& c : dialog_cases::kIplvCases) {
        MessageLog log;
        CIplvDlg dlg;
        RunModal(dlg, [&] {
            Check(dlg, c.capacity, c.iplv, c.zone);
            EXPECT_EQ(Text(dlg, IDC_IPLV_VERDICT), Utf8(c.verdict));
            EXPECT_EQ(VerdictColour(Control(dlg, IDC_IPLV_VERDICT)), Painted(c.colour));
            Click(dlg, IDCANCEL);
        });
        EXPECT_TRUE(log.texts.empty());
    }
}

TEST(IplvDialog, RefusesNoZoneAndNoCapacity) {
    MessageLog log;
    CIplvDlg dlg;
    RunModal(dlg, [&] {
        // Both numbers are good and only the zone is missing, so the message and the focus must be
        // about the zone.
        TypeInto(dlg, IDC_IPLV_CAPACITY, "56");
        TypeInto(dlg, IDC_IPLV_VALUE, "3.9");
        Click(dlg, IDOK);
        EXPECT_EQ(QApplication::focusWidget(), ZoneList(dlg));
        EXPECT_EQ(Text(dlg, IDC_IPLV_VERDICT), QString());

        // Now a zone is chosen and the capacity is zero, so the refusal moves on to the capacity
        // field. The verdict is still empty, because neither attempt got as far as judging.
        Check(dlg, "0", "3.9", 1);
        EXPECT_EQ(QApplication::focusWidget(), Control(dlg, IDC_IPLV_CAPACITY));
        EXPECT_EQ(Text(dlg, IDC_IPLV_VERDICT), QString());
        Click(dlg, IDCANCEL);
    });
    // One message for each refusal, in order. Zero has its own text here, unlike a missing zone.
    EXPECT_EQ(log.texts,
              (std::vector<std::string>{dialog_cases::kChooseZoneMessage, "名义制冷量必须大于0"}));
}

TEST(IplvDialog, ACellPickedInTheTableSetsTheZoneAndIsShown) {
    CIplvDlg dlg;
    RunModal(dlg, [&] {
        OnNextModal(
            [](QWidget* viewer) { ChooseCell(viewer, hesklor::kTable4217, "28<CC≤84/严寒C区"); });
        Click(dlg, IDC_IPLV_QUERY);
        // The cell's path holds a capacity band and a zone, but only the zone has a list to set.
        // The basis line shows both, with the limit of 3.80.
        EXPECT_EQ(ZoneList(dlg)->currentText(), Utf8("严寒C区"));
        EXPECT_EQ(Text(dlg, IDC_IPLV_BASIS), Utf8("表4.2.17 28<CC≤84/严寒C区：3.80"));
        // Both values sit on a boundary: 84 is the upper end of the picked band and still belongs
        // to it, and 3.8 equals the limit, which passes.
        TypeInto(dlg, IDC_IPLV_CAPACITY, "84");
        TypeInto(dlg, IDC_IPLV_VALUE, "3.8");
        Click(dlg, IDOK);
        EXPECT_EQ(Text(dlg, IDC_IPLV_VERDICT),
                  Utf8("IPLV(C)限值为3.800000，实际IPLV(C)大于或等于限值，符合！"));
        Click(dlg, IDCANCEL);
    });
}

TEST(IplvDialog, CopiesTheCalculation) {
    CIplvDlg dlg;
    RunModal(dlg, [&] {
        // A failing unit is used, so the copied HTML must carry the red of the verdict.
        Check(dlg, "100", "3.7", 5);
        // Cleared so that the block read next must come from this menu choice.
        SetClipboardText(QString());
        ChooseFromContextMenu(dlg, Qt::Key_P);
        EXPECT_EQ(ClipboardText(), Utf8(dialog_cases::kIplvBlock));
        EXPECT_TRUE(ClipboardHtml().contains(Utf8("color:#FF0000")));
        Click(dlg, IDCANCEL);
    });
}

} // namespace
