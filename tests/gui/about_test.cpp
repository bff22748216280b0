/*
 * Drives the dialogs' context menu and the About box it opens through real Qt widgets. RunModal
 * runs a test's body while the dialog is up, so each body ends by closing its dialog. What to do
 * with a menu or box is registered with OnNextPopup or OnNextModal before the action that opens
 * it, because that action returns only once the popup is closed. OpenAbout chains the two and
 * returns what it saw; other tests send the system command directly or look at dialogs that have
 * no About entry.
 */
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "checks/cop_dlg.h"
#include "checks/ehr_dlg.h"
#include "checks/pcl_dlg.h"
#include "checks/wst_eer_dlg.h"
#include "dialog_cases.h"
#include "gui_test.h"
#include "platform/dialog_events.h"
#include "res/resource.h"

namespace {

constexpr char kAboutEntry[] = "关于 Zembrook(&A)...";

struct AboutSeen {
    QString title;
    QStringList texts;
    bool hasIcon = false;
    bool overTheDialog = false;
};

// Opens the About box from the context menu and closes it with `close`.
AboutSeen OpenAbout(CWstEERDlg& dlg, const std::function<void(QWidget*)>& close) {
    AboutSeen seen;
    OnNextPopup([&](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        ASSERT_NE(menu, nullptr);
        // Registered while the menu is still open, since the key press below opens the box and the
        // box must find its handler waiting.
        OnNextModal([&](QWidget* about) {
            seen.title = about->windowTitle();
            for (const QLabel* label : about->findChildren<QLabel*>()) {
                // A label with a picture counts as the icon; the others give their text, and the
                // button captions join the same list.
                if (label->pixmap().isNull())
                    seen.texts << label->text();
                else
                    seen.hasIcon = true;
            }
            for (const QPushButton* button : about->findChildren<QPushButton*>())
                seen.texts << button->text();
            // Read before `close` runs, as the box may not outlive it.
            seen.overTheDialog = about->parentWidget() == Widget(dlg);
            close(about);
        });
        QTest::keyClick(menu, Qt::Key_A); // the entry's mnemonic
    });
    EXPECT_TRUE(RightClickBackground(Widget(dlg)));
    // The handlers fill `seen` by reference while the right click is being handled, so it is
    // complete here; if no menu came up, it keeps its empty defaults.
    return seen;
}

TEST(AboutBox, OpensFromTheWaterSystemDialogsContextMenu) {
    CWstEERDlg dlg;
    RunModal(dlg, [&] {
        TypeInto(dlg, IDC_WST_HEAD, "30");
        TypeInto(dlg, IDC_WST_DELTA_T, "5");

        // The copy entry (greyed until a check), then the About entry last.
        EXPECT_EQ(ContextMenuEntries(dlg), (std::vector<MenuEntry>{{Utf8(dialog_cases::kCopyEntry), false},
                                                                   {QStringLiteral("----"), true},
                                                                   {Utf8(kAboutEntry), true}}));

        const AboutSeen seen = OpenAbout(dlg, [](QWidget* about) { QTest::keyClick(about, Qt::Key_Escape); });
        EXPECT_EQ(seen.title, Utf8("关于 Zembrook"));
        EXPECT_TRUE(seen.texts.contains(Utf8("Zembrook 1.0 版")));
        EXPECT_TRUE(seen.texts.contains(Utf8("确定")));
        EXPECT_TRUE(seen.hasIcon);
        EXPECT_TRUE(seen.overTheDialog) << "modal over the water-system dialog";

        // Esc must end the About box alone: the dialog behind it stays up with its typed values
        // intact.
        EXPECT_TRUE(Widget(dlg)->isVisible());
        EXPECT_EQ(Text(dlg, IDC_WST_HEAD), QStringLiteral("30"));
        EXPECT_EQ(Text(dlg, IDC_WST_DELTA_T), QStringLiteral("5"));
        Click(dlg, IDCANCEL);
    });
}

TEST(AboutBox, ClosesWithOkEscAndItsCloseBox) {
    // The OK button is found by its object name "1", the value of IDOK, so the test does not
    // depend on its caption.
    const std::function<void(QWidget*)> ways[] = {
        [](QWidget* about) { QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton); },
        [](QWidget* about) { QTest::keyClick(about, Qt::Key_Return); },
        [](QWidget* about) { QTest::keyClick(about, Qt::Key_Escape); },
        [](QWidget* about) { about->close(); },
    };
    for (const auto& close : ways) {
        // A new dialog for each way, so that nothing left by one closing can help the next.
        CWstEERDlg dlg;
        RunModal(dlg, [&] {
            OpenAbout(dlg, close);
            EXPECT_EQ(QApplication::activeModalWidget(), Widget(dlg)) << "the About box closed";
            Click(dlg, IDCANCEL);
        });
    }
}

TEST(AboutBox, TheMenuKeyOffersTheEntryToo) {
    CWstEERDlg dlg;
    RunModal(dlg, [&] {
        QStringList entries;
        OnNextPopup([&](QWidget* popup) {
            // These are the raw action texts, where the separator's is empty; ContextMenuEntries
            // shows the same separator as "----".
            for (const QAction* action : popup->actions())
                entries << action->text();
            popup->close();
        });
        QWidget* button = Control(dlg, IDOK);
        // Sent to the OK button rather than to the background: with the Keyboard reason the menu
        // must come up even when a control has the focus.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(button, &event);
        EXPECT_EQ(entries, (QStringList{Utf8(dialog_cases::kCopyEntry), QString(), Utf8(kAboutEntry)}));
        Click(dlg, IDCANCEL);
    });
}

// What a backend with a real system menu delivers: every system command, the low four bits of
// its ID the system's own.
TEST(AboutBox, OnlyTheDialogsOwnSystemCommandsReachIt) {
    using platform::DialogEvents;
    CWstEERDlg dlg;
    RunModal(dlg, [&] {
        QString opened;
        OnNextModal([&](QWidget* about) {
            opened = about->windowTitle();
            about->close();
        });
        // With 0x3 in the low four bits the ID no longer equals IDM_ABOUTBOX, so the dialog must
        // mask those bits before comparing.
        EXPECT_TRUE(DialogEvents::SysCommand(dlg, IDM_ABOUTBOX | 0x3));
        EXPECT_EQ(opened, Utf8("关于 Zembrook"));
        EXPECT_FALSE(DialogEvents::SysCommand(dlg, 0xF020)) << "minimize keeps its default";
        // The refused command opened nothing: the dialog is still the topmost modal window.
        EXPECT_EQ(QApplication::activeModalWidget(), Widget(dlg));
        Click(dlg, IDCANCEL);
    });
    CEhrDlg ehr;
    RunModal(ehr, [&] {
        EXPECT_FALSE(DialogEvents::SysCommand(ehr, IDM_ABOUTBOX)) << "no entry of its own";
        Widget(ehr)->close();
    });
}

template <class TDialog> void ExpectNoAboutEntryAndNoIcon() {
    TDialog dlg;
    RunModal(dlg, [&] {
        QWidget* window = Widget(dlg);
        // The whole list is compared, so a leftover separator would fail as well as an About
        // entry.
        EXPECT_EQ(ContextMenuEntries(dlg), (std::vector<MenuEntry>{{Utf8(dialog_cases::kCopyEntry), false}}))
            << "the copy entry alone";
        EXPECT_TRUE(window->windowIcon().isNull()) << "no icon of its own";
        window->close();
    });
}

TEST(AboutBox, OnlyTheWaterSystemDialogHasTheEntryAndTheIcon) {
    ExpectNoAboutEntryAndNoIcon<CCopDlg>();
    ExpectNoAboutEntryAndNoIcon<CEhrDlg>();
    ExpectNoAboutEntryAndNoIcon<CPclDlg>();

    CWstEERDlg dlg;
    RunModal(dlg, [&] {
        const QIcon icon = Widget(dlg)->windowIcon();
        EXPECT_FALSE(icon.isNull());
        // Both sizes must be in the icon itself; a single image scaled by Qt would not list the
        // other.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
        EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
        Widget(dlg)->close();
    });
}

} // namespace
