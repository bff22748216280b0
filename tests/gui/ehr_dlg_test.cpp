/*
 * Tests the dialog that compares a pump's actual ratio, EHR1, with the allowed one, EHR2. Inputs
 * are typed into the open dialog inside RunModal's callback, a check is started with a key or a
 * click, and the two result lines and the coloured verdict are read back. A refused input must
 * leave all of these as the last good check wrote them. RunModal returns the result the dialog
 * ended with, which is how the ways of closing it are told apart from the compute button.
 */
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "checks/ehr_dlg.h"
#include "dialog_cases.h"
#include "gui_test.h"
#include "res/resource.h"

namespace {

// Text, not numbers, because the values are typed key by key and a case may need input that is no
// number.
struct EhrInputs {
    const char* shaftPower;
    const char* heatLoad;
    const char* efficiency;
    const char* deltaT;
    const char* length;
};

// Only fills the fields. The caller starts the check, which lets the tests try Enter, the keypad's
// Enter and a click.
void Type(CEhrDlg& dlg, const EhrInputs& in) {
    TypeInto(dlg, IDC_EHR_SHAFT_POWER, in.shaftPower);
    TypeInto(dlg, IDC_EHR_HEAT_LOAD, in.heatLoad);
    TypeInto(dlg, IDC_EHR_EFFICIENCY, in.efficiency);
    TypeInto(dlg, IDC_EHR_DELTA_T, in.deltaT);
    TypeInto(dlg, IDC_EHR_LENGTH, in.length);
}

TEST(EhrDialog, ShowsTheTemplateVerdictInBlackBeforeTheFirstCheck) {
    CEhrDlg dlg;
    RunModal(dlg, [&] {
        QWidget* window = Widget(dlg);
        EXPECT_EQ(window->windowTitle(), Utf8("水泵耗电输热比(EHR)"));
        // Unlike the computed verdict, this text has no space after the comma, so the two cannot
        // be mistaken for each other in a comparison.
        EXPECT_EQ(Text(dlg, IDC_EHR_VERDICT), Utf8("EHR1小于或等于EHR2,符合!"));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_EHR_VERDICT)), kBlack);
        EXPECT_EQ(QApplication::focusWidget(), Control(dlg, IDOK)) << "focus starts on 计算";
        PressKey(window, Qt::Key_Escape);
    });
}

TEST(EhrDialog, EnterComputesBothRatiosAndAGreenVerdict) {
    MessageLog log;
    CEhrDlg dlg;
    const int result = RunModal(dlg, [&] {
        // EHR1 = 5 / (1000 x 0.8) = 0.00625; EHR2 = (600 x 0.0092 + 14) x 0.0056 / 10 = 0.0109312.
        Type(dlg, {"5", "1000", "80", "10", "600"});
        PressKey(Control(dlg, IDC_EHR_LENGTH), Qt::Key_Return);
        // The lines show six decimals: 0.00625 is padded to 0.006250 and 0.0109312 is cut to
        // 0.010931.
        EXPECT_EQ(Text(dlg, IDC_EHR_ACTUAL_LINE), Utf8("EHR1 = N / Qη = 0.006250"));
        EXPECT_EQ(Text(dlg, IDC_EHR_ALLOWED_LINE), Utf8("EHR2 = 0.0056(14 + α∑L) / △t = 0.010931"));
        EXPECT_EQ(Text(dlg, IDC_EHR_VERDICT), Utf8("EHR1小于或等于EHR2, 符合!"));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_EHR_VERDICT)), kDarkGreen);
        EXPECT_TRUE(Widget(dlg)->isVisible()) << "计算 never closes the dialog";

        // EHR2 = (14) x 0.0056 / 20 = 0.00392 with a length of 0; EHR1 = 0.00625 is above it.
        TypeInto(dlg, IDC_EHR_DELTA_T, "20");
        TypeInto(dlg, IDC_EHR_LENGTH, "0");
        Click(dlg, IDOK);
        EXPECT_EQ(Text(dlg, IDC_EHR_ALLOWED_LINE), Utf8("EHR2 = 0.0056(14 + α∑L) / △t = 0.003920"));
        EXPECT_EQ(Text(dlg, IDC_EHR_VERDICT), Utf8("EHR1大于EHR2, 不符合!"));
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_EHR_VERDICT)), kRed);

        // The colour stays while the user edits the inputs.
        TypeInto(dlg, IDC_EHR_SHAFT_POWER, "1");
        // Editing alone judges nothing. With a shaft power of 1, EHR1 would be 1 / (1000 x 0.8) =
        // 0.00125, below 0.00392 and so green, but only after another check.
        EXPECT_EQ(VerdictColour(Control(dlg, IDC_EHR_VERDICT)), kRed);
        Click(dlg, IDCANCEL);
    });
    // The checks made with Enter and the button did not end the dialog; the cancel button did.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(log.texts.empty());
}

TEST(EhrDialog, RejectedOrInvalidInputChangesNothing) {
    for (const dialog_cases::EhrRefusal& c : dialog_cases::kEhrRefusals) {
        MessageLog log;
        CEhrDlg dlg;
        RunModal(dlg, [&] {
            // This good check fills both lines and turns the verdict green, which gives the
            // refusal something to preserve.
            Type(dlg, {"5", "1000", "80", "10", "600"});
            Click(dlg, IDOK);
            const QString actual = Text(dlg, IDC_EHR_ACTUAL_LINE);
            const QString allowed = Text(dlg, IDC_EHR_ALLOWED_LINE);

            TypeInto(dlg, IDC_EHR_EFFICIENCY, c.efficiency);
            TypeInto(dlg, IDC_EHR_DELTA_T, c.deltaT);
            // EHR1 would become 500 / (1000 x 0.8) = 0.625, far above 0.010931. A check that went
            // on in spite of the bad input would therefore be seen.
            TypeInto(dlg, IDC_EHR_SHAFT_POWER, "500"); // would turn the verdict red
            PressKey(Control(dlg, IDC_EHR_SHAFT_POWER), Qt::Key_Enter);

            EXPECT_EQ(Text(dlg, IDC_EHR_ACTUAL_LINE), actual);
            EXPECT_EQ(Text(dlg, IDC_EHR_ALLOWED_LINE), allowed);
            EXPECT_EQ(Text(dlg, IDC_EHR_VERDICT), Utf8("EHR1小于或等于EHR2, 符合!"));
            EXPECT_EQ(VerdictColour(Control(dlg, IDC_EHR_VERDICT)), kDarkGreen);
            PressKey(Widget(dlg), Qt::Key_Escape);
        });
        // Stops here if the count is wrong, since reading the first text of an empty log would be
        // out of range.
        ASSERT_EQ(log.texts.size(), 1u) << c.efficiency << " / " << c.deltaT;
        EXPECT_EQ(log.texts[0], c.message);
    }
}

// Esc is sent to an edit field, not to the window, so the field must let it through. Both ways of
// closing give the same result as the cancel button.
TEST(EhrDialog, EscAndTheCloseBoxEndTheDialog) {
    CEhrDlg first;
    EXPECT_EQ(RunModal(first, [&] { PressKey(Control(first, IDC_EHR_LENGTH), Qt::Key_Escape); }), IDCANCEL);
    CEhrDlg second;
    EXPECT_EQ(RunModal(second, [&] { Widget(second)->close(); }), IDCANCEL);
}

} // namespace
