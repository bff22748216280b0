// The 设备表校核 window on Win32, in-process under Wine: a project's workbook opened by argument
// and a CSV file dropped, the report-view lists held against zembrook-check's tables for the
// same files; the menu bar; the verdict colours; sorting and the filter; a unit in its dialog;
// values for a whole sheet; saving and the 计算书 through the seams; cancelling; a bad file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "dialog_test.h"
#include "frame/number.h"
#include "frame_driver.h"
#include "platform/frame_window.h"
#include "res/resource.h"
#include "schedule/check/checks.h"
#include "schedule/schedule.h"
#include "schedule/text/escape.h"
#include "schedule_fixture.h"
#include "window_cases.h"
#include "schedule_window/calculation_dlg.h"
#include "schedule_window/column_choice_dlg.h"
#include "schedule_window/project_dlg.h"
#include "schedule_window/commands.h"
#include "schedule_window/scripted_window.h"
#include "win32_inspect.h"

namespace {

using namespace schedule_fixture;
using namespace win32_test;

// Blue is the highest of the three bytes and red the lowest, so kRed has its FF at the end and
// kInvalidBrown is red 9C, green 57, blue 00.
constexpr std::uint32_t kDarkGreen = 0x004200; // 0x00BBGGRR
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kInvalidBrown = 0x00579C;

// A workbook on disk for one test. The order of the members matters: path is initialised from
// folder, and the constructor body writes the file once both exist.
struct Project {
    Folder folder;
    std::string path = folder.Path("project.xlsx");
    Project() { WriteWorkbook(path, ProjectWorkbook()); }
};

// Runs the window; `script` runs inside its loop once it is shown, and the window closes after.
void RunWindow(const std::optional<std::string>& path, const std::function<void(CScheduleWnd&)>& script) {
    Watchdog watchdog;
    // The expectations of a test sit in its script, so a script that was never called would pass
    // unnoticed. The flag turns that into a failure.
    bool ran = false;
    CScriptedScheduleWnd window([&](CScriptedScheduleWnd& shown) {
        ran = true;
        script(shown);
    });
    window.Run(path);
    EXPECT_TRUE(ran) << "the test script never ran";
}

// Pumps the window's messages until `done` (a failure after a minute).
void WaitFor(const std::function<bool()>& done) {
    const auto started = std::chrono::steady_clock::now();
    // The script runs on the window's own thread, so messages are handled during a wait only
    // because the loop pumps them. A condition that already holds returns without pumping; the
    // short sleep keeps the loop from spinning.
    while (!done() && std::chrono::steady_clock::now() - started < std::chrono::minutes(1)) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        NoteProgress();
    }
    // The condition is evaluated once more here, so it must bear being called repeatedly. A
    // timeout is recorded but does not stop the script.
    EXPECT_TRUE(done()) << "waited a minute";
}

// Waits like WaitFor, but on the window's own Busy(). Tests call it after each step that starts a
// run, before they read the lists, title or status bar that the run fills.
void WaitUntilIdle(CScheduleWnd& window) {
    const auto started = std::chrono::steady_clock::now();
    while (window.Busy() && std::chrono::steady_clock::now() - started < std::chrono::minutes(1)) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        NoteProgress();
    }
    EXPECT_FALSE(window.Busy()) << "the run never ended";
    // One more pump lets messages that were queued as the run ended take effect before the caller
    // reads the window.
    Pump();
}

// List 0 holds the sheets, list 1 the units of the sheet selected in list 0.
WindowHandle ListOf(CScheduleWnd& window, int which) {
    return window.List(which).GetSafeHandle();
}

// Compares the first cell of each row exactly and returns the topmost match, so of two rows with
// one name the upper is taken. A missing name is a recorded failure and gives row 0, which lets
// the test go on.
int RowNamed(WindowHandle list, const std::string& name) {
    const Grid rows = ListRows(list);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i][0] == name) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no row " << name;
    return 0;
}

// Looks the column up by its title, since the unit list has different columns for different
// checks.
int ColumnNamed(WindowHandle list, const std::string& title) {
    const std::vector<std::string> headers = ListHeaders(list);
    const auto found = std::find(headers.begin(), headers.end(), title);
    EXPECT_NE(found, headers.end()) << "no column " << title;
    return static_cast<int>(found - headers.begin());
}

bool Paints(const std::vector<std::uint32_t>& colours, std::uint32_t colour) {
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

// The expected rows are not written out here: CheckedTable checks the same file separately, and
// the lists must agree with that table cell by cell. The fixed texts are those of the frame, the
// menu and the two sheets that cannot be checked.
TEST(ScheduleWindow, OpensTheFileItIsGivenWithEverySheetAndUnitAsZembrookCheckTablesThem) {
    Project project;
    MessageLog messages;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        EXPECT_EQ(Text(window.GetSafeHandle()), "project.xlsx - 设备表校核");
        EXPECT_TRUE(FrameOf(window.GetSafeHandle()).resizable);
        EXPECT_TRUE(FrameOf(window.GetSafeHandle()).maximizeBox);
        EXPECT_EQ(MenuTexts(window.GetSafeHandle()),
                  (std::vector<std::string>{"文件(&F)", "  打开(&O)...\tCtrl+O", "  重新校核(&R)\tF5",
                                            "  补充统一取值(&U)...", "  指定列(&M)...", "  项目设置(&J)...", "-", "  保存校核结果(&S)...\tCtrl+S",
                                            "  生成计算书(&P)...\tCtrl+P", "-", "  退出(&X)", "查看(&V)",
                                            "  只显示不符合和无效(&N)", "帮助(&H)", "  关于 Zembrook(&A)..."}));
        const WindowHandle sheets = ListOf(window, 0);
        EXPECT_EQ(ListHeaders(sheets), (std::vector<std::string>{"工作表", "校核", "设备数", "符合", "不符合", "输入无效"}));
        const Grid shown = ListRows(sheets);
        // A fatal check, because rows up to shown[3] are indexed below.
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(Column(shown, 0), (std::vector<std::string>{"封面", "风机", "冷水机组", "空调水泵"}));
        // A sheet that cannot be checked still has its row, with the reason in place of the
        // check's title: the cover sheet has no header, and the pump sheet lacks two values that
        // hold for the whole sheet.
        EXPECT_EQ(shown[0][1], "未识别，未校核（前 20 行里没有表头）");
        EXPECT_EQ(shown[3][1], "缺少统一取值：供回水温差(℃)、最大输送能效比");
        // Adds up the fan and chiller sheets alone. The status bar's totals must equal this sum,
        // so the cover and the unchecked pump sheet may add no units to them.
        Counts total;
        for (const auto& [sheet, keyword] : {std::pair{"风机", "fan"}, std::pair{"冷水机组", "cop"}}) {
            SCOPED_TRACE(sheet);
            const Table table = CheckedTable(project.path, sheet);
            const Counts counts = CountsOf(table);
            const int row = RowNamed(sheets, sheet);
            EXPECT_EQ(shown[static_cast<std::size_t>(row)][1], batch::FindCheck(keyword)->title);
            EXPECT_EQ(Tail(shown[static_cast<std::size_t>(row)], 2), CountsRow(counts));
            // Selecting the sheet is what fills the unit list, so the click has to come before the
            // list is read.
            ClickRow(sheets, row);
            const WindowHandle units = ListOf(window, 1);
            // The list's own headers are passed in, so that the expected rows are built for the
            // columns on show.
            EXPECT_EQ(ListRows(units), ExpectedUnits(table, keyword, ListHeaders(units)));
            total.units += counts.units, total.comply += counts.comply, total.fail += counts.fail,
                total.invalid += counts.invalid;
        }
        EXPECT_EQ(StatusBarText(window.GetSafeHandle()),
                  "project.xlsx　4 张工作表　" + std::to_string(total.units) + " 台设备　符合 " +
                      std::to_string(total.comply) + "　不符合 " + std::to_string(total.fail) + "　输入无效 " +
                      std::to_string(total.invalid) + "　依据 GB 50189-2005");
        // The lists are named for screen readers.
        EXPECT_EQ(AccessibleName(sheets), "工作表");
        EXPECT_EQ(AccessibleName(ListOf(window, 1)), "设备");
    });
    EXPECT_TRUE(messages.texts.empty());
}

TEST(ScheduleWindow, VerdictsShowInTheDialogsColours) {
    Project project;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        ClickRow(ListOf(window, 0), RowNamed(ListOf(window, 0), "风机"));
        const WindowHandle units = ListOf(window, 1);
        const Table table = CheckedTable(project.path, "风机");
        const int verdict = ColumnNamed(units, "结论");
        // Nothing has been sorted yet, so row n of the list is row n of the table.
        for (int row = 0; row < static_cast<int>(table.rows.size()); ++row) {
            const std::string said = table.Field(static_cast<std::size_t>(row), "verdict");
            // The order of the tests matters. 不符合 contains 符合, so looking for 符合 first would take
            // a failing unit for a passing one; here an invalid input is matched whole, then 不符合
            // is searched for, and what is left counts as complying.
            const std::uint32_t expected = said == "输入无效"                            ? kInvalidBrown
                                           : said.find("不符合") != std::string::npos ? kRed
                                                                                      : kDarkGreen;
            const std::vector<std::uint32_t> colours = CellTextColours(units, row, verdict);
            EXPECT_TRUE(Paints(colours, expected)) << said;
            // The colour belongs to the verdict cell alone: the unit's name in the same row must
            // not be painted in it.
            EXPECT_FALSE(Paints(CellTextColours(units, row, 0), expected)) << said;
        }
    });
}

TEST(ScheduleWindow, AFileDroppedOnTheEmptyWindowOpens) {
    Folder folder;
    const std::string csv = folder.Path("fans.csv");
    WriteFile(csv, FanScheduleCsv());
    RunWindow(std::nullopt, [&](CScheduleWnd& window) {
        // With no file the title is the bare window name and saving is disabled. Both are compared
        // again after the drop, which shows that the change came from the file.
        EXPECT_EQ(Text(window.GetSafeHandle()), "设备表校核");
        EXPECT_FALSE(MenuCommandEnabled(window.GetSafeHandle(), kCommandSave));
        DropFiles(window.GetSafeHandle(), {csv});
        WaitUntilIdle(window);
        EXPECT_EQ(Text(window.GetSafeHandle()), "fans.csv - 设备表校核");
        const Table table = CheckedTable(csv, "");
        const Grid sheets = ListRows(ListOf(window, 0));
        ASSERT_EQ(sheets.size(), 1u);
        // A CSV file has no sheets of its own, so its file name fills the single row of the sheet
        // list.
        EXPECT_EQ(sheets[0][0], "fans.csv");
        EXPECT_EQ(Tail(sheets[0], 2), CountsRow(CountsOf(table)));
        const WindowHandle units = ListOf(window, 1);
        EXPECT_EQ(ListRows(units), ExpectedUnits(table, "fan", ListHeaders(units)));
        EXPECT_TRUE(MenuCommandEnabled(window.GetSafeHandle(), kCommandSave));
    });
}

TEST(ScheduleWindow, AHeaderClickSortsTheWorstMarginFirstAndTheFilterKeepsTheFailingUnits) {
    Project project;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        ClickRow(ListOf(window, 0), RowNamed(ListOf(window, 0), "风机"));
        const WindowHandle units = ListOf(window, 1);
        const Table table = CheckedTable(project.path, "风机");
        // Builds the expected order from the separately checked table. A unit whose margin cannot
        // be read gets -1e300 and so sorts below any real margin, at the end where the worst units
        // are.
        std::vector<std::pair<double, std::string>> margins;
        for (std::size_t row = 0; row < table.rows.size(); ++row)
            margins.emplace_back(ReadWholeNumber(table.Field(row, "margin")).value_or(-1e300), table.Field(row, "编号"));
        // Pairs compare by margin first and by name second, so units with equal margins, including
        // those that share -1e300, are expected in the order of their names.
        std::stable_sort(margins.begin(), margins.end());
        std::vector<std::string> ascending;
        for (const auto& [margin, name] : margins)
            ascending.push_back(name);
        const int margin = ColumnNamed(units, "余量");
        ClickHeader(units, margin);
        EXPECT_EQ(Column(ListRows(units), 0), ascending);
        // A second click on the same header turns the order round. The whole list is expected
        // reversed, ties included.
        ClickHeader(units, margin);
        EXPECT_EQ(Column(ListRows(units), 0), std::vector<std::string>(ascending.rbegin(), ascending.rend()));

        std::vector<std::string> failing;
        // The filter has to keep the sort order in force, which is descending after the second
        // click. So the names are walked in that order and each is looked up in the table for its
        // verdict. Units with invalid input count as failing here too.
        for (const std::string& name : std::vector<std::string>(ascending.rbegin(), ascending.rend())) {
            for (std::size_t row = 0; row < table.rows.size(); ++row) {
                const std::string verdict = table.Field(row, "verdict");
                if (table.Field(row, "编号") == name &&
                    (verdict.find("不符合") != std::string::npos || verdict == "输入无效"))
                    failing.push_back(name);
            }
        }
        EXPECT_FALSE(MenuCommandChecked(window.GetSafeHandle(), kCommandFailingOnly));
        ChooseMenuCommand(window.GetSafeHandle(), kCommandFailingOnly);
        EXPECT_TRUE(MenuCommandChecked(window.GetSafeHandle(), kCommandFailingOnly));
        EXPECT_EQ(Column(ListRows(units), 0), failing);
    });
}

TEST(ScheduleWindow, EnterOpensAUnitInItsOwnDialogFilledInAndChecked) {
    Project project;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        ClickRow(ListOf(window, 0), RowNamed(ListOf(window, 0), "风机"));
        const WindowHandle units = ListOf(window, 1);
        // A copy taken before the dialog opens. It supplies the verdict the dialog must show, and
        // at the end it proves that opening a unit and leaving with Escape changes nothing in the
        // list.
        const Grid before = ListRows(units);
        const int row = RowNamed(units, "AHU-2");
        ClickRow(units, row);
        // The expectations inside the callback run only if a window appears, so the flag is what
        // catches Enter opening nothing.
        bool opened = false;
        OnNextWindow([&](WindowHandle dialog) {
            opened = true;
            EXPECT_EQ(Text(dialog), "风机单位风量耗功率限值");
            EXPECT_EQ(Owner(dialog), window.GetSafeHandle());
            const auto control = [&](int id) { return DialogItem(dialog, id); };
            EXPECT_EQ(Text(control(IDC_PCL_PRESSURE)), "1350");
            EXPECT_EQ(Text(control(IDC_PCL_EFFICIENCY)), "68");
            EXPECT_TRUE(IsTicked(control(IDC_PCL_PREHEAT_COIL)));
            EXPECT_EQ(Text(control(IDC_PCL_LIMIT_LABEL)), "单位风量耗功率限值[W/(m^3/h)]: 0.42");
            EXPECT_EQ(Text(control(IDC_PCL_VERDICT)), before[static_cast<std::size_t>(row)].back());
            // Red fits the inputs: 1350 / (0.68 x 3600) = 0.551, which is above 0.42 and still
            // above 0.455, the limit with the 0.035 preheat allowance added.
            EXPECT_TRUE(Paints(PaintedColours(control(IDC_PCL_VERDICT)), kRed));
            PressKey(control(IDC_PCL_PRESSURE), Key::Escape);
        });
        PressKey(units, Key::Enter);
        EXPECT_TRUE(opened);
        EXPECT_EQ(ListRows(units), before);
    });
}

TEST(ScheduleWindow, ValuesForAWholeSheetCheckItAsZembrookCheckDoesWithSet) {
    Project project;
    MessageLog messages;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        const WindowHandle sheets = ListOf(window, 0);
        const int pumps = RowNamed(sheets, "空调水泵");
        ClickRow(sheets, pumps);
        EXPECT_TRUE(MenuCommandEnabled(window.GetSafeHandle(), kCommandSheetValues));
        // Queued here, but it runs at the Enter key below, which opens the dialog for the selected
        // sheet.
        OnNextWindow([&](WindowHandle dialog) {
            EXPECT_EQ(Text(dialog), "补充统一取值");
            const auto control = [&](int id) { return DialogItem(dialog, id); };
            EXPECT_EQ(AccessibleName(control(1111)), "供回水温差(℃)："); // as the dialogs name a field
            // OK with the fields still empty must bring up one message naming the field and leave
            // the dialog open. The lines after it go on to fill in the same dialog and press OK
            // again.
            Click(control(IDOK));
            EXPECT_EQ(messages.texts, (std::vector<std::string>{"供回水温差(℃)：请输入数值"}));
            TypeInto(control(1111), "5");
            TypeInto(control(1114), "空调冷水管道");
            Click(control(IDOK));
        });
        PressKey(sheets, Key::Enter);
        WaitUntilIdle(window);
        // The two values typed above, under the keywords the check uses for them. The separate
        // check must be given the same ones, or the rows compared below would differ.
        const std::vector<batch::Given> given = {{"delta_t", "5"}, {"cell", "空调冷水管道"}};
        const Table table = CheckedTable(project.path, "空调水泵", given);
        // Read again after the run: a grid from ListRows is a copy and does not follow the list.
        const Grid shown = ListRows(sheets);
        // The check's title now carries the values that were supplied, so a reader of the list can
        // see what the results rest on.
        EXPECT_EQ(shown[static_cast<std::size_t>(pumps)][1], "水系统输送能效比（供回水温差(℃) 5，单元格 空调冷水管道）");
        const WindowHandle units = ListOf(window, 1);
        EXPECT_EQ(ListRows(units), ExpectedUnits(table, "water", ListHeaders(units)));
    });
}

TEST(ScheduleWindow, SavesWhatZembrookCheckWritesAndTheReportOpensInTheBrowser) {
    Project project;
    MessageLog messages;
    FileDialogs files;
    OpenedDocuments opened;
    RunWindow(project.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        const WindowHandle units = ListOf(window, 1);
        const std::string saved = project.folder.Path("checked.xlsx");
        // The answer must be in place before Ctrl+S, since the save asks for its path while the
        // key is being handled.
        files.answers = {saved};
        PressCtrl(units, 'S');
        WaitUntilIdle(window);
        ASSERT_EQ(files.requests.size(), 1u);
        // The proposed name puts -校核 after the schedule's own name and stays in its folder, so
        // accepting it does not overwrite the schedule.
        EXPECT_EQ(files.requests[0].proposed, project.folder.Path("project-校核.xlsx"));
        const std::string reference = project.folder.Path("reference.xlsx");
        // Writes a second workbook from the same schedule without the window. The two are compared
        // by the texts of their sheets and not byte by byte.
        WriteCheckedWorkbook(project.path, reference, "", {});
        for (const char* sheet : {"风机", "冷水机组", "汇总"})
            EXPECT_EQ(SheetTexts(saved, sheet), SheetTexts(reference, sheet)) << sheet;

        // Never over the schedule.
        const std::string before = ReadFile(project.path);
        // Answers the save with the path of the schedule itself. The window must refuse with a
        // message, and the file must hold the same bytes as before.
        files.answers = {project.path};
        PressCtrl(units, 'S');
        WaitUntilIdle(window);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_NE(messages.texts[0].find("就是设备表"), std::string::npos);
        EXPECT_EQ(ReadFile(project.path), before);

        // The 计算书: the project's name first, then the file, then the browser.
        const std::string report = project.folder.Path("report.html");
        files.answers = {report};
        OnNextWindow([&](WindowHandle dialog) {
            const WindowHandle field = DialogItem(dialog, IDC_PROJECT_NAME);
            EXPECT_EQ(Text(field), "某办公楼 暖通空调设备表");
            // The proposed name is selected whole, so typing replaces it, while Enter accepts it
            // as it stands.
            EXPECT_TRUE(AllSelected(field));
            PressKey(field, Key::Enter);
        });
        PressCtrl(units, 'P');
        WaitUntilIdle(window);
        // The third request by now, after the two saves, hence back().
        EXPECT_EQ(files.requests.back().proposed, project.folder.Path("project-计算书.html"));
        EXPECT_EQ(opened.paths, (std::vector<std::string>{report}));
        EXPECT_NE(ReadFile(report).find("某办公楼 暖通空调设备表"), std::string::npos);
    });
}

TEST(ScheduleWindow, CancellingARunKeepsTheScheduleShownBeforeAndABadFileSaysWhy) {
    Folder folder;
    const std::string small = folder.Path("fans.csv");
    const std::string other = folder.Path("other.csv");
    const std::string damaged = folder.Path("damaged.xlsx");
    WriteFile(small, FanScheduleCsv());
    WriteFile(other, FanScheduleCsv());
    // Starts with the ZIP signature that an xlsx file has, so the file passes for one by its first
    // bytes and has to be refused for what follows them.
    WriteFile(damaged, std::string("PK\x03\x04") + " not a workbook");
    MessageLog messages;
    RunWindow(small, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        const Grid units = ListRows(ListOf(window, 1));
        window_cases::HeldRuns held; // the run goes on until the test lets it
        DropFiles(window.GetSafeHandle(), {other});
        // Waits until the run is held, so that the cancel below meets a run in progress and not
        // one that has yet to start or has already ended.
        WaitFor([&] { return held.Waiting() == 1; });
        const WindowHandle cancel = ChildOfClass(window.GetSafeHandle(), "Button");
        EXPECT_TRUE(IsShown(cancel));
        EXPECT_EQ(Text(cancel), "取消");
        PressKey(ListOf(window, 1), Key::Escape);
        // The run is still held at this point. The window must be free at once and not wait for
        // the run to notice that it was cancelled.
        EXPECT_FALSE(window.Busy()) << "the window waits for no run";
        // Now the cancelled run may finish. Its late result must not reach the window, which is
        // why messages are pumped before the title and rows are compared.
        held.Release();
        Pump();
        EXPECT_FALSE(IsShown(cancel));
        // The title is what tells the two schedules apart: both files were written with the same
        // contents, so the rows alone would match either way.
        EXPECT_EQ(Text(window.GetSafeHandle()), "fans.csv - 设备表校核");
        EXPECT_EQ(ListRows(ListOf(window, 1)), units);
        EXPECT_TRUE(messages.texts.empty());

        DropFiles(window.GetSafeHandle(), {damaged});
        WaitUntilIdle(window);
        std::string line;
        // Opening the damaged file directly yields the reason in line. The window must show that
        // very text, so its wording is not repeated here.
        EXPECT_FALSE(batch::Schedule::Open(damaged, std::nullopt, {}, {}, line));
        EXPECT_EQ(messages.texts, (std::vector<std::string>{line}));
        // A file that fails to open leaves the schedule on show in place.
        EXPECT_EQ(ListRows(ListOf(window, 1)), units);

        // Closing during a run goes at once: the test ends, the run is told to stop.
        window_cases::HeldRuns again;
        DropFiles(window.GetSafeHandle(), {other});
        WaitFor([&] { return again.Waiting() == 1; });
    });
}

TEST(ScheduleWindow, TabMovesBetweenTheListsAndF5ReadsTheFileAgain) {
    Folder folder;
    const std::string csv = folder.Path("fans.csv");
    WriteFile(csv, FanScheduleCsv());
    RunWindow(csv, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        const WindowHandle sheets = ListOf(window, 0);
        const WindowHandle units = ListOf(window, 1);
        // Two presses of Tab go round both lists, from the units to the sheets and back.
        PressKey(units, Key::Tab);
        EXPECT_EQ(Focused(), sheets);
        PressKey(sheets, Key::Tab);
        EXPECT_EQ(Focused(), units);
        // Typing a name's first letters goes to that unit, as in any list.
        TypeInto(units, "PA");
        // Fatal, because the selection is dereferenced on the next line.
        ASSERT_TRUE(window.List(1).GetSelection().has_value());
        EXPECT_EQ(ListRows(units)[*window.List(1).GetSelection()][0], "PAU-1");

        std::string fixed = FanScheduleCsv();
        // Gives EF-2 the efficiency it lacks. The 10 is the length of the text searched for, so
        // exactly that piece is replaced and the rest of its row stays. If the text were absent,
        // replace would throw.
        fixed.replace(fixed.find("EF-2,650,,"), 10, "EF-2,650,55,");
        WriteFile(csv, fixed);
        PressKey(units, Key::F5);
        WaitUntilIdle(window);
        const Table table = CheckedTable(csv, "");
        // No invalid unit is left once EF-2 has its efficiency, so the list compared next can
        // match only if F5 read the file from disk again.
        EXPECT_EQ(CountsOf(table).invalid, 0u);
        EXPECT_EQ(ListRows(units), ExpectedUnits(table, "fan", ListHeaders(units)));
    });
}

// Like Project, with the workbook of window_cases. Here too folder has to be declared before path.
struct Trust {
    Folder folder;
    std::string path = folder.Path("trust.xlsx");
    Trust() { WriteWorkbook(path, window_cases::TrustWorkbook()); }
};

// Opens a sheet's unit in its dialog by Enter, `script` run on the dialog (which is closed
// after it); returns the unit's row as the list shows it.
std::vector<std::string> OpenUnit(CScheduleWnd& window, const char* sheet, const char* unit,
                                  const std::function<void(WindowHandle dialog)>& script) {
    const WindowHandle sheets = ListOf(window, 0);
    const WindowHandle units = ListOf(window, 1);
    ClickRow(sheets, RowNamed(sheets, sheet));
    const int row = RowNamed(units, unit);
    // Copied before the dialog opens, so that the caller can hold the dialog against the row as it
    // was listed.
    const std::vector<std::string> shown = ListRows(units)[static_cast<std::size_t>(row)];
    ClickRow(units, row);
    bool opened = false;
    OnNextWindow([&](WindowHandle dialog) {
        opened = true;
        script(dialog);
        // Closes the dialog on behalf of the script, which therefore must leave it open.
        PressKey(dialog, Key::Escape);
    });
    PressKey(units, Key::Enter);
    EXPECT_TRUE(opened) << unit;
    return shown;
}

TEST(ScheduleWindow, EverySheetSaysWhatBecameOfItAndNoneCostsAnother) {
    Trust trust;
    MessageLog messages;
    RunWindow(trust.path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        const WindowHandle sheets = ListOf(window, 0);
        const Grid shown = ListRows(sheets);
        // Fatal, since the loop uses the list's row numbers to index the table of expected sheets.
        // The sheets must also come in the order of that table.
        ASSERT_EQ(shown.size(), std::size(window_cases::kTrustSheets));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i][0], window_cases::kTrustSheets[i].sheet);
            EXPECT_EQ(shown[i][1], window_cases::kTrustSheets[i].check) << shown[i][0];
        }
        ClickRow(sheets, RowNamed(sheets, "热水泵"));
        // For this sheet no values can be supplied, so the command is disabled, unlike for the
        // pump sheet in the earlier test.
        EXPECT_FALSE(MenuCommandEnabled(window.GetSafeHandle(), kCommandSheetValues));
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
            // Emptied for each unit, so that the comparison in the callback sees the message of
            // this unit alone.
            messages.texts.clear();
            OpenUnit(window, refusal.sheet, refusal.unit, [&](WindowHandle dialog) {
                // The message comes up as the dialog opens, and it is already logged when the
                // callback runs.
                EXPECT_EQ(messages.texts, std::vector<std::string>{refusal.message});
                // A field of 0 means that no particular control is expected to have the focus.
                if (refusal.field) {
                    EXPECT_EQ(ControlId(FocusedControl(dialog)), refusal.field);
                }
                for (const int id : {IDC_COP_VERDICT, IDC_PCL_VERDICT}) {
                    // The loop tries the verdict labels of both kinds of dialog. One that the open
                    // dialog lacks gives a null handle and is passed over.
                    if (const WindowHandle label = DialogItem(dialog, id)) {
                        EXPECT_FALSE(Paints(PaintedColours(label), kRed));
                        EXPECT_FALSE(Paints(PaintedColours(label), kDarkGreen));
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
            const std::vector<std::string> shown = OpenUnit(window, unit.sheet, unit.unit, [&](WindowHandle dialog) {
                // A negative type or preheat means that the unit has nothing of that kind to
                // compare. For preheat, 1 expects the box ticked and 0 expects it clear.
                if (unit.type >= 0) {
                    EXPECT_EQ(ChosenItem(DialogItem(dialog, IDC_COP_TYPE)), unit.type);
                }
                if (unit.preheat >= 0) {
                    EXPECT_EQ(IsTicked(DialogItem(dialog, IDC_PCL_PREHEAT_COIL)), unit.preheat == 1);
                }
                for (const int id : {IDC_COP_VERDICT, IDC_PCL_VERDICT}) {
                    if (const WindowHandle label = DialogItem(dialog, id)) verdict = Text(label);
                }
            });
            // Whichever dialog opened, its verdict must read the same as the last cell of the
            // unit's row. If neither label was found, verdict is still empty and does not match a
            // listed verdict.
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
        const WindowHandle sheets = ListOf(window, 0);
        const int pumps = RowNamed(sheets, "供暖循环泵");
        ClickRow(sheets, pumps);
        OnNextWindow([&](WindowHandle dialog) {
            // This sheet's check reads no table, so the dialog must lack the control that would
            // look one up.
            EXPECT_FALSE(DialogItem(dialog, 1190)) << "no table to look up";
            for (std::size_t i = 0; i < window_cases::kHeatingPumpValues.size(); ++i) {
                // The ids of the value fields rise by a fixed step from the first one. Value i is
                // typed into field i, so kHeatingPumpValues has to be in the order of the fields
                // on the dialog.
                const int id = window_cases::kFirstValueField + static_cast<int>(i) * window_cases::kValueFieldStep;
                TypeInto(DialogItem(dialog, id), window_cases::kHeatingPumpValues[i].value);
            }
            Click(DialogItem(dialog, IDOK));
        });
        PressKey(sheets, Key::Enter);
        WaitUntilIdle(window);
        // The array typed into the dialog is also handed to the separate check, so both work from
        // the same values.
        const Table table = CheckedTable(trust.path, "供暖循环泵", window_cases::kHeatingPumpValues);
        EXPECT_EQ(Tail(ListRows(sheets)[static_cast<std::size_t>(pumps)], 2), CountsRow(CountsOf(table)));
        const WindowHandle units = ListOf(window, 1);
        EXPECT_EQ(ListRows(units), ExpectedUnits(table, "ehr", ListHeaders(units)));
    });
    EXPECT_TRUE(messages.texts.empty());
}

// Picks an item of a closed drop-down list by the keys, as a keyboard user does.
void KeyPick(WindowHandle dialog, int id, const std::string& text) {
    const WindowHandle list = DialogItem(dialog, id);
    // Ends this helper only; the calling test goes on after the failure.
    ASSERT_TRUE(list) << id;
    // Home goes to the first item, so the search downwards covers the whole list whatever was
    // chosen before.
    PressKey(list, Key::Home);
    // Stops at the wanted text. The item count bounds the loop, so a text that is not in the list
    // ends at the expectation below and does not run on for ever.
    for (int i = 0; i < ListCount(list) && ListItemText(list, ChosenItem(list)) != text; ++i)
        PressKey(list, Key::Down);
    EXPECT_EQ(ListItemText(list, ChosenItem(list)), text) << id;
}

TEST(ScheduleWindow, ColumnsChosenByHandAreRememberedForTheHeader) {
    OwnSettings settings;
    Folder folder;
    const std::string path = folder.Path("house.xlsx");
    const std::string next = folder.Path("next.xlsx");
    WriteWorkbook(path, window_cases::HouseStyleWorkbook());
    // Same headers, but the unit is called N-1, which later shows that the rows come from this
    // file and not from the first one.
    WriteWorkbook(next, window_cases::HouseStyleWorkbook("N-1"));
    MessageLog messages;
    RunWindow(path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        const WindowHandle sheets = ListOf(window, 0);
        ClickRow(sheets, 0);
        // With its header not recognised the sheet lists no units, and the command for choosing
        // columns is enabled for it.
        EXPECT_TRUE(ListRows(ListOf(window, 1)).empty());
        EXPECT_TRUE(MenuCommandEnabled(window.GetSafeHandle(), kCommandColumns));
        bool opened = false;
        OnNextWindow([&](WindowHandle dialog) {
            opened = true;
            EXPECT_EQ(Text(dialog), "指定列");
            EXPECT_EQ(Focused(), DialogItem(dialog, CColumnChoiceDlg::kCheckList));
            // Nothing is remembered for this header yet, so there is nothing to forget.
            EXPECT_FALSE(IsEnabled(DialogItem(dialog, CColumnChoiceDlg::kForget)));
            for (const window_cases::ColumnPick& pick : window_cases::kHouseStylePicks) {
                KeyPick(dialog, CColumnChoiceDlg::ColumnList(pick.row), pick.column);
                const WindowHandle units = DialogItem(dialog, CColumnChoiceDlg::UnitList(pick.row));
                // The list of units of measure is expected to be usable exactly where the pick
                // names a unit; for the other columns it must be hidden or disabled.
                EXPECT_EQ(IsShown(units) && IsEnabled(units), pick.unit != nullptr) << pick.column;
                if (pick.unit) KeyPick(dialog, CColumnChoiceDlg::UnitList(pick.row), pick.unit);
            }
            EXPECT_EQ(AccessibleName(DialogItem(dialog, CColumnChoiceDlg::ColumnList(4))), "制冷量(kW)：");
            // Gives one column to two fields on purpose. OK must refuse with a message naming both
            // and keep the dialog open; setting the second choice back to （无） then lets OK
            // through.
            KeyPick(dialog, CColumnChoiceDlg::ColumnList(5), "电量");
            Click(DialogItem(dialog, IDOK));
            EXPECT_EQ(messages.texts, std::vector<std::string>{"“电量”选给了性能系数(W/W)和输入功率(kW)，一列只能是一项"});
            KeyPick(dialog, CColumnChoiceDlg::ColumnList(5), "（无）");
            Click(DialogItem(dialog, IDOK));
        });
        PressKey(sheets, Key::Enter);
        // If the dialog never opened, no columns were chosen and the rest of the script would have
        // nothing to test.
        ASSERT_TRUE(opened);
        WaitUntilIdle(window);
        EXPECT_EQ(ListRows(sheets)[0][1], "冷水机组制冷性能系数(COP)（指定列）");
        ClickRow(sheets, 0);
        const WindowHandle units = ListOf(window, 1);
        for (const auto& [title, text] : window_cases::kHouseStyleUnit)
            EXPECT_EQ(ListRows(units)[0][static_cast<std::size_t>(ColumnNamed(units, title))], text) << title;
        EXPECT_TRUE(StatusBarText(window.GetSafeHandle()).ends_with("按记住的指定列读取：主机"))
            << StatusBarText(window.GetSafeHandle());

        // The next schedule drawn from the same template is read so at once.
        DropFiles(window.GetSafeHandle(), {next});
        WaitUntilIdle(window);
        // No dialog was opened for this file: the choice made for the first workbook is applied
        // because the header is the same.
        EXPECT_EQ(ListRows(sheets)[0][1], "冷水机组制冷性能系数(COP)（指定列）");
        ClickRow(sheets, 0);
        EXPECT_EQ(ListRows(ListOf(window, 1))[0][0], "N-1");

        // Chosen again, the dialog shows what was remembered; 忘记 forgets it.
        OnNextWindow([&](WindowHandle dialog) {
            const WindowHandle capacity = DialogItem(dialog, CColumnChoiceDlg::ColumnList(4));
            const WindowHandle unit = DialogItem(dialog, CColumnChoiceDlg::UnitList(4));
            EXPECT_EQ(ListItemText(capacity, ChosenItem(capacity)), "能力");
            EXPECT_EQ(ListItemText(unit, ChosenItem(unit)), "RT");
            Click(DialogItem(dialog, CColumnChoiceDlg::kForget));
        });
        ChooseMenuCommand(window.GetSafeHandle(), kCommandColumns);
        WaitUntilIdle(window);
        // rfind with position 0 tests whether the text starts this way. Once forgotten, the sheet
        // is back to being unrecognised without the file being opened again.
        EXPECT_EQ(ListRows(sheets)[0][1].rfind("未识别，未校核", 0), 0u) << ListRows(sheets)[0][1];
    });
    // The one message is the refusal of the column chosen twice; reading, remembering and
    // forgetting add none.
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST(ScheduleWindow, TheProjectsStandardAndZoneCheckChillersAgainst2015AndAreRemembered) {
    OwnSettings settings;
    Folder folder;
    const std::string path = folder.Path("project.xlsx");
    WriteWorkbook(path, ProjectWorkbook());
    MessageLog messages;
    RunWindow(path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        const WindowHandle sheets = ListOf(window, 0);
        const int chillers = RowNamed(sheets, "冷水机组");
        EXPECT_NE(StatusBarText(window.GetSafeHandle()).find(window_cases::kStatus2005), std::string::npos);
        ClickRow(sheets, chillers);
        // Reads the list afresh at each call, so the same lambda serves before and after the
        // change of standard. The chiller sheet must be the selected one when it is called.
        const auto limitOf = [&](const char* unit) {
            const WindowHandle units = ListOf(window, 1);
            return ListRows(units)[static_cast<std::size_t>(RowNamed(units, unit))]
                                  [static_cast<std::size_t>(ColumnNamed(units, "限值"))];
        };
        for (const window_cases::ChillerLimit& limit : window_cases::kChillerLimits)
            EXPECT_EQ(limitOf(limit.unit), limit.limit2005);

        // 2015 without a zone: the chillers want one, as a value for the whole sheet.
        bool opened = false;
        OnNextWindow([&](WindowHandle dialog) {
            opened = true;
            EXPECT_EQ(Text(dialog), "项目设置");
            EXPECT_EQ(Focused(), DialogItem(dialog, kProjectStandard));
            // The zone becomes available once the 2015 standard is chosen, as the next lines show.
            EXPECT_FALSE(IsEnabled(DialogItem(dialog, kProjectZone))) << "no zone under 2005";
            KeyPick(dialog, kProjectStandard, window_cases::kStandard2015Item);
            EXPECT_TRUE(IsEnabled(DialogItem(dialog, kProjectZone)));
            EXPECT_EQ(AccessibleName(DialogItem(dialog, kProjectZone)), "气候区(Z)：");
            // OK is accepted without a zone. What is missing then shows in the sheet's row, not as
            // a message box.
            Click(DialogItem(dialog, IDOK));
        });
        ChooseMenuCommand(window.GetSafeHandle(), kCommandProject);
        ASSERT_TRUE(opened);
        WaitUntilIdle(window);
        EXPECT_EQ(ListRows(sheets)[static_cast<std::size_t>(chillers)][1], "缺少统一取值：气候区");

        // And with one: Table 4.2.10's limits, the standard on the status line.
        OnNextWindow([&](WindowHandle dialog) {
            // The standard is not picked again: the dialog must have kept 2015 from the first
            // time, or the zone's list would be disabled.
            KeyPick(dialog, kProjectZone, window_cases::kZoneItem);
            Click(DialogItem(dialog, IDOK));
        });
        ChooseMenuCommand(window.GetSafeHandle(), kCommandProject);
        WaitUntilIdle(window);
        EXPECT_NE(StatusBarText(window.GetSafeHandle()).find(window_cases::kStatus2015), std::string::npos)
            << StatusBarText(window.GetSafeHandle());
        // Selected again after the run, because limitOf reads the units of the selected sheet.
        ClickRow(sheets, chillers);
        for (const window_cases::ChillerLimit& limit : window_cases::kChillerLimits)
            EXPECT_EQ(limitOf(limit.unit), limit.limit2015);

        // A chiller opens its calculation, not the 2005 dialog; 复制 copies it.
        SetClipboardText("");
        bool shown = false;
        OnNextWindow([&](WindowHandle dialog) {
            shown = true;
            EXPECT_EQ(Text(dialog), "冷水机组制冷性能系数(COP) - CH-1");
            std::vector<std::string> lines;
            // The lines of the calculation have consecutive ids from 1300, so the first id without
            // a control ends the loop.
            for (int id = 1300; DialogItem(dialog, id); ++id) lines.push_back(Text(DialogItem(dialog, id)));
            EXPECT_NE(std::find(lines.begin(), lines.end(), window_cases::kChiller2015Limit), lines.end());
            Click(DialogItem(dialog, kCalculationCopy));
            EXPECT_EQ(ClipboardText().rfind("CH-1", 0), 0u);
            EXPECT_NE(ClipboardText().find(window_cases::kChiller2015Limit), std::string::npos);
            PressKey(dialog, Key::Escape);
        });
        const WindowHandle units = ListOf(window, 1);
        ClickRow(units, RowNamed(units, "CH-1"));
        PressKey(units, Key::Enter);
        EXPECT_TRUE(shown);
    });
    EXPECT_TRUE(messages.texts.empty());
    // Remembered for the next start.
    RunWindow(path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        // A new window on the same file shows the 2015 standard at once, with no project dialog
        // opened in this run.
        EXPECT_NE(StatusBarText(window.GetSafeHandle()).find(window_cases::kStatus2015), std::string::npos);
    });
}

TEST(ScheduleWindow, AtItsDefaultSizeAUnitsWholeRowShowsOnASmallScreen) {
    Folder folder;
    const std::string path = folder.Path("widest.xlsx");
    WriteWorkbook(path, window_cases::WidestRowsWorkbook());
    RunWindow(path, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        EXPECT_LE(OuterWidth(window.GetSafeHandle()), window_cases::kSmallScreenWidth);
        EXPECT_LE(OuterHeight(window.GetSafeHandle()), window_cases::kSmallScreenHeight);
        const WindowHandle sheets = ListOf(window, 0);
        // Fatal, as the loop below goes through four sheets by number.
        ASSERT_EQ(ListRows(sheets).size(), 4u);
        for (int sheet = 0; sheet < 4; ++sheet) {
            ClickRow(sheets, sheet);
            const WindowHandle units = ListOf(window, 1);
            const Grid rows = ListRows(units);
            // An empty list would make the width checks pass without having measured anything.
            ASSERT_FALSE(rows.empty()) << ListRows(sheets)[static_cast<std::size_t>(sheet)][1];
            int widest = 0;
            // The verdict is the last cell of a row, so this finds the widest verdict text of the
            // sheet.
            for (const std::vector<std::string>& row : rows)
                widest = std::max(widest, ListTextWidth(units, row.back()));
            std::vector<int> widths = ListColumnWidths(units);
            const int verdict = widths.back();
            widths.pop_back();
            // Sums the columns before the verdict. What must fit is the verdict's text and not its
            // whole column: with 700 for the other columns and a widest text of 194, the list
            // needs 700 + 194 + 6 = 900.
            int left = 0;
            for (const int width : widths)
                left += width;
            // The verdict's column, and the list, wide enough for its text whole.
            EXPECT_GE(verdict, widest + 6) << ListRows(sheets)[static_cast<std::size_t>(sheet)][0];
            EXPECT_LE(left + widest + 6, ClientWidth(units))
                << ListRows(sheets)[static_cast<std::size_t>(sheet)][0] << ": frame " << OuterWidth(window.GetSafeHandle());
        }
    });
}

TEST(ScheduleWindow, ARunIsHandedOverAndNeverWaitedFor) {
    Folder folder;
    const std::string first = folder.Path("first.csv");
    const std::string second = folder.Path("second.csv");
    const std::string third = folder.Path("third.csv");
    for (const std::string& path : {first, second, third})
        WriteFile(path, FanScheduleCsv());
    MessageLog messages;
    FileDialogs files;
    RunWindow(first, [&](CScheduleWnd& window) {
        WaitUntilIdle(window);
        const WindowHandle frame = window.GetSafeHandle();
        // The number of the run that has just ended. Results carry the number of their run, and
        // this lets the test hand in one that is out of date.
        const unsigned finished = window.CurrentRun();
        RunResult late;
        late.failure = "不该显示";
        // A result of an earlier run must be dropped. If it were taken, its failure text would
        // come up in a message box; the next call does the same for a finished write.
        window.Finished(finished - 1, std::move(late));
        window.Written(finished - 1, folder.Path("x.xlsx"), batch::Format::Xlsx, WriteResult{});
        EXPECT_TRUE(messages.texts.empty());
        {
            window_cases::HeldRuns held;
            DropFiles(frame, {second});
            WaitFor([&] { return held.Waiting() == 1; });
            // Drops a third file while the second is still being read. The newer run takes over,
            // so after the release the window must end on third.csv. The three files have equal
            // contents, so the title has to tell them apart.
            DropFiles(frame, {third});
            WaitFor([&] { return held.Waiting() == 1 && window.Busy(); });
            held.Release();
            WaitUntilIdle(window);
            EXPECT_EQ(Text(frame), "third.csv - 设备表校核");
        }
        {
            // Each block has its own HeldRuns, so that the runs held in one do not count in the
            // next.
            window_cases::HeldRuns held;
            files.answers = {folder.Path("result.xlsx")};
            PressCtrl(ListOf(window, 1), 'S');
            WaitFor([&] { return held.Waiting() == 1; });
            // While a file is being written, opening is disabled in the menu, but a dropped file
            // is not lost: the progress text names it, and it is opened once the write is done.
            EXPECT_EQ(window.State(), CScheduleWnd::RunState::Writing);
            EXPECT_FALSE(MenuCommandEnabled(frame, kCommandOpen));
            DropFiles(frame, {second});
            EXPECT_NE(ProgressText(frame).find("写完后打开 second.csv"), std::string::npos) << ProgressText(frame);
            held.Release();
            WaitUntilIdle(window);
            // The save must be complete even though another schedule was waiting to be opened.
            EXPECT_FALSE(ReadFile(folder.Path("result.xlsx")).empty());
            EXPECT_EQ(Text(frame), "second.csv - 设备表校核");
        }
        {
            window_cases::HeldRuns held;
            files.answers = {folder.Path("unwritten.xlsx")};
            PressCtrl(ListOf(window, 1), 'S');
            WaitFor([&] { return held.Waiting() == 1; });
            PressKey(ListOf(window, 1), Key::Escape);
            // The write is still held here, yet Escape frees the window at once and both commands
            // are available again.
            EXPECT_EQ(window.State(), CScheduleWnd::RunState::Idle);
            EXPECT_TRUE(MenuCommandEnabled(frame, kCommandOpen));
            EXPECT_TRUE(MenuCommandEnabled(frame, kCommandSave));
        }
        // Nothing of the cancelled save may be found under the chosen name.
        EXPECT_TRUE(ReadFile(folder.Path("unwritten.xlsx")).empty());
        {
            window_cases::HeldRuns held;
            PressKey(ListOf(window, 1), Key::F5);
            WaitFor([&] { return held.Waiting() == 1; });
            // Makes the held run fail instead of finishing. The window must report that in one
            // message and become idle again, or the wait on the next line would time out.
            held.ReleaseFailing();
            WaitUntilIdle(window);
            EXPECT_EQ(messages.texts, std::vector<std::string>{"内部错误：测试"});
        }
    });
}

} // namespace
