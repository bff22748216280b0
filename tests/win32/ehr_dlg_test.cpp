/*
 * Drives the EHR dialog through its own controls: it types the five inputs, runs the check by
 * Enter or a click, and reads back the two result lines, the verdict and its colour. Each test
 * opens a fresh dialog with RunModal, whose callback must end by closing it, and RunModal hands
 * back the dialog's result. A MessageLog created before the dialog collects the messages, which
 * are compared once the dialog has closed.
 */
#include <gtest/gtest.h>

#include "checks/ehr_dlg.h"
#include "dialog_cases.h"
#include "dialog_test.h"
#include "res/resource.h"

namespace {

// A pump that complies: EHR1 = 5 / (1000 x 0.8) = 0.00625; EHR2 = (600 x 0.0092 + 14) x 0.0056 / 10
// = 0.0109312.
void TypeCompliantPump(CEhrDlg& dlg) {
    Fill(dlg, {{IDC_EHR_SHAFT_POWER, "5"},
               {IDC_EHR_HEAT_LOAD, "1000"},
               {IDC_EHR_EFFICIENCY, "80"},
               {IDC_EHR_DELTA_T, "10"},
               {IDC_EHR_LENGTH, "600"}});
}

TEST(EhrDialog, ShowsTheTemplateVerdictInBlackBeforeTheFirstCheck) {
    CEhrDlg dlg;
    RunModal(dlg, [&] {
        EXPECT_EQ(win32_test::Text(dlg.GetSafeHandle()), "水泵耗电输热比(EHR)");
        // The template's text has no space after the comma, while a computed verdict reads "EHR2,
        // 符合!". The comparison therefore tells the initial text from a real result, as the black
        // colour does.
        EXPECT_EQ(Text(dlg, IDC_EHR_VERDICT), "EHR1小于或等于EHR2,符合!");
        EXPECT_EQ(VerdictColour(dlg, IDC_EHR_VERDICT), Colour::Black);
        EXPECT_EQ(win32_test::Focused(), Control(dlg, IDOK)) << "focus starts on 计算";
        PressKey(dlg, IDOK, Key::Escape);
    });
}

TEST(EhrDialog, EnterComputesBothRatiosAndAGreenVerdict) {
    MessageLog log;
    CEhrDlg dlg;
    const int result = RunModal(dlg, [&] {
        TypeCompliantPump(dlg);
        PressKey(dlg, IDC_EHR_LENGTH, Key::Enter);
        EXPECT_EQ(Text(dlg, IDC_EHR_ACTUAL_LINE), "EHR1 = N / Qη = 0.006250");
        EXPECT_EQ(Text(dlg, IDC_EHR_ALLOWED_LINE), "EHR2 = 0.0056(14 + α∑L) / △t = 0.010931");
        EXPECT_EQ(Text(dlg, IDC_EHR_VERDICT), "EHR1小于或等于EHR2, 符合!");
        EXPECT_EQ(VerdictColour(dlg, IDC_EHR_VERDICT), Colour::DarkGreen);
        EXPECT_TRUE(win32_test::IsShown(dlg.GetSafeHandle())) << "计算 never closes the dialog";

        // EHR2 = (14) x 0.0056 / 20 = 0.00392 with a length of 0; EHR1 = 0.00625 is above it.
        TypeInto(dlg, IDC_EHR_DELTA_T, "20");
        // Zero is a valid length: it removes only the α∑L term, leaving the constant 14, and
        // raises no message.
        TypeInto(dlg, IDC_EHR_LENGTH, "0");
        Click(dlg, IDOK);
        EXPECT_EQ(Text(dlg, IDC_EHR_ALLOWED_LINE), "EHR2 = 0.0056(14 + α∑L) / △t = 0.003920");
        EXPECT_EQ(Text(dlg, IDC_EHR_VERDICT), "EHR1大于EHR2, 不符合!");
        EXPECT_EQ(VerdictColour(dlg, IDC_EHR_VERDICT), Colour::Red);

        // The colour stays while the user edits the inputs.
        TypeInto(dlg, IDC_EHR_SHAFT_POWER, "1");
        EXPECT_EQ(VerdictColour(dlg, IDC_EHR_VERDICT), Colour::Red);
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(log.texts.empty());
}

TEST(EhrDialog, RejectedOrInvalidInputChangesNothing) {
    for (const dialog_cases::EhrRefusal& c : dialog_cases::kEhrRefusals) {
        MessageLog log;
        CEhrDlg dlg;
        RunModal(dlg, [&] {
            TypeCompliantPump(dlg);
            Click(dlg, IDOK);
            // Kept from the valid check, so that the refused one can be shown to leave both lines
            // exactly as they were.
            const std::string actual = Text(dlg, IDC_EHR_ACTUAL_LINE);
            const std::string allowed = Text(dlg, IDC_EHR_ALLOWED_LINE);

            // With the efficiency still at 80, 500 would give EHR1 = 0.625, far above EHR2. A
            // check that went ahead in spite of the bad field would therefore show in the lines
            // and the colour.
            Fill(dlg, {{IDC_EHR_EFFICIENCY, c.efficiency},
                       {IDC_EHR_DELTA_T, c.deltaT},
                       {IDC_EHR_SHAFT_POWER, "500"}}); // 500 would turn the verdict red
            PressKey(dlg, IDC_EHR_SHAFT_POWER, Key::Enter);

            EXPECT_EQ(Text(dlg, IDC_EHR_ACTUAL_LINE), actual);
            EXPECT_EQ(Text(dlg, IDC_EHR_ALLOWED_LINE), allowed);
            EXPECT_EQ(Text(dlg, IDC_EHR_VERDICT), "EHR1小于或等于EHR2, 符合!");
            EXPECT_EQ(VerdictColour(dlg, IDC_EHR_VERDICT), Colour::DarkGreen);
            PressKey(dlg, IDC_EHR_SHAFT_POWER, Key::Escape);
        });
        // Stops before log.texts[0] is read from an empty list; a second message fails here as
        // well.
        ASSERT_EQ(log.texts.size(), 1u) << c.efficiency << " / " << c.deltaT;
        EXPECT_EQ(log.texts[0], c.message);
    }
}

TEST(EhrDialog, EscCloseAndTheCloseBoxEndTheDialog) {
    CEhrDlg esc;
    // Each way out gets its own dialog, and all three must return IDCANCEL, so a caller cannot
    // tell them apart.
    EXPECT_EQ(RunModal(esc, [&] { PressKey(esc, IDC_EHR_LENGTH, Key::Escape); }), IDCANCEL);
    CEhrDlg closeButton;
    EXPECT_EQ(RunModal(closeButton, [&] { PressKey(closeButton, IDCANCEL, Key::Space); }),
              IDCANCEL);
    CEhrDlg closeBox;
    EXPECT_EQ(RunModal(closeBox, [&] { win32_test::Close(closeBox.GetSafeHandle()); }), IDCANCEL);
}

} // namespace
