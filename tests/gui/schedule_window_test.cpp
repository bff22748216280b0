// The 设备表校核 window on Qt, offscreen: a project's workbook opened by argument and a CSV file
// by a drop, its lists held against zembrook-check's tables for the same files; sorting and the
// filter; a unit in its dialog; values for a whole sheet; saving and the 计算书 through the
// seams for the file dialogs and the browser; cancelling, a bad file, a changed file.
#include <QAccessible>
#include <QAccessibleTableCellInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "frame/number.h"
#include "gui_test.h"
#include "platform/frame_window.h"
#include "res/resource.h"
#include "schedule/check/checks.h"
#include "schedule/schedule.h"
#include "schedule/settings/settings.h"
#include "schedule/text/escape.h"
#include "schedule_fixture.h"
#include "schedule_window/calculation_dlg.h"
#include "schedule_window/column_choice_dlg.h"
#include "schedule_window/project_dlg.h"
#include "window_cases.h"
#include "window_driver.h"

namespace {

using namespace schedule_fixture;

// The third verdict colour, beside the red and dark green that the dialogs use.
const QColor kInvalidColour(0x9C, 0x57, 0x00);

// A folder with the project's workbook written into it. The folder must stay the first member,
// because the path is made from it, and the constructor body writes the file once both exist.
struct Project {
    Folder folder;
    std::string path = folder.Path("项目设备表.xlsx");
    Project() { WriteWorkbook(path, ProjectWorkbook()); }
};

// Finds a row by its first column, in the order shown at this moment, so an index must be looked
// up again after sorting or filtering. A missing name is recorded as a failure and row 0 is
// returned, which lets the test carry on.
int RowNamed(QTableView* list, const std::string& name) {
    const Grid rows = Rows(list);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i][0] == name) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no row " << name;
    return 0;
}

// Columns are found by their title because the unit list's columns depend on the check made on the
// sheet.
std::size_t ColumnNamed(QTableView* list, const std::string& title) {
    const std::vector<std::string> headers = Headers(list);
    const auto found = std::find(headers.begin(), headers.end(), title);
    EXPECT_NE(found, headers.end()) << "no column " << title;
    return static_cast<std::size_t>(found - headers.begin());
}

TEST(ScheduleWindow, OpensTheFileItIsGivenWithEverySheetAndUnitAsZembrookCheckTablesThem) {
    Project project;
    MessageLog messages;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        // Reading and checking go on in a run apart from the window, so the lists are worth
        // reading only once it is idle.
        WaitUntilIdle(window);
        EXPECT_EQ(WindowWidget(window)->windowTitle(), Utf8("项目设备表.xlsx - 设备表校核"));
        QTableView* sheets = ListView(window, 0);
        EXPECT_EQ(Headers(sheets), (std::vector<std::string>{"工作表", "校核", "设备数", "符合", "不符合", "输入无效"}));
        const Grid shown = Rows(sheets);
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(Column(shown, 0), (std::vector<std::string>{"封面", "风机", "冷水机组", "空调水泵"}));
        // A sheet that is not recognised is still listed, with the reason in place of a check, so
        // nobody takes it for checked.
        EXPECT_EQ(shown[0][1], "未识别，未校核（前 20 行里没有表头）");
        EXPECT_EQ(shown[3][1], "缺少统一取值：供回水温差(℃)、最大输送能效比");
        // A sheet still waiting for values has blank counts and not zeros, since a zero would
        // claim that its units had been checked.
        EXPECT_EQ(Tail(shown[3], 2), (std::vector<std::string>{"", "", "", ""}));

        // Adds up the two sheets that were checked. The cover and the pump sheet have no counts
        // and add nothing to the status line.
        Counts total;
        for (const auto& [sheet, keyword] : {std::pair{"风机", "fan"}, std::pair{"冷水机组", "cop"}}) {
            SCOPED_TRACE(sheet);
            // The reference comes from checking the same file again outside the window, so no
            // expected figures have to be kept by hand here.
            const Table table = CheckedTable(project.path, sheet);
            const Counts counts = CountsOf(table);
            const int row = RowNamed(sheets, sheet);
            EXPECT_EQ(shown[static_cast<std::size_t>(row)][1], batch::FindCheck(keyword)->title);
            EXPECT_EQ(Tail(shown[static_cast<std::size_t>(row)], 2), CountsRow(counts));
            // Choosing a sheet in the first list fills the second with its units.
            ClickRow(sheets, row);
            QTableView* units = ListView(window, 1);
            EXPECT_EQ(Headers(units).front(), "设备");
            EXPECT_EQ(Headers(units).back(), "结论");
            // The expected rows are built for the headers the list shows, so what is compared is
            // the content under each title.
            EXPECT_EQ(Rows(units), ExpectedUnits(table, keyword, Headers(units)));
            total.units += counts.units, total.comply += counts.comply, total.fail += counts.fail,
                total.invalid += counts.invalid;
        }
        // The sheet count includes the sheets that were not checked, while the unit counts come
        // from the checked ones alone.
        EXPECT_EQ(StatusText(window), "项目设备表.xlsx　4 张工作表　" + std::to_string(total.units) + " 台设备　符合 " +
                                          std::to_string(total.comply) + "　不符合 " + std::to_string(total.fail) +
                                          "　输入无效 " + std::to_string(total.invalid) + "　依据 GB 50189-2005");
    });
    EXPECT_TRUE(messages.texts.empty());
}

TEST(ScheduleWindow, VerdictsShowInTheDialogsColoursAnInvalidUnitsReasonInAThird) {
    Project project;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        ClickRow(ListView(window, 0), RowNamed(ListView(window, 0), "风机"));
        QTableView* units = ListView(window, 1);
        const Table table = CheckedTable(project.path, "风机");
        const int verdict = static_cast<int>(ColumnNamed(units, "结论"));
        // Row n of the list is row n of the reference table here, because nothing has been sorted
        // or filtered yet.
        for (int row = 0; row < static_cast<int>(table.rows.size()); ++row) {
            const std::string said = table.Field(static_cast<std::size_t>(row), "verdict");
            // The failing text contains the complying one, so 不符合 has to be looked for; a search
            // for 符合 would also match every failure and paint it green.
            const QColor expected = said == "输入无效"                            ? kInvalidColour
                                    : said.find("不符合") != std::string::npos ? kRed
                                                                               : kDarkGreen;
            EXPECT_EQ(CellColour(units, row, verdict), expected) << said;
            // The colour belongs to the verdict cell alone; the unit's name stays black.
            EXPECT_EQ(CellColour(units, row, 0), kBlack);
        }
    });
}

TEST(ScheduleWindow, AFileDroppedOnTheEmptyWindowOpens) {
    Folder folder;
    const std::string csv = folder.Path("风机表.csv");
    WriteFile(csv, FanScheduleCsv());
    // No file is given, so the window starts empty and shows its hint.
    RunWindow(std::nullopt, [&](CScheduleWnd& window) {
        EXPECT_EQ(WindowWidget(window)->windowTitle(), Utf8("设备表校核"));
        const auto hint = WindowWidget(window)->findChildren<QLabel*>();
        // The hint is looked for among the visible labels, because a label that exists but is
        // hidden would tell the user nothing.
        EXPECT_TRUE(std::any_of(hint.begin(), hint.end(), [](const QLabel* label) {
            return label->isVisible() && label->text() == Utf8("打开或拖入设备表：.xlsx 或 .csv");
        }));
        // With no schedule open there is nothing to save. The same entry must be enabled once the
        // dropped file has been checked.
        EXPECT_FALSE(MenuEntryEnabled(window, "保存校核结果(&S)..."));
        DropFiles(window, {csv});
        WaitUntilIdle(window);
        EXPECT_EQ(WindowWidget(window)->windowTitle(), Utf8("风机表.csv - 设备表校核"));
        // A CSV file has no sheets to choose from, so the sheet name is left empty.
        const Table table = CheckedTable(csv, "");
        const Grid sheets = Rows(ListView(window, 0));
        ASSERT_EQ(sheets.size(), 1u);
        // The file's own name stands in the sheet list as its one sheet.
        EXPECT_EQ(sheets[0][0], "风机表.csv");
        EXPECT_EQ(Tail(sheets[0], 2), CountsRow(CountsOf(table)));
        QTableView* units = ListView(window, 1);
        EXPECT_EQ(Rows(units), ExpectedUnits(table, "fan", Headers(units)));
        EXPECT_TRUE(MenuEntryEnabled(window, "保存校核结果(&S)..."));
    });
}

TEST(ScheduleWindow, AHeaderClickSortsTheWorstMarginFirstAndTheFilterKeepsTheFailingUnits) {
    Project project;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        ClickRow(ListView(window, 0), RowNamed(ListView(window, 0), "风机"));
        QTableView* units = ListView(window, 1);
        const Table table = CheckedTable(project.path, "风机");
        // The units by their margin, as zembrook-check states it; one without any is the worst.
        std::vector<std::pair<double, std::string>> margins;
        // A unit without a margin gets -1e300, below any real margin, so in ascending order it
        // comes first, ahead of the worst unit that could be calculated.
        for (std::size_t row = 0; row < table.rows.size(); ++row)
            margins.emplace_back(ReadWholeNumber(table.Field(row, "margin")).value_or(-1e300), table.Field(row, "编号"));
        // Comparing pairs looks at the margin first and at the name where margins are equal.
        std::stable_sort(margins.begin(), margins.end());
        std::vector<std::string> ascending;
        for (const auto& [margin, name] : margins)
            ascending.push_back(name);

        const std::size_t margin = ColumnNamed(units, "余量");
        // The first click on a header sorts upwards and the next one on the same header turns the
        // order round, so the second expectation is the first one read backwards.
        ClickHeader(units, static_cast<int>(margin));
        EXPECT_EQ(Column(Rows(units), 0), ascending);
        ClickHeader(units, static_cast<int>(margin));
        EXPECT_EQ(Column(Rows(units), 0), std::vector<std::string>(ascending.rbegin(), ascending.rend()));
        ClickHeader(units, 0);
        // A click on another header starts upwards again, whichever way the last column was
        // sorted.
        EXPECT_EQ(Column(Rows(units), 0), (std::vector<std::string>{"AHU-1", "AHU-2", "EF-1", "EF-2", "PAU-1"}));

        // 只显示不符合和无效: the sorted order stays, the compliant units go.
        std::vector<std::string> failing;
        for (std::size_t row = 0; row < table.rows.size(); ++row) {
            // An invalid unit passes the filter along with the failing ones, since both still need
            // work.
            if (table.Field(row, "verdict").find("不符合") != std::string::npos ||
                table.Field(row, "verdict") == "输入无效")
                failing.push_back(table.Field(row, "编号"));
        }
        // Plain text order is enough for the expectation: the numbers in these names have one
        // digit, so it agrees with the list's order by value.
        std::sort(failing.begin(), failing.end());
        // Asserted because the entry is a switch: triggered when already on, it would turn the
        // filter off and the rest would test the opposite.
        ASSERT_FALSE(MenuEntryChecked(window, "只显示不符合和无效(&N)"));
        // The entry is found by its text in whichever menu holds it, so moving it to another menu
        // does not break the test.
        for (QAction* menu : qobject_cast<QMainWindow*>(WindowWidget(window))->menuBar()->actions()) {
            for (QAction* entry : menu->menu()->actions()) {
                if (entry->text() == Utf8("只显示不符合和无效(&N)")) entry->trigger();
            }
        }
        EXPECT_TRUE(MenuEntryChecked(window, "只显示不符合和无效(&N)"));
        // The names are still in the order of the last header click: filtering removes rows and
        // does not sort again.
        EXPECT_EQ(Column(Rows(units), 0), failing);
        // Another sheet keeps the filter.
        ClickRow(ListView(window, 0), RowNamed(ListView(window, 0), "冷水机组"));
        // Needed before the loop, which would pass without checking anything if the list were
        // empty.
        EXPECT_FALSE(Rows(units).empty());
        // The last column is the verdict. For an invalid unit the reason follows the word, so only
        // the start of the text is compared.
        for (const auto& row : Rows(units))
            EXPECT_TRUE(row.back().find("不符合") != std::string::npos || row.back().rfind("输入无效", 0) == 0)
                << row.back();
    });
}

TEST(ScheduleWindow, EnterOpensAUnitInItsOwnDialogFilledInAndCheckedAndTheListStays) {
    Project project;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        ClickRow(ListView(window, 0), RowNamed(ListView(window, 0), "风机"));
        QTableView* units = ListView(window, 1);
        // Taken before the dialog opens, to show afterwards that looking at a unit changes nothing
        // in the list.
        const Grid before = Rows(units);
        const int row = RowNamed(units, "AHU-2");
        // The dialog must give the same verdict text as the last column of the unit's row.
        const std::string verdict = before[static_cast<std::size_t>(row)].back();
        ClickRow(units, row);
        // Shows that the lambda ran. Without it the test would pass even if Enter opened nothing,
        // since the expectations in the lambda would never be reached.
        bool opened = false;
        OnNextModal([&](QWidget* dialog) {
            opened = true;
            EXPECT_EQ(dialog->windowTitle(), Utf8("风机单位风量耗功率限值"));
            // The fields hold what the schedule says for AHU-2, and the verdict is there without
            // any click on the check button.
            EXPECT_EQ(dialog->findChild<QLineEdit*>(QString::number(IDC_PCL_PRESSURE))->text(), Utf8("1350"));
            EXPECT_EQ(dialog->findChild<QLineEdit*>(QString::number(IDC_PCL_EFFICIENCY))->text(), Utf8("68"));
            EXPECT_TRUE(dialog->findChild<QCheckBox*>(QString::number(IDC_PCL_PREHEAT_COIL))->isChecked());
            EXPECT_FALSE(dialog->findChild<QCheckBox*>(QString::number(IDC_PCL_WET_FILM))->isChecked());
            // The preheat allowance is shown by its ticked box; the limit label keeps the picked
            // 0.42 without it.
            EXPECT_EQ(dialog->findChild<QLabel*>(QString::number(IDC_PCL_LIMIT_LABEL))->text(),
                      Utf8("单位风量耗功率限值[W/(m^3/h)]: 0.42"));
            QLabel* said = dialog->findChild<QLabel*>(QString::number(IDC_PCL_VERDICT));
            EXPECT_EQ(said->text().toStdString(), verdict);
            EXPECT_EQ(VerdictColour(said), kRed);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // Press returns after the dialog has been answered and closed, so the flag can be read
        // right after it.
        Press(units, QKeySequence(Qt::Key_Return));
        EXPECT_TRUE(opened);
        EXPECT_EQ(Rows(units), before);

        // A chiller: the type as its drop-down lists it.
        ClickRow(ListView(window, 0), RowNamed(ListView(window, 0), "冷水机组"));
        // The same list widget now shows the chillers, so the pointer taken earlier is still good,
        // but the row has to be looked up again.
        ClickRow(units, RowNamed(units, "CH-2"));
        OnNextModal([&](QWidget* dialog) {
            EXPECT_EQ(dialog->findChild<QComboBox*>(QString::number(IDC_COP_TYPE))->currentText(), Utf8("水冷-螺杆式"));
            EXPECT_EQ(dialog->findChild<QLineEdit*>(QString::number(IDC_COP_CAPACITY))->text(), Utf8("703"));
            EXPECT_EQ(dialog->findChild<QLabel*>(QString::number(IDC_COP_VERDICT))->text().toStdString(),
                      Rows(units)[1].back());
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        Press(units, QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)); // the keypad's Enter too
    });
}

TEST(ScheduleWindow, ValuesForAWholeSheetCheckItAsZembrookCheckDoesWithSet) {
    Project project;
    MessageLog messages;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        QTableView* sheets = ListView(window, 0);
        const int pumps = RowNamed(sheets, "空调水泵");
        ClickRow(sheets, pumps);
        // The entry is enabled because this sheet lacks values that can be given once for all its
        // units.
        EXPECT_TRUE(MenuEntryEnabled(window, "补充统一取值(&U)..."));
        // An empty ΔT is refused with the check's own words, the dialog staying open.
        OnNextModal([&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), Utf8("补充统一取值"));
            // The dialog is confirmed while still empty. The message is logged before the click
            // returns, so it can be checked on the next line.
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
            EXPECT_EQ(messages.texts, (std::vector<std::string>{"供回水温差(℃)：请输入数值"}));
            EXPECT_TRUE(dialog->isVisible());
            auto* deltaT = dialog->findChild<QLineEdit*>(QStringLiteral("1111"));
            ASSERT_NE(deltaT, nullptr);
            // The dialog's own focus: the window system may not have made the dialog active yet.
            EXPECT_EQ(dialog->focusWidget(), deltaT);
            // The same dialog is now filled in: the refusal must leave it usable and not make the
            // user start over.
            QTest::keyClicks(deltaT, QStringLiteral("5"));
            auto* cell = dialog->findChild<QComboBox*>(QStringLiteral("1114"));
            ASSERT_NE(cell, nullptr);
            // No table cell is proposed, so the limit is one the user has chosen and not a default
            // that slipped in.
            EXPECT_EQ(cell->currentText(), QString());
            EXPECT_GT(cell->findText(Utf8("空调冷水管道")), -1);
            cell->lineEdit()->insert(Utf8("空调冷水管道")); // typed through an input method
            QTest::keyClick(cell->lineEdit(), Qt::Key_Return);
        });
        // Enter on a sheet that lacks values opens the dialog for them, which the lambda above is
        // waiting to answer.
        Press(sheets, QKeySequence(Qt::Key_Return));
        WaitUntilIdle(window);
        // The same two values as typed in the dialog, under the names the check uses for its
        // inputs.
        const std::vector<batch::Given> given = {{"delta_t", "5"}, {"cell", "空调冷水管道"}};
        const Table table = CheckedTable(project.path, "空调水泵", given);
        const Grid shown = Rows(sheets);
        // The sheet's row now states the values it was checked with, so they can be told from
        // figures read from the file.
        EXPECT_EQ(shown[static_cast<std::size_t>(pumps)][1], "水系统输送能效比（供回水温差(℃) 5，单元格 空调冷水管道）");
        EXPECT_EQ(Tail(shown[static_cast<std::size_t>(pumps)], 2), CountsRow(CountsOf(table)));
        QTableView* units = ListView(window, 1);
        EXPECT_EQ(Rows(units), ExpectedUnits(table, "water", Headers(units)));

        // Saved, the workbook has them as zembrook-check --set writes them.
        FileDialogs files;
        const std::string saved = project.folder.Path("结果.xlsx");
        const std::string reference = project.folder.Path("参照.xlsx");
        // The next file dialog is answered with this path and no real dialog appears, so the
        // answer has to be set before the shortcut is pressed.
        files.answers = {saved};
        Press(units, QKeySequence(Qt::CTRL | Qt::Key_S));
        WaitUntilIdle(window);
        WriteCheckedWorkbook(project.path, reference, "空调水泵", given);
        // The texts of the sheets are compared and not the bytes of the two files.
        for (const char* sheet : {"风机", "冷水机组", "空调水泵", "汇总"})
            EXPECT_EQ(SheetTexts(saved, sheet), SheetTexts(reference, sheet)) << sheet;
    });
    // Exactly the refusal of the empty ΔT; the later steps add no message.
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST(ScheduleWindow, SavesWhatZembrookCheckWritesAndNeverOverTheSchedule) {
    Project project;
    MessageLog messages;
    FileDialogs files;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        QTableView* units = ListView(window, 1);
        const std::string saved = project.folder.Path("校核结果.xlsx");
        files.answers = {saved};
        Press(units, QKeySequence(Qt::CTRL | Qt::Key_S));
        WaitUntilIdle(window);
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_TRUE(files.requests[0].save);
        EXPECT_EQ(files.requests[0].patterns, (std::vector<CString>{"*.xlsx"}));
        // The name proposed is the schedule's own with -校核 added, in the same folder, so accepting
        // it does not hit the schedule.
        EXPECT_EQ(files.requests[0].proposed, project.folder.Path("项目设备表-校核.xlsx"));
        const std::string reference = project.folder.Path("参照.xlsx");
        // No sheet and no values given: the reference is the plain check of the whole workbook.
        WriteCheckedWorkbook(project.path, reference, "", {});
        for (const char* sheet : {"风机", "冷水机组", "汇总"})
            EXPECT_EQ(SheetTexts(saved, sheet), SheetTexts(reference, sheet)) << sheet;
        EXPECT_NE(StatusText(window).find("已写入 校核结果.xlsx"), std::string::npos);
        EXPECT_TRUE(messages.texts.empty());

        // Over the schedule itself: refused, the schedule as it was.
        const std::string before = ReadFile(project.path);
        files.answers = {project.path};
        Press(units, QKeySequence(Qt::CTRL | Qt::Key_S));
        WaitUntilIdle(window);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_NE(messages.texts[0].find("就是设备表"), std::string::npos) << messages.texts[0];
        EXPECT_EQ(ReadFile(project.path), before);

        // A name that is not a workbook's: refused, nothing written.
        files.answers = {project.folder.Path("结果.xls")};
        Press(units, QKeySequence(Qt::CTRL | Qt::Key_S));
        WaitUntilIdle(window);
        ASSERT_EQ(messages.texts.size(), 2u);
        EXPECT_NE(messages.texts[1].find(".xlsx"), std::string::npos) << messages.texts[1];
        // ReadFile gives an empty text for a file that is not there, so this also shows that no
        // empty or half-written file was left.
        EXPECT_TRUE(ReadFile(project.folder.Path("结果.xls")).empty());
        // Takes the last message away again, leaving one. The failure that follows must bring the
        // count back to two.
        messages.texts.pop_back();

        // Into a folder that does not exist: the reason, and nothing lost.
        files.answers = {project.folder.Path("没有的文件夹/结果.xlsx")};
        Press(units, QKeySequence(Qt::CTRL | Qt::Key_S));
        WaitUntilIdle(window);
        EXPECT_EQ(messages.texts.size(), 2u);
        // All four sheets are still listed after a save that failed.
        EXPECT_EQ(Rows(ListView(window, 0)).size(), 4u);
    });
}

TEST(ScheduleWindow, TheReportAsksTheProjectsNameThenOpensInTheBrowser) {
    Project project;
    MessageLog messages;
    FileDialogs files;
    OpenedDocuments opened;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        const std::string report = project.folder.Path("计算书.html");
        // Answers the file dialog, while the lambda below answers the question for the project's
        // name. Both have to be ready before Ctrl+P.
        files.answers = {report};
        OnNextModal([&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), Utf8("生成计算书"));
            auto* name = dialog->findChild<QLineEdit*>(QString::number(IDC_PROJECT_NAME));
            EXPECT_EQ(name->text(), Utf8("某办公楼 暖通空调设备表")); // the cover's first line
            // The proposed name is wholly selected, so typing replaces it at once.
            EXPECT_EQ(name->selectedText(), name->text());
            name->insert(Utf8("某办公楼")); // typed through an input method, over the selection
            QTest::keyClick(name, Qt::Key_Return);
        });
        Press(ListView(window, 1), QKeySequence(Qt::CTRL | Qt::Key_P));
        WaitUntilIdle(window);
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].proposed, project.folder.Path("项目设备表-计算书.html"));
        // The path is recorded in place of a browser being started, and it must be the file just
        // written.
        EXPECT_EQ(opened.paths, (std::vector<std::string>{report}));
        const std::string html = ReadFile(report);
        // The title carries the name typed in the dialog and not the one proposed from the cover.
        EXPECT_NE(html.find("<title>计算书 - 设备表校核 - 某办公楼</title>"), std::string::npos);
        EXPECT_TRUE(messages.texts.empty());
    });
}

TEST(ScheduleWindow, CancellingARunKeepsTheScheduleShownBefore) {
    Folder folder;
    // Both files have the same content, so the window's title is what shows which of them is open.
    const std::string small = folder.Path("风机表.csv");
    const std::string other = folder.Path("另一张.csv");
    WriteFile(small, FanScheduleCsv());
    WriteFile(other, FanScheduleCsv());
    MessageLog messages;
    RunWindow(small, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        const Grid units = Rows(ListView(window, 1));
        window_cases::HeldRuns held; // the run goes on until the test lets it
        DropFiles(window, {other});
        // Waits until the run has really stopped at the hold. Pressing Escape earlier could fall
        // before the run has begun and would then cancel nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.Waiting() == 1; }));
        auto* cancel = WindowWidget(window)->findChild<QPushButton*>(QStringLiteral("cancel"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return cancel->isVisible(); }));
        Press(ListView(window, 1), QKeySequence(Qt::Key_Escape));
        // At once: the window waits for no run.
        EXPECT_FALSE(window.Busy());
        // The cancel button goes together with the run, leaving nothing to press for a run that no
        // longer counts.
        EXPECT_FALSE(cancel->isVisible());
        EXPECT_EQ(WindowWidget(window)->windowTitle(), Utf8("风机表.csv - 设备表校核"));
        EXPECT_EQ(Rows(ListView(window, 1)), units);
        // Let go, the stopped run ends without a word to the window.
        held.Release();
        // Lets waiting events through, so a late word from the stopped run would have reached the
        // window before the title is read again.
        QTest::qWait(0);
        EXPECT_EQ(WindowWidget(window)->windowTitle(), Utf8("风机表.csv - 设备表校核"));

        // Closing during a run goes at once: the test ends, the run is told to stop.
        window_cases::HeldRuns again;
        DropFiles(window, {other});
        // The lambda ends here with the run still held, so the window has to close without waiting
        // for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return again.Waiting() == 1; }));
    });
    EXPECT_TRUE(messages.texts.empty());
}

TEST(ScheduleWindow, AnUnreadableFileSaysWhatZembrookCheckSaysAndTheScheduleStays) {
    Project project;
    const std::string damaged = project.folder.Path("坏的.xlsx");
    // The file begins with the signature of a zip archive, which a workbook is, but no archive
    // follows. It therefore gets past a look at the first bytes and fails in the reading.
    WriteFile(damaged, std::string("PK\x03\x04") + " not a workbook");
    const std::string noHeader = project.folder.Path("无表头.csv");
    // This one can be read, but no row in it is a header, so the failure comes one step later than
    // with the damaged workbook.
    WriteFile(noHeader, "说明\r\n这不是设备表\r\n");
    MessageLog messages;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        const Grid sheets = Rows(ListView(window, 0));
        // After each bad file the title and the sheet list must still be those of the project
        // opened first.
        for (const std::string& bad : {damaged, noHeader}) {
            DropFiles(window, {bad});
            WaitUntilIdle(window);
            EXPECT_EQ(WindowWidget(window)->windowTitle(), Utf8("项目设备表.xlsx - 设备表校核"));
            EXPECT_EQ(Rows(ListView(window, 0)), sheets);
        }
        std::string line;
        // The same file opened directly fails too and leaves its reason in the line. The window
        // has to show those very words.
        EXPECT_FALSE(batch::Schedule::Open(damaged, std::nullopt, {}, {}, line));
        ASSERT_EQ(messages.texts.size(), 2u);
        EXPECT_EQ(messages.texts[0], line);
        // For the CSV file the message is the path followed by the reason that the sheet list
        // would show.
        EXPECT_EQ(messages.texts[1], batch::ShowPath(noHeader) + ": 未识别，未校核（前 20 行里没有表头）");
    });
}

TEST(ScheduleWindow, F5ReadsTheChangedFileAndAStaleScheduleIsNotSaved) {
    Folder folder;
    const std::string csv = folder.Path("风机表.csv");
    WriteFile(csv, FanScheduleCsv());
    MessageLog messages;
    FileDialogs files;
    RunWindow(csv, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        // The engineer fixes the missing efficiency in Excel...
        std::string fixed = FanScheduleCsv();
        // The ten characters replaced are exactly EF-2,650,, with the empty efficiency between the
        // last two commas. The new text puts 55 there.
        fixed.replace(fixed.find("EF-2,650,,"), 10, "EF-2,650,55,");
        WriteFile(csv, fixed);
        files.answers = {folder.Path("结果.xlsx")};
        // The window still holds results for the old content, so the save is refused although a
        // target has been chosen.
        Press(ListView(window, 1), QKeySequence(Qt::CTRL | Qt::Key_S));
        WaitUntilIdle(window);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], "设备表在校核后改过了：请先按 F5 重新校核，再保存");
        // ...and presses F5, the units sorted by 余量 and one of them selected: both stay.
        QTableView* units = ListView(window, 1);
        // Sorted and selected before F5, because the reading that follows fills the list anew and
        // must bring both back.
        ClickHeader(units, static_cast<int>(ColumnNamed(units, "余量")));
        ClickRow(units, RowNamed(units, "PAU-1"));
        Press(units, QKeySequence(Qt::Key_F5));
        WaitUntilIdle(window);
        const Table table = CheckedTable(csv, "");
        // EF-2 lacked only its efficiency, so with 55 filled in no unit is invalid.
        EXPECT_EQ(CountsOf(table).invalid, 0u);
        Grid expected = ExpectedUnits(table, "fan", Headers(units));
        const std::size_t margin = ColumnNamed(units, "余量");
        // The reference rows come in the file's order and are sorted here as the list should be.
        // The sort is stable, so units with equal margins keep that order, and a missing margin
        // comes first.
        std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
            return ReadWholeNumber(a[margin]).value_or(-1e300) < ReadWholeNumber(b[margin]).value_or(-1e300);
        });
        EXPECT_EQ(Rows(units), expected);
        ASSERT_TRUE(units->currentIndex().isValid());
        // The selection is checked by the unit's name, because its row number may differ now that
        // EF-2 has a margin.
        EXPECT_EQ(Rows(units)[static_cast<std::size_t>(units->currentIndex().row())][0], "PAU-1");
    });
}

TEST(ScheduleWindow, KeyboardAndScreenReaders) {
    Project project;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        QTableView* sheets = ListView(window, 0);
        QTableView* units = ListView(window, 1);
        // Both lists are tables, so a screen reader needs their names to tell one from the other.
        EXPECT_EQ(sheets->accessibleName(), Utf8("工作表"));
        EXPECT_EQ(units->accessibleName(), Utf8("设备"));
        // Tab between the two lists.
        units->setFocus();
        // Tab leaves the list instead of stepping through its cells. From the units it goes to the
        // sheets, and a second Tab comes back.
        Press(units, QKeySequence(Qt::Key_Tab));
        EXPECT_TRUE(sheets->hasFocus());
        Press(sheets, QKeySequence(Qt::Key_Tab));
        EXPECT_TRUE(units->hasFocus());
        // A cell is read with its column's header.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(units);
        ASSERT_NE(table, nullptr);
        // An interface that is no table gives null here, so the assertion comes before any cell is
        // asked for.
        QAccessibleTableInterface* cells = table->tableInterface();
        ASSERT_NE(cells, nullptr);
        QAccessibleInterface* cell = cells->cellAt(0, 0);
        ASSERT_NE(cell, nullptr);
        // The name read out must be the text that the list shows in its first cell.
        EXPECT_EQ(cell->text(QAccessible::Name), QString::fromStdString(Rows(units)[0][0]));
        const auto headers = cell->tableCellInterface()->columnHeaderCells();
        for (QAccessibleInterface* header : headers)
            QAccessible::registerAccessibleInterface(header); // made for the caller: Qt's cache keeps it
        ASSERT_EQ(headers.size(), 1);
        EXPECT_EQ(headers[0]->text(QAccessible::Name), Utf8("设备"));
    });
}

// Like Project, but with the workbook whose sheets are listed in window_cases. Here too the folder
// comes first because the path is made from it.
struct Trust {
    Folder folder;
    std::string path = folder.Path("可信.xlsx");
    Trust() { WriteWorkbook(path, window_cases::TrustWorkbook()); }
};

// Opens a sheet's unit in its dialog by Enter, `script` run on the dialog (which it closes);
// returns the unit's row as the list shows it.
std::vector<std::string> OpenUnit(CScheduleWnd& window, const char* sheet, const char* unit,
                                  std::function<void(QWidget* dialog)> script) {
    QTableView* sheets = ListView(window, 0);
    QTableView* units = ListView(window, 1);
    ClickRow(sheets, RowNamed(sheets, sheet));
    const int row = RowNamed(units, unit);
    // Copied before the dialog opens, so a caller compares the dialog with what the list said at
    // the time of choosing.
    const std::vector<std::string> shown = Rows(units)[static_cast<std::size_t>(row)];
    ClickRow(units, row);
    bool opened = false;
    OnNextModal([&](QWidget* dialog) {
        opened = true;
        script(dialog);
        // Closes the dialog once the script has run, so the scripts given to this function contain
        // only checks.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Press(units, QKeySequence(Qt::Key_Return));
    // A unit that opens nothing must fail by name, or the script's checks would be missing without
    // notice.
    EXPECT_TRUE(opened) << unit;
    return shown;
}

TEST(ScheduleWindow, EverySheetSaysWhatBecameOfItAndNoneCostsAnother) {
    Trust trust;
    MessageLog messages;
    RunWindow(trust.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        QTableView* sheets = ListView(window, 0);
        const Grid shown = Rows(sheets);
        // Asserted so that the loop can index both lists by the same number.
        ASSERT_EQ(shown.size(), std::size(window_cases::kTrustSheets));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Name and outcome are compared sheet by sheet, in the workbook's order, so a sheet
            // left out or out of place shows up as well.
            EXPECT_EQ(shown[i][0], window_cases::kTrustSheets[i].sheet);
            EXPECT_EQ(shown[i][1], window_cases::kTrustSheets[i].check) << shown[i][0];
        }
        // The heating pumps whose Δt is captioned 温差(℃) have it: no value is offered for it.
        ClickRow(sheets, RowNamed(sheets, "热水泵"));
        // Every input is found in the columns, so nothing is left to be given for the whole sheet.
        EXPECT_FALSE(MenuEntryEnabled(window, "补充统一取值(&U)..."));
        // A fresh check of this one sheet gives the counts that the window must show beside it.
        const Table table = CheckedTable(trust.path, "热水泵");
        EXPECT_EQ(Tail(Rows(sheets)[static_cast<std::size_t>(RowNamed(sheets, "热水泵"))], 2), CountsRow(CountsOf(table)));
    });
    EXPECT_TRUE(messages.texts.empty());
}

TEST(ScheduleWindow, AUnitTheListCallsInvalidOpensWithItsReasonAndNoVerdict) {
    Trust trust;
    MessageLog messages;
    RunWindow(trust.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        for (const window_cases::Refusal& refusal : window_cases::kRefusals) {
            SCOPED_TRACE(refusal.unit);
            // Cleared for each unit, so the comparison below sees the message of this unit alone.
            messages.texts.clear();
            OpenUnit(window, refusal.sheet, refusal.unit, [&](QWidget* dialog) {
                // The message is already in the log when the script runs: the dialog was filled in
                // and checked as it opened.
                EXPECT_EQ(messages.texts, std::vector<std::string>{refusal.message});
                // A refusal with field 0 concerns no single field, so there is no focus to check.
                if (refusal.field) {
                    ASSERT_NE(dialog->focusWidget(), nullptr);
                    EXPECT_EQ(dialog->focusWidget()->objectName(), QString::number(refusal.field));
                }
                // No verdict: the label as the dialog's template has it, in black.
                for (const int id : {IDC_COP_VERDICT, IDC_PCL_VERDICT}) {
                    // A unit opens either the chiller or the fan dialog, so one of the two labels
                    // is missing and findChild gives null for it.
                    if (auto* label = dialog->findChild<QLabel*>(QString::number(id))) {
                        EXPECT_EQ(VerdictColour(label), kBlack);
                    }
                }
            });
        }
    });
}

TEST(ScheduleWindow, AUnitsDialogShowsWhatItsListRead) {
    Trust trust;
    MessageLog messages;
    RunWindow(trust.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        for (const window_cases::ReadAsListed& unit : window_cases::kReadAsListed) {
            SCOPED_TRACE(unit.unit);
            std::string verdict;
            const std::vector<std::string> shown = OpenUnit(window, unit.sheet, unit.unit, [&](QWidget* dialog) {
                // A negative type means that the case says nothing about the chiller's type, as
                // for a fan; otherwise it is the index in the drop-down list.
                if (unit.type >= 0) {
                    EXPECT_EQ(dialog->findChild<QComboBox*>(QString::number(IDC_COP_TYPE))->currentIndex(), unit.type);
                }
                // Three states: negative is not checked, 0 must be unticked and 1 must be ticked.
                if (unit.preheat >= 0) {
                    EXPECT_EQ(dialog->findChild<QCheckBox*>(QString::number(IDC_PCL_PREHEAT_COIL))->isChecked(),
                              unit.preheat == 1);
                }
                for (const int id : {IDC_COP_VERDICT, IDC_PCL_VERDICT}) {
                    if (auto* label = dialog->findChild<QLabel*>(QString::number(id))) verdict = label->text().toStdString();
                }
            });
            // If neither label had been found the text would still be empty and would not match
            // the list's verdict, so a wrong dialog fails too.
            EXPECT_EQ(verdict, shown.back());
        }
    });
    EXPECT_TRUE(messages.texts.empty());
}

TEST(ScheduleWindow, ValuesForAHeatingPumpSheetWhichHasNoTable) {
    Trust trust;
    MessageLog messages;
    RunWindow(trust.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        QTableView* sheets = ListView(window, 0);
        const int pumps = RowNamed(sheets, "供暖循环泵");
        ClickRow(sheets, pumps);
        OnNextModal([&](QWidget* dialog) {
            EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("1190")), nullptr) << "no table to look up";
            for (std::size_t i = 0; i < window_cases::kHeatingPumpValues.size(); ++i) {
                // The value fields have evenly spaced ids in the order of the values: the third
                // value, i = 2, belongs to the first id plus two steps.
                const int id = window_cases::kFirstValueField + static_cast<int>(i) * window_cases::kValueFieldStep;
                auto* field = dialog->findChild<QLineEdit*>(QString::number(id));
                // Stops at the first missing field, before the pointer is used.
                ASSERT_NE(field, nullptr) << id;
                field->insert(Utf8(window_cases::kHeatingPumpValues[i].value.c_str()));
            }
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        });
        // Enter on the sheet opens the dialog answered by the lambda above.
        Press(sheets, QKeySequence(Qt::Key_Return));
        WaitUntilIdle(window);
        // The reference is given the very list that was typed into the dialog, so the two cannot
        // drift apart.
        const Table table = CheckedTable(trust.path, "供暖循环泵", window_cases::kHeatingPumpValues);
        EXPECT_EQ(Tail(Rows(sheets)[static_cast<std::size_t>(pumps)], 2), CountsRow(CountsOf(table)));
        EXPECT_EQ(Rows(ListView(window, 1)), ExpectedUnits(table, "ehr", Headers(ListView(window, 1))));
    });
    EXPECT_TRUE(messages.texts.empty());
}

TEST(ScheduleWindow, ARunIsHandedOverAndNeverWaitedFor) {
    Folder folder;
    const std::string first = folder.Path("风机表.csv");
    const std::string second = folder.Path("第二张.csv");
    const std::string third = folder.Path("第三张.csv");
    WriteFile(first, FanScheduleCsv());
    WriteFile(second, FanScheduleCsv());
    WriteFile(third, FanScheduleCsv());
    MessageLog messages;
    FileDialogs files;
    RunWindow(first, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        // The number of the run just ended. Runs are told apart by such numbers, which is how a
        // late report can be recognised.
        const unsigned finished = window.CurrentRun();
        // A late word of a run that has ended counts for nothing.
        RunResult late;
        late.failure = "不该显示";
        // One less than the current number belongs to an older run. Its failure text must not
        // appear, and neither may the report of a write below.
        window.Finished(finished - 1, std::move(late));
        window.Written(finished - 1, folder.Path("x.xlsx"), batch::Format::Xlsx, WriteResult{});
        EXPECT_TRUE(messages.texts.empty());
        {
            // A reading replaced by another: the first is left to end by itself.
            window_cases::HeldRuns held;
            DropFiles(window, {second});
            // The run for the second file is known to be at the hold before the third file is
            // dropped, so one run really replaces another.
            ASSERT_TRUE(QTest::qWaitFor([&] { return held.Waiting() == 1; }));
            DropFiles(window, {third});
            ASSERT_TRUE(QTest::qWaitFor([&] { return held.Waiting() == 1; })); // the first has stopped
            held.Release();
            WaitUntilIdle(window);
            EXPECT_EQ(WindowWidget(window)->windowTitle(), Utf8("第三张.csv - 设备表校核"));
        }
        {
            // A file dropped while the results are written waits for them; Open stays shut.
            window_cases::HeldRuns held;
            files.answers = {folder.Path("结果.xlsx")};
            Press(ListView(window, 1), QKeySequence(Qt::CTRL | Qt::Key_S));
            ASSERT_TRUE(QTest::qWaitFor([&] { return held.Waiting() == 1; }));
            // Writing is a state of its own: unlike a reading, it is not given up for a file that
            // is dropped.
            EXPECT_EQ(window.State(), CScheduleWnd::RunState::Writing);
            EXPECT_FALSE(MenuEntryEnabled(window, "打开(&O)..."));
            DropFiles(window, {second});
            // The progress text names the file that waits, so the user can see that the drop was
            // taken.
            EXPECT_NE(ProgressText(window).find("写完后打开 第二张.csv"), std::string::npos) << ProgressText(window);
            held.Release();
            WaitUntilIdle(window);
            // Both must have happened: the results were written, and only then was the waiting
            // file opened.
            EXPECT_FALSE(ReadFile(folder.Path("结果.xlsx")).empty());
            EXPECT_EQ(WindowWidget(window)->windowTitle(), Utf8("第二张.csv - 设备表校核"));
        }
        {
            // Esc during a write: the write is given up, the target left alone, the window free.
            window_cases::HeldRuns held;
            files.answers = {folder.Path("没写.xlsx")};
            Press(ListView(window, 1), QKeySequence(Qt::CTRL | Qt::Key_S));
            // The write must be at the hold when Escape comes, or there would be nothing to give
            // up.
            ASSERT_TRUE(QTest::qWaitFor([&] { return held.Waiting() == 1; }));
            Press(ListView(window, 1), QKeySequence(Qt::Key_Escape));
            // Idle at once, although the run given up is still being held and has not ended.
            EXPECT_EQ(window.State(), CScheduleWnd::RunState::Idle);
            EXPECT_TRUE(MenuEntryEnabled(window, "打开(&O)..."));
            EXPECT_TRUE(MenuEntryEnabled(window, "保存校核结果(&S)..."));
        }
        // Read after the hold has gone out of scope, so a write that merely went on later would be
        // more likely to show.
        EXPECT_TRUE(ReadFile(folder.Path("没写.xlsx")).empty());
        {
            // A file dropped during a write given up with Esc opens then, never with a later save.
            window_cases::HeldRuns held;
            files.answers = {folder.Path("也没写.xlsx")};
            Press(ListView(window, 1), QKeySequence(Qt::CTRL | Qt::Key_S));
            ASSERT_TRUE(QTest::qWaitFor([&] { return held.Waiting() == 1; }));
            // The drop waits for the write. Escape then ends the write, and that alone must start
            // the waiting file.
            DropFiles(window, {third});
            Press(ListView(window, 1), QKeySequence(Qt::Key_Escape));
            ASSERT_TRUE(QTest::qWaitFor([&] { return held.Waiting() == 1; })); // the file dropped, read
            held.Release();
            WaitUntilIdle(window);
            EXPECT_EQ(WindowWidget(window)->windowTitle(), Utf8("第三张.csv - 设备表校核"));
            // This save would open the third file a second time if the waiting file had not been
            // forgotten, so the title is checked after it as well.
            files.answers = {folder.Path("写了.xlsx")};
            Press(ListView(window, 1), QKeySequence(Qt::CTRL | Qt::Key_S));
            WaitUntilIdle(window);
            EXPECT_FALSE(ReadFile(folder.Path("写了.xlsx")).empty());
            EXPECT_EQ(WindowWidget(window)->windowTitle(), Utf8("第三张.csv - 设备表校核"));
            // Back to the second, as the next part expects.
            DropFiles(window, {second});
            WaitUntilIdle(window);
        }
        {
            // A run that fails where nobody expected it says so, and the window goes on.
            window_cases::HeldRuns held;
            Press(ListView(window, 1), QKeySequence(Qt::Key_F5));
            ASSERT_TRUE(QTest::qWaitFor([&] { return held.Waiting() == 1; }));
            // Lets the held run go on by failing in it, which stands for an error that no part of
            // the reading expects.
            held.ReleaseFailing();
            WaitUntilIdle(window);
            EXPECT_EQ(messages.texts, std::vector<std::string>{"内部错误：测试"});
            // The schedule shown before the failed F5 stays open.
            EXPECT_EQ(WindowWidget(window)->windowTitle(), Utf8("第二张.csv - 设备表校核"));
        }
    });
}

// Picks an item of a closed drop-down list by the keys, as a keyboard user does.
void KeyPick(QWidget* dialog, int id, const char* text) {
    auto* list = dialog->findChild<QComboBox*>(QString::number(id));
    ASSERT_NE(list, nullptr) << id;
    // Checked first, so a text that is not in the list is reported as such and not as a wrong
    // selection at the end.
    ASSERT_GE(list->findText(Utf8(text)), 0) << text;
    list->setFocus();
    // Home gives a known start, then Down is pressed until the text appears. The count limits the
    // loop, so an item that the keys cannot reach ends in a failure and not in an endless loop.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < list->count() && list->currentText() != Utf8(text); ++i)
        QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentText(), Utf8(text));
}

// The list's texts of a unit row, by the columns' titles.
std::string UnitCell(CScheduleWnd& window, int row, const char* title) {
    // Reads the list again at each call, so it also holds after another sheet was chosen or the
    // file was read again. The row is the one shown, not the one in the file.
    return Rows(ListView(window, 1))[static_cast<std::size_t>(row)][ColumnNamed(ListView(window, 1), title)];
}

TEST(ScheduleWindow, ColumnsChosenByHandAreRememberedForTheHeader) {
    // Declared before the window opens and so destroyed after it, because the choices made below
    // are kept in the settings and read back by the later openings.
    OwnSettings settings;
    Folder folder;
    const std::string path = folder.Path("主机表.xlsx");
    const std::string next = folder.Path("下一个项目.xlsx");
    WriteWorkbook(path, window_cases::HouseStyleWorkbook());
    // The same header with another unit name. The name N-1 proves that the second file was read,
    // while its header is what the remembered choice is found by.
    WriteWorkbook(next, window_cases::HouseStyleWorkbook("N-1"));
    MessageLog messages;
    RunWindow(path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        QTableView* sheets = ListView(window, 0);
        ClickRow(sheets, 0);
        EXPECT_TRUE(Rows(ListView(window, 1)).empty());
        // The header was not recognised, so the unit list is empty, and this entry is the way to
        // have the sheet checked after all.
        EXPECT_TRUE(MenuEntryEnabled(window, "指定列(&M)..."));
        // Enter on a sheet nothing was checked in offers 指定列.
        bool opened = false;
        OnNextModal([&](QWidget* dialog) {
            opened = true;
            EXPECT_EQ(dialog->windowTitle(), Utf8("指定列"));
            EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QComboBox*>(QString::number(CColumnChoiceDlg::kCheckList)));
            auto* forget = dialog->findChild<QPushButton*>(QString::number(CColumnChoiceDlg::kForget));
            EXPECT_FALSE(forget->isEnabled()) << "nothing remembered yet";
            // The picks give a row of the dialog, the column for it and, where the caption states
            // none, a unit.
            for (const window_cases::ColumnPick& pick : window_cases::kHouseStylePicks) {
                KeyPick(dialog, CColumnChoiceDlg::ColumnList(pick.row), pick.column);
                auto* units = dialog->findChild<QComboBox*>(QString::number(CColumnChoiceDlg::UnitList(pick.row)));
                // A column whose caption has no unit takes one; none in no column, none for a name.
                EXPECT_EQ(units->isVisible() && units->isEnabled(), pick.unit != nullptr) << pick.column;
                // The unit is picked after the column, since its list becomes usable only through
                // the column chosen.
                if (pick.unit) KeyPick(dialog, CColumnChoiceDlg::UnitList(pick.row), pick.unit);
            }
            auto* capacity = dialog->findChild<QComboBox*>(QString::number(CColumnChoiceDlg::ColumnList(4)));
            // The caption is the list's accessible name, so a screen reader tells the rows of
            // like-looking lists apart.
            EXPECT_EQ(capacity->accessibleName(), Utf8("制冷量(kW)："));
            // One column is one input.
            KeyPick(dialog, CColumnChoiceDlg::ColumnList(5), "电量");
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
            // The message names the column and both inputs that want it, so the user knows which
            // of the two rows to change.
            EXPECT_EQ(messages.texts, std::vector<std::string>{"“电量”选给了性能系数(W/W)和输入功率(kW)，一列只能是一项"});
            EXPECT_TRUE(dialog->isVisible());
            // Back to no column in this row, which leaves 电量 to the input power alone, and the
            // same dialog can be confirmed.
            KeyPick(dialog, CColumnChoiceDlg::ColumnList(5), "（无）");
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        });
        Press(sheets, QKeySequence(Qt::Key_Return));
        ASSERT_TRUE(opened);
        WaitUntilIdle(window);
        // The ending in brackets tells a sheet read by a choice of columns from one whose header
        // was recognised.
        EXPECT_EQ(Rows(sheets)[0][1], "冷水机组制冷性能系数(COP)（指定列）");
        ClickRow(sheets, 0);
        for (const auto& [title, text] : window_cases::kHouseStyleUnit)
            EXPECT_EQ(UnitCell(window, 0, title), text) << title;
        // The status line says that remembered columns were used, so a choice applied by itself
        // does not go unseen.
        EXPECT_TRUE(StatusText(window).ends_with("按记住的指定列读取：主机")) << StatusText(window);

        // The next schedule drawn from the same template is read so at once.
        DropFiles(window, {next});
        WaitUntilIdle(window);
        // No dialog is answered here: the header alone brings the choice back.
        EXPECT_EQ(Rows(sheets)[0][1], "冷水机组制冷性能系数(COP)（指定列）");
        ClickRow(sheets, 0);
        EXPECT_EQ(Rows(ListView(window, 1))[0][0], "N-1");
        // The second workbook differs in the unit's name, so the verdict has to be the one
        // expected for the first.
        EXPECT_EQ(UnitCell(window, 0, "结论"), window_cases::kHouseStyleUnit.back().second);

        // Chosen again, the dialog shows what was remembered; 忘记 forgets it.
        OnNextModal([&](QWidget* dialog) {
            auto* capacity = dialog->findChild<QComboBox*>(QString::number(CColumnChoiceDlg::ColumnList(4)));
            auto* unit = dialog->findChild<QComboBox*>(QString::number(CColumnChoiceDlg::UnitList(4)));
            // The column and its unit are both brought back. Had RT been lost, the capacity would
            // be read in another unit and the verdict could change.
            EXPECT_EQ(capacity->currentText(), Utf8("能力"));
            EXPECT_EQ(unit->currentText(), Utf8("RT"));
            // Forgetting also ends the dialog and checks the sheet again, now without any choice.
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(CColumnChoiceDlg::kForget)), Qt::LeftButton);
        });
        Press(sheets, QKeySequence(Qt::ALT | Qt::Key_F));
        // The key goes to the open menu if there is one, otherwise to the window, since the menu
        // may not have become the active popup.
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : WindowWidget(window), Qt::Key_M);
        WaitUntilIdle(window);
        // The header is unknown again, as before anything was chosen. The reason after the words
        // is left open.
        EXPECT_EQ(Rows(sheets)[0][1].rfind("未识别，未校核", 0), 0u) << Rows(sheets)[0][1];
    });
    // The one message is the refusal of 电量 chosen twice.
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST(ScheduleWindow, ARepeatedCaptionChosenByHandIsKeptByItsColumn) {
    OwnSettings settings;
    Folder folder;
    const std::string path = folder.Path("水泵.xlsx");
    // Two columns share the caption 效率(%), with 60 and 75, so the result shows which of them was
    // read.
    WriteWorkbook(path, {{"水泵", {{"编号", "扬程(m)", "供回水温差(℃)", "效率(%)", "效率(%)", "限值"},
                                   {"P-1", "30", "5", "60", "75", "0.0241"}}}});
    RunWindow(path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        QTableView* sheets = ListView(window, 0);
        ClickRow(sheets, 0);
        // With the caption repeated the sheet is not checked by guesswork; the list gives the
        // reason.
        EXPECT_NE(Rows(sheets)[0][1].find("列名重复"), std::string::npos) << Rows(sheets)[0][1];
        bool opened = false;
        OnNextModal([&](QWidget* dialog) {
            opened = true;
            // Water's rows: name, description, head, delta_t, efficiency, limit, cell.
            KeyPick(dialog, CColumnChoiceDlg::ColumnList(4), "效率(%)（第 5 列）");
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        });
        Press(sheets, QKeySequence(Qt::Key_Return));
        ASSERT_TRUE(opened);
        WaitUntilIdle(window);
        EXPECT_EQ(Rows(sheets)[0][1], "水系统输送能效比（指定列）");
        ClickRow(sheets, 0);
        // ER = 0.002342 × 30 / (0.75 × 5), from the fifth column's 75 %.
        EXPECT_EQ(UnitCell(window, 0, "ER"), "0.018736");

        // Remembered by its column: shown so when chosen again.
        OnNextModal([&](QWidget* dialog) {
            auto* efficiency = dialog->findChild<QComboBox*>(QString::number(CColumnChoiceDlg::ColumnList(4)));
            // The remembered choice has to keep the column's place as well, because the caption
            // alone fits two columns.
            EXPECT_EQ(efficiency->currentText(), Utf8("效率(%)（第 5 列）"));
            // Cancelled this time: the choice stays as it is, and the figure below must not
            // change.
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDCANCEL)), Qt::LeftButton);
        });
        Press(sheets, QKeySequence(Qt::ALT | Qt::Key_F));
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : WindowWidget(window), Qt::Key_M);
        WaitUntilIdle(window);
        EXPECT_EQ(UnitCell(window, 0, "ER"), "0.018736");
    });
}

TEST(ScheduleWindow, ColumnChoicesThatCannotBeReadAreSaidOnceAndTheScheduleIsStillChecked) {
    OwnSettings own;
    Folder folder;
    const std::string path = folder.Path("项目设备表.xlsx");
    WriteWorkbook(path, ProjectWorkbook());
    // A folder where the file would be: never opened, said once.
    std::filesystem::create_directories(std::filesystem::u8path(settings::PathOf(settings::kColumnChoicesFile)));
    MessageLog messages;
    RunWindow(path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        // One message about the choices, and the workbook is checked all the same.
        ASSERT_EQ(messages.texts.size(), 1u);
        // The start and the end of the message are compared separately, leaving out the path that
        // stands between them.
        EXPECT_EQ(messages.texts[0].rfind("指定列记录无法读取：", 0), 0u) << messages.texts[0];
        EXPECT_TRUE(messages.texts[0].ends_with("：不是普通文件")) << messages.texts[0];
        EXPECT_FALSE(Rows(ListView(window, 1)).empty()) << "the first sheet checked is shown";
        // F5 reads the file again and so meets the same unreadable choices, but must not repeat
        // the message.
        Press(ListView(window, 0), QKeySequence(Qt::Key_F5));
        WaitUntilIdle(window);
        EXPECT_EQ(messages.texts.size(), 1u) << "told once";
    });
}

TEST(Settings, ColumnChoicesDamagedOrOfALaterVersionAreSaidAndKeptBeforeBeingWrittenOver) {
    OwnSettings own;
    const std::string file = settings::PathOf(settings::kColumnChoicesFile);
    // The folder is made by hand because the test writes the file itself, before anything has been
    // saved.
    std::filesystem::create_directories(std::filesystem::u8path(file).parent_path());
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"zembrook column choices 2\nheader\ta\n", "由较新版本的程序写成"},
        {"zembrook column choices 1\nheader\ta\tb\ncheck\tcop\nmap\tcapacity\n", "第 4 行的记录已损坏"},
        {"<settings/>\n", "不是指定列记录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Written anew for each case, since saving at the end of the case before replaced the
        // content.
        WriteFile(file, c.text);
        std::string problem;
        // Nothing of a file with a problem is used, not even the lines before the damaged one; the
        // problem comes back in the argument.
        EXPECT_TRUE(settings::LoadColumnChoices(problem).empty());
        EXPECT_TRUE(problem.ends_with(c.problem)) << problem;
        std::string reason;
        ASSERT_TRUE(settings::SaveColumnChoices({}, reason)) << reason;
        // Saving over a file that could not be read first keeps it under another name, byte for
        // byte, so the user's choices are not lost to the new file.
        EXPECT_EQ(ReadFile(settings::PathOf(settings::kColumnChoicesCopy)), c.text);
        // Emptied by hand, so the text checked below can only come from the second loading.
        problem.clear();
        settings::LoadColumnChoices(problem);
        EXPECT_EQ(problem, "") << "written anew";
    }
    // A pipe in the file's place is never waited on.
    std::filesystem::remove(std::filesystem::u8path(file));
    // Opening a pipe for reading normally blocks until someone writes to it, so a loader that
    // simply opened the file would hang here.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    std::string problem;
    EXPECT_TRUE(settings::LoadColumnChoices(problem).empty());
    EXPECT_TRUE(problem.ends_with("不是普通文件")) << problem;
    std::string reason;
    // Saving must refuse as well: what stands in the file's place is no file that may be copied
    // and replaced.
    EXPECT_FALSE(settings::SaveColumnChoices({}, reason));
}

// Opens 项目设置 from the menu by its keys, as a keyboard user does.
void OpenProjectSettings(CScheduleWnd& window) {
    // Alt+F opens the menu and J chooses the entry. The dialog is modal, so a caller has to give
    // OnNextModal its lambda before calling this.
    Press(ListView(window, 0), QKeySequence(Qt::ALT | Qt::Key_F));
    QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : WindowWidget(window), Qt::Key_J);
}

TEST(ScheduleWindow, TheProjectsStandardAndZoneCheckChillersAgainst2015AndAreRemembered) {
    OwnSettings settings;
    Project project;
    MessageLog messages;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        QTableView* sheets = ListView(window, 0);
        const int chillers = RowNamed(sheets, "冷水机组");
        // A new project starts under the 2005 standard, which gives the limits compared first.
        EXPECT_NE(StatusText(window).find(window_cases::kStatus2005), std::string::npos) << StatusText(window);
        ClickRow(sheets, chillers);
        // The same units are compared again later under the other standard, so the table holds
        // both limits for each of them.
        for (const window_cases::ChillerLimit& limit : window_cases::kChillerLimits)
            EXPECT_EQ(UnitCell(window, RowNamed(ListView(window, 1), limit.unit), "限值"), limit.limit2005);

        // 2015 without a zone: the chillers want one, as a value for the whole sheet.
        bool opened = false;
        OnNextModal([&](QWidget* dialog) {
            opened = true;
            EXPECT_EQ(dialog->windowTitle(), Utf8("项目设置"));
            auto* zone = dialog->findChild<QComboBox*>(QString::number(kProjectZone));
            EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QComboBox*>(QString::number(kProjectStandard)));
            EXPECT_FALSE(zone->isEnabled()) << "no zone under 2005";
            // The zone list becomes usable through this choice, because only the 2015 limits
            // depend on the zone.
            KeyPick(dialog, kProjectStandard, window_cases::kStandard2015Item);
            EXPECT_TRUE(zone->isEnabled());
            EXPECT_EQ(zone->accessibleName(), Utf8("气候区(Z)："));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        });
        OpenProjectSettings(window);
        ASSERT_TRUE(opened);
        WaitUntilIdle(window);
        // Without a zone the chillers are left unchecked and the missing value is named; the 2005
        // limits are not used in its place.
        EXPECT_EQ(Rows(sheets)[static_cast<std::size_t>(chillers)][1], "缺少统一取值：气候区");

        // And with one: Table 4.2.10's limits, the standard on the status line.
        OnNextModal([&](QWidget* dialog) {
            // Only the zone is picked this time. The standard must still be 2015 from the first
            // visit, or the zone list would be disabled.
            KeyPick(dialog, kProjectZone, window_cases::kZoneItem);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
        });
        OpenProjectSettings(window);
        WaitUntilIdle(window);
        EXPECT_NE(StatusText(window).find(window_cases::kStatus2015), std::string::npos) << StatusText(window);
        // The sheet is chosen again after the new check, so the unit list read below is certainly
        // the chillers'.
        ClickRow(sheets, chillers);
        QTableView* units = ListView(window, 1);
        for (const window_cases::ChillerLimit& limit : window_cases::kChillerLimits)
            EXPECT_EQ(UnitCell(window, RowNamed(units, limit.unit), "限值"), limit.limit2015);

        // A chiller opens its calculation, not the 2005 dialog; 复制 copies it.
        SetClipboardText(QString());
        bool shown = false;
        OnNextModal([&](QWidget* dialog) {
            shown = true;
            EXPECT_EQ(dialog->windowTitle(), Utf8("冷水机组制冷性能系数(COP) - CH-1"));
            QStringList lines;
            // The calculation is spread over labels, so they are gathered and searched for the
            // line with the limit.
            for (QLabel* label : dialog->findChildren<QLabel*>()) lines << label->text();
            EXPECT_TRUE(lines.contains(Utf8(window_cases::kChiller2015Limit))) << lines.join(QLatin1Char('\n')).toStdString();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(kCalculationCopy)), Qt::LeftButton);
            // The copy starts with the unit's name on a line of its own. The clipboard was emptied
            // before, so this text comes from the button.
            EXPECT_TRUE(ClipboardText().startsWith(QStringLiteral("CH-1\n")));
            EXPECT_TRUE(ClipboardText().contains(Utf8(window_cases::kChiller2015Limit)));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        ClickRow(units, RowNamed(units, "CH-1"));
        Press(units, QKeySequence(Qt::Key_Return));
        EXPECT_TRUE(shown);
    });
    EXPECT_TRUE(messages.texts.empty()) << messages.texts.front();
    // Remembered for the next start.
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        EXPECT_NE(StatusText(window).find(window_cases::kStatus2015), std::string::npos) << StatusText(window);
    });
}

TEST(ScheduleWindow, AtItsDefaultSizeAUnitsWholeRowShowsOnASmallScreen) {
    Folder folder;
    const std::string path = folder.Path("设备表.xlsx");
    WriteWorkbook(path, window_cases::WidestRowsWorkbook());
    RunWindow(path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        QWidget* frame = WindowWidget(window);
        // The frame's size is taken with its title bar and borders, since the whole window has to
        // fit on the screen.
        EXPECT_LE(frame->frameGeometry().width(), window_cases::kSmallScreenWidth);
        EXPECT_LE(frame->frameGeometry().height(), window_cases::kSmallScreenHeight);
        QTableView* sheets = ListView(window, 0);
        ASSERT_EQ(Rows(sheets).size(), 4u);
        for (int sheet = 0; sheet < 4; ++sheet) {
            // Each of the four sheets has its own set of columns, so the width is measured for
            // each of them.
            ClickRow(sheets, sheet);
            QTableView* units = ListView(window, 1);
            const Grid rows = Rows(units);
            // A sheet that was not checked would have no rows, and its width would then pass
            // without having been measured.
            ASSERT_FALSE(rows.empty()) << Rows(sheets)[static_cast<std::size_t>(sheet)][1];
            const int last = static_cast<int>(Headers(units).size()) - 1;
            int widest = 0;
            for (const std::vector<std::string>& row : rows)
                widest = std::max(widest, units->fontMetrics().horizontalAdvance(QString::fromStdString(row.back())));
            // The verdict's text whole, and every column before it.
            const int end = units->horizontalHeader()->sectionViewportPosition(last) + widest + 8;
            EXPECT_LE(end, units->viewport()->width())
                << Rows(sheets)[static_cast<std::size_t>(sheet)][0] << ": frame " << frame->width() << ", average "
                << units->fontMetrics().averageCharWidth();
        }
    });
}

TEST(UnitOrder, NumbersWithinNamesSortByTheirValue) {
    // Plain text order would put AHU-10 before AHU-2. Here a run of digits counts as one number
    // wherever it stands, so 2 comes before 10, 02 is less than 3, a name comes before the same
    // name with more after it, and differing letters decide before any number.
    const std::vector<std::pair<const char*, const char*>> kLess = {
        {"AHU-2", "AHU-10"}, {"第9行", "第10行"}, {"P-1-2", "P-1-10"}, {"F-02", "F-3"},
        {"AHU", "AHU-1"},    {"EF-9", "PAU-1"},
    };
    for (const auto& [first, second] : kLess) {
        EXPECT_TRUE(NaturalLess(first, second)) << first << " < " << second;
        // Tested the other way round too, since a comparison that said yes both ways would break
        // the sorting.
        EXPECT_FALSE(NaturalLess(second, first)) << second << " < " << first;
    }
    // Equal names are not less than each other, as a sort requires of its comparison.
    EXPECT_FALSE(NaturalLess("AHU-1", "AHU-1"));
}

} // namespace
