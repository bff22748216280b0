/*
 * Runs the application once for each argument vector and checks how it ends: with a message box
 * and exit status 2, or with a modal dialog and exit status 0. A row of the table states one
 * outcome, and the loop gives it a new app object and message log. AfxRunInstance blocks while a
 * dialog is open, so the checks on that dialog are queued before the call and close it themselves.
 */
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/check_app.h"
#include "gui_test.h"

namespace {

// A row sets either message or title; message alone decides which branch the loop takes.
struct ArgumentCase {
    std::vector<CString> arguments;
    const char* message; // nullptr: the dialog titled `title` opens
    int exitStatus;
    const char* title = nullptr;
};

TEST(CheckApp, AnswersEachArgumentVector) {
    const ArgumentCase cases[] = {
        {{"zembrook"}, "程序参数数目错误！", 2},
        {{}, "程序参数数目错误！", 2}, // a command line that could not be split
        {{"zembrook", "CopDlg", "EhrDlg"}, "程序参数数目错误！", 2},
        {{"zembrook", "ehrdlg"}, "程序参数错误！", 2},
        {{"zembrook", "EHRDLG"}, "程序参数错误！", 2},
        {{"zembrook", "EhrDlg "}, "程序参数错误！", 2},
        {{"zembrook", ""}, "程序参数错误！", 2},
        {{"zembrook", "WstEERDlg"}, nullptr, 0, "水系统输送能效比"},
        {{"zembrook", "CopDlg"}, nullptr, 0, "冷水机组制冷性能系数(COP)"},
        {{"zembrook", "PclDlg"}, nullptr, 0, "风机单位风量耗功率限值"},
        {{"zembrook", "EhrDlg"}, nullptr, 0, "水泵耗电输热比(EHR)"},
        {{"zembrook", "EerDlg"}, nullptr, 0, "单元式空调机能效比(EER)"},
        {{"zembrook", "IplvDlg"}, nullptr, 0, "多联机综合部分负荷性能系数 IPLV(C)"},
        {{"zembrook", "LibrDlg"}, nullptr, 0, "直燃型溴化锂吸收式机组性能系数"},
        {{"zembrook", "eerdlg"}, "程序参数错误！", 2},
    };
    for (const ArgumentCase& c : cases) {
        CCheckApp app;
        app.SetArguments(c.arguments);
        app.SetDisplayName("Zembrook");
        MessageLog log;
        QString openedTitle;
        if (!c.message) {
            // The zero-delay timer waits for an event loop, which here is the dialog's own, so the
            // lambda finds the dialog open. Closing it is what lets AfxRunInstance return.
            QTimer::singleShot(0, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                ASSERT_NE(modal, nullptr);
                openedTitle = modal->windowTitle();
                EXPECT_EQ(Widget(*AfxGetMainWnd()), modal) << "the dialog is the main window";
                modal->close();
            });
        }
        EXPECT_EQ(AfxRunInstance(app), c.exitStatus);
        if (c.message) {
            ASSERT_EQ(log.texts.size(), 1u);
            EXPECT_EQ(log.texts[0], c.message);
            EXPECT_EQ(log.captions[0], "Zembrook");
        } else {
            EXPECT_TRUE(log.texts.empty());
            EXPECT_EQ(openedTitle, QString::fromUtf8(c.title));
        }
        // Holds on both paths, so no row leaves a main window behind for the next.
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    }
}

} // namespace
