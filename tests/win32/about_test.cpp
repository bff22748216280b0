// The water-system dialog is the application window: its own task-bar entry, the program icon,
// and "关于 Zembrook(&A)..." in its real system menu, which opens the About box.
#include <gtest/gtest.h>

#include <functional>

#include "checks/cop_dlg.h"
#include "checks/ehr_dlg.h"
#include "checks/pcl_dlg.h"
#include "checks/wst_eer_dlg.h"
#include "dialog_test.h"
#include "res/resource.h"
#include "win32_inspect.h"

namespace {

using namespace win32_test;

// The & belongs to the menu text and marks A as the access key, so it has to be part of the
// comparison.
constexpr char kAboutEntry[] = "关于 Zembrook(&A)...";

// What was read from the About box while it was open. The tests look at it after the box has
// closed, when its window can no longer be asked.
struct AboutSeen {
    std::string title;
    std::vector<std::string> texts;
    bool showsIcon = false;
    bool overTheDialog = false;
};

// Opens the About box with `open` and closes it with `close`.
AboutSeen OpenAbout(CWstEERDlg& dlg, const std::function<void()>& open,
                    const std::function<void(WindowHandle)>& close) {
    AboutSeen seen;
    // The callback is set up before open() because the box is modal: open() returns only once the
    // box has closed, so reading and closing must happen from inside. That also keeps the captured
    // references valid while the callback runs. If no box appears, seen keeps its empty title and
    // the callers' title checks fail.
    OnNextWindow([&](WindowHandle about) {
        seen.title = Text(about);
        seen.texts = ControlTexts(about);
        seen.showsIcon = ShowsIcon(about);
        seen.overTheDialog = Owner(about) == dlg.GetSafeHandle();
        // Closing comes last, since the reads above need a live window.
        close(about);
    });
    open();
    return seen;
}

TEST(AboutBox, OpensFromTheWaterSystemDialogsSystemMenu) {
    CWstEERDlg dlg;
    RunModal(dlg, [&] {
        const WindowHandle window = dlg.GetSafeHandle();
        const std::vector<std::string> entries = SystemMenuEntries(window);
        // Guards the index below: with fewer than two entries the unsigned size() - 2 would wrap
        // around.
        ASSERT_GE(entries.size(), 2u);
        EXPECT_EQ(entries[entries.size() - 2], "-");
        EXPECT_EQ(entries.back(), kAboutEntry);

        // Gives the dialog contents to lose, so that the checks after the box has closed can show
        // that it stayed open and kept its input.
        Fill(dlg, {{IDC_WST_HEAD, "30"}, {IDC_WST_DELTA_T, "5"}});
        const AboutSeen seen = OpenAbout(
            dlg, [&] { ChooseLastSystemMenuEntry(window); },
            [](WindowHandle about) { PressKey(about, Key::Escape); });
        EXPECT_EQ(seen.title, "关于 Zembrook");
        EXPECT_EQ(seen.texts, (std::vector<std::string>{"Zembrook 1.0 版",
                                                        "按 GB 50189-2005 校核节能设计", "确定"}));
        EXPECT_TRUE(seen.showsIcon);
        EXPECT_TRUE(seen.overTheDialog) << "modal over the water-system dialog";

        EXPECT_TRUE(IsShown(window));
        EXPECT_EQ(Text(dlg, IDC_WST_HEAD), "30");
        EXPECT_EQ(Text(dlg, IDC_WST_DELTA_T), "5");
        Click(dlg, IDCANCEL);
    });
}

TEST(AboutBox, ClosesWithOkEnterEscAndItsCloseBox) {
    // The first three ways act on whichever control has the focus, so they depend on the focus
    // check made before close(about) below.
    const std::function<void(WindowHandle)> ways[] = {
        [](WindowHandle about) { win32_test::Click(FocusedControl(about)); },
        [](WindowHandle about) { PressKey(FocusedControl(about), Key::Enter); },
        [](WindowHandle about) { PressKey(FocusedControl(about), Key::Escape); },
        [](WindowHandle about) { Close(about); },
    };
    for (const auto& close : ways) {
        CWstEERDlg dlg;
        RunModal(dlg, [&] {
            // Starts false, so the test also fails when the box never opens and the callback does
            // not run.
            bool closed = false;
            OpenAbout(
                dlg, [&] { SystemCommand(dlg.GetSafeHandle(), IDM_ABOUTBOX); },
                [&](WindowHandle about) {
                    EXPECT_EQ(ControlId(FocusedControl(about)), IDOK) << "确定 has the focus";
                    close(about);
                    closed = !IsShown(about);
                });
            EXPECT_TRUE(closed);
            Click(dlg, IDCANCEL);
        });
    }
}

TEST(AboutBox, OnlyItsOwnEntryOpensItAndTheSystemsEntriesKeepTheirWork) {
    CWstEERDlg dlg;
    RunModal(dlg, [&] {
        const WindowHandle window = dlg.GetSafeHandle();
        // The low four bits of a system command are the system's own.
        const AboutSeen seen = OpenAbout(
            dlg, [&] { SystemCommand(window, IDM_ABOUTBOX | 0x3); },
            [](WindowHandle about) { Close(about); });
        // The box opened although extra low bits were set, so the dialog must leave those bits out
        // when it compares the command.
        EXPECT_EQ(seen.title, "关于 Zembrook");
        // A command other than the About one must still reach the default handling, or the system
        // menu could no longer minimize the window.
        SystemCommand(window, 0xF020); // SC_MINIMIZE
        EXPECT_TRUE(IsMinimized(window));
        Restore(window);
        EXPECT_FALSE(IsMinimized(window));
        Click(dlg, IDCANCEL);
    });
}

// States what a dialog other than the application window must lack. Everything is read while the
// dialog is open, so closing it comes last. Both values of HasIcon's flag are tried, and an icon
// under either one fails the test.
template <class TDialog> void ExpectAPlainDialog() {
    TDialog dlg;
    RunModal(dlg, [&] {
        const WindowHandle window = dlg.GetSafeHandle();
        for (const std::string& entry : SystemMenuEntries(window))
            EXPECT_NE(entry, kAboutEntry);
        EXPECT_FALSE(HasIcon(window, true) || HasIcon(window, false)) << "no icon of its own";
        EXPECT_FALSE(FrameOf(window).appWindow);
        Close(window);
    });
}

TEST(AboutBox, OnlyTheWaterSystemDialogHasTheEntryTheIconAndATaskBarEntry) {
    ExpectAPlainDialog<CCopDlg>();
    ExpectAPlainDialog<CEhrDlg>();
    ExpectAPlainDialog<CPclDlg>();

    // The counterpart with the opposite results. The menu entry is left out here because the first
    // test already checks it on this dialog.
    CWstEERDlg dlg;
    RunModal(dlg, [&] {
        const WindowHandle window = dlg.GetSafeHandle();
        EXPECT_TRUE(HasIcon(window, true));
        EXPECT_TRUE(HasIcon(window, false));
        EXPECT_TRUE(FrameOf(window).appWindow);
        Close(window);
    });
}

} // namespace
