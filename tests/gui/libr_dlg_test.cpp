// 直燃型溴化锂吸收式机组性能系数: 4.2.19's two minimums, judged on the figures given.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "checks/libr_dlg.h"
#include "dialog_cases.h"
#include "gui_test.h"
#include "res/resource.h"

namespace {

// Enter is pressed in the second field, so the check runs from the keyboard and not from a click.
// Calling this twice on one dialog relies on TypeInto replacing what a field already holds.
void Check(CLibrDlg& dlg, const char* cooling, const char* heating) {
    TypeInto(dlg, IDC_LIBR_COOLING, cooling);
    TypeInto(dlg, IDC_LIBR_HEATING, heating);
    PressKey(Control(dlg, IDC_LIBR_HEATING), Qt::Key_Return);
}

TEST(LibrDialog, OpensWithTheRatedConditionsAndNoQuery) {
    CLibrDlg dlg;
    RunModal(dlg, [&] {
        EXPECT_EQ(Widget(dlg)->windowTitle(), Utf8("直燃型溴化锂吸收式机组性能系数"));
        EXPECT_EQ(Text(dlg, IDC_LIBR_COOLING_CONDITIONS),
                  Utf8("制冷：冷水进/出口 12/7 ℃，冷却水进/出口 30/35 ℃"));
        EXPECT_EQ(Text(dlg, IDC_LIBR_HEATING_CONDITIONS), Utf8("供热：热水出口 60 ℃"));
        EXPECT_EQ(Widget(dlg)->findChildren<QPushButton*>().size(), 2)
            << "计算 and 关闭: no table to query";
        EXPECT_EQ(QApplication::focusWidget(), Control(dlg, IDC_LIBR_COOLING));
        EXPECT_EQ(Control(dlg, IDC_LIBR_COOLING)->accessibleName(), Utf8("制冷性能系数(W/W)(C)："));
        EXPECT_EQ(Control(dlg, IDC_LIBR_HEATING)->accessibleName(), Utf8("供热性能系数(W/W)(H)："));
        // Alt+H is the mnemonic in the heating caption's (H). It must move the focus off the
        // cooling field, which had it when the dialog opened.
        QTest::keyClick(Widget(dlg), Qt::Key_H, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), Control(dlg, IDC_LIBR_HEATING));
        PressKey(Widget(dlg), Qt::Key_Escape);
    });
}

TEST(LibrDialog, JudgesTheFiguresGiven) {
    for (const dialog_cases::LibrCase& c : dialog_cases::kLibrCases) {
        MessageLog log;
        // A new dialog for each case, so a verdict left by the case before cannot satisfy this
        // one.
        CLibrDlg dlg;
        RunModal(dlg, [&] {
            Check(dlg, c.cooling, c.heating);
            EXPECT_EQ(Text(dlg, IDC_LIBR_VERDICT), Utf8(c.verdict))
                << c.cooling << "|" << c.heating;
            EXPECT_EQ(VerdictColour(Control(dlg, IDC_LIBR_VERDICT)), Painted(c.colour));
            Click(dlg, IDCANCEL);
        });
        // Figures that can be judged end in a verdict on the label, whether they comply or not,
        // and never in a message box.
        EXPECT_TRUE(log.texts.empty());
    }
}

// Both empty asks for the first; a field that holds text must hold a number.
TEST(LibrDialog, AsksForANumberWhereNoneOrNoFigureIsGiven) {
    // Each row gives the two texts and the field that must get the focus. Blanks count as empty,
    // so the second row acts like the first; in the third, 1.3 is a number, so the comma in 0,9
    // sends the focus to the heating field.
    const struct {
        const char* cooling;
        const char* heating;
        int focus;
    } refusals[] = {{"", "", IDC_LIBR_COOLING},
                    {" ", "  ", IDC_LIBR_COOLING},
                    {"1.3", "0,9", IDC_LIBR_HEATING},
                    {"abc", "0.95", IDC_LIBR_COOLING}};
    for (const auto& r : refusals) {
        MessageLog log;
        CLibrDlg dlg;
        RunModal(dlg, [&] {
            // A good check first, so there is a dark green verdict that the refused one could
            // wrongly change.
            Check(dlg, "1.3", "0.95");
            const QString verdict = Text(dlg, IDC_LIBR_VERDICT);
            Check(dlg, r.cooling, r.heating);
            auto* field = ControlAs<QLineEdit>(dlg, r.focus);
            EXPECT_EQ(QApplication::focusWidget(), field) << r.cooling << "|" << r.heating;
            EXPECT_EQ(field->selectedText(), field->text());
            EXPECT_EQ(Text(dlg, IDC_LIBR_VERDICT), verdict);
            EXPECT_EQ(VerdictColour(Control(dlg, IDC_LIBR_VERDICT)), kDarkGreen);
            Click(dlg, IDCANCEL);
        });
        // One message even where both fields are refused.
        EXPECT_EQ(log.texts, std::vector<std::string>{"请输入数值"});
    }
}

TEST(LibrDialog, CopiesBothFiguresAndTheDecidingOne) {
    CLibrDlg dlg;
    RunModal(dlg, [&] {
        Check(dlg, "1.3", "0.95");
        // Emptied first, so text left from an earlier copy cannot pass for this one.
        SetClipboardText(QString());
        ChooseFromContextMenu(dlg, Qt::Key_P);
        EXPECT_EQ(ClipboardText(), Utf8(dialog_cases::kLibrBlock));
        Click(dlg, IDCANCEL);
    });
}

} // namespace
