// The real message box: what AfxMessageBox shows when no test records it.
#include <gtest/gtest.h>

#include <algorithm>

#include "checks/ehr_dlg.h"
#include "dialog_test.h"
#include "platform/app.h"
#include "platform/message_box.h"
#include "platform/toolkit.h"
#include "win32_inspect.h"

namespace {

using namespace win32_test;

TEST(MessageBox, IsOwnedByTheActiveDialogCaptionedWithTheProgramsNameAndWaitsForOk) {
    // The caption comes from this object's display name, so the name has to be set before the box
    // is shown.
    CWinApp app;
    app.SetDisplayName(platform::toolkit::ExecutableName());
    EXPECT_EQ(app.GetDisplayName(), "win32_gui_tests") << "the file name without .exe";
    CEhrDlg dlg;
    RunModal(dlg, [&] {
        std::string caption;
        std::vector<std::string> texts;
        bool ownedByTheDialog = false;
        bool closedByEnter = false;
        // Registered first because AfxMessageBox returns only once the box is closed; the handler
        // both inspects the box and dismisses it. What it reads goes into locals that outlive the
        // box and are compared afterwards.
        OnNextWindow([&](WindowHandle box) {
            caption = Text(box);
            texts = ControlTexts(box);
            ownedByTheDialog = Owner(box) == dlg.GetSafeHandle();
            EXPECT_TRUE(ShowsIcon(box)) << "the exclamation icon";
            PressKey(FocusedControl(box), Key::Enter);
            // Sampled right after the key press, so it shows that Enter itself closed the box.
            closedByEnter = !IsShown(box);
        });
        EXPECT_EQ(AfxMessageBox("非法输入，请检查电机和传动效率值(0~100)"), IDOK);
        EXPECT_EQ(caption, "win32_gui_tests");
        // Searched for rather than indexed, so the order of the box's controls does not matter.
        EXPECT_NE(std::find(texts.begin(), texts.end(), "非法输入，请检查电机和传动效率值(0~100)"),
                  texts.end());
        EXPECT_EQ(texts.size(), 2u) << "the text and one button (OK)";
        EXPECT_TRUE(ownedByTheDialog);
        EXPECT_TRUE(closedByEnter);
        Click(dlg, IDCANCEL);
    });
}

} // namespace
