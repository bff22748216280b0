/*
 * Checks what the dialog frame makes of a dialog template, with the EHR dialog as the sample. Each
 * test opens it modally and looks at the Qt widgets behind the control ids: sizes and places in
 * pixels, the focus chain, and the names given to screen readers. Closing the window at the end of
 * the lambda lets RunModal return.
 */
#include <QAccessible>
#include <QFontInfo>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "checks/ehr_dlg.h"
#include "gui_test.h"
#include "res/dialogs.h"

namespace {

TEST(DialogFrame, LaysOutTheTemplateInDialogUnitsOfASongFace) {
    CEhrDlg dlg;
    RunModal(dlg, [&] {
        QWidget* window = Widget(dlg);
        const QFontInfo face(window->font());
        EXPECT_EQ(face.family(), QStringLiteral("AR PL UMing CN")) << "宋体 is absent here";
        EXPECT_EQ(face.pointSize(), 9);
        // That face gives the base units of 宋体 9 pt: 6 x 12 pixels, so x * 6 / 4, y * 12 / 8.
        EXPECT_EQ(window->size(), QSize(414, 447));
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
        // Halves round up: 21 dialog units down are 21 * 12 / 8 = 31.5, placed at 32.
        EXPECT_EQ(Control(dlg, IDC_EHR_SHAFT_POWER)->geometry(), QRect(243, 32, 111, 21));
        EXPECT_EQ(Control(dlg, IDOK)->geometry(), QRect(233, 416, 75, 21));
        EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        window->close();
    });
}

TEST(DialogFrame, TabOrderIsTemplateOrderOverTheTabStops) {
    CEhrDlg dlg;
    RunModal(dlg, [&] {
        // OK and Cancel come first although they stand at the bottom of the window, because the
        // template's order counts and not the position.
        const int expected[] = {IDOK, IDCANCEL, 1043, 1044, 1045, 1046, 1047};
        QWidget* widget = Control(dlg, IDOK);
        for (const int id : expected) {
            EXPECT_EQ(widget->objectName(), QString::number(id));
            widget = widget->nextInFocusChain();
            // Qt's focus chain also links widgets that Tab passes over, such as labels, so these
            // are skipped to reach the next real stop.
            while (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible())
                widget = widget->nextInFocusChain();
        }
        EXPECT_EQ(widget->objectName(), QString::number(IDOK)) << "the chain wraps round";
        Widget(dlg)->close();
    });
}

TEST(DialogFrame, ScreenReadersHearEachFieldsCaption) {
    CEhrDlg dlg;
    RunModal(dlg, [&] {
        for (const ControlTemplate& control : kEhrDialog.controls) {
            if (control.labelFor == 0)
                continue;
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Control(dlg, control.labelFor));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text(QAccessible::Name), QString::fromUtf8(control.text));
        }
        QAccessibleInterface* verdict = QAccessible::queryAccessibleInterface(Control(dlg, IDC_EHR_VERDICT));
        // Nothing has been checked yet, so the name is the template's own text, without the space
        // that a computed verdict has after its comma.
        EXPECT_EQ(verdict->text(QAccessible::Name), QString::fromUtf8("EHR1小于或等于EHR2,符合!"));
        Widget(dlg)->close();
    });
}

} // namespace
