/*
 * Drives the main window: commands and drops become background runs, and what a run finds comes
 * back as a post handled by the window. Open and StartWrite hand StartRun a job that works on its
 * own copies and posts progress, then Finished or Written, through the shared mailbox. Every run
 * has a number, and a post whose number is no longer m_runNumber is dropped, which is how replaced
 * and cancelled runs lose their effect. The lists draw from m_view, whose schedule is shared and
 * const, so a dialog or a writer can hold one while the window moves on to another.
 */
#include "schedule_window/schedule_wnd.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <exception>
#include <new>

#include "about/about_dlg.h"
#include "platform/message_box.h"
#include "res/resource.h"
#include "schedule/check/columns.h"
#include "schedule/settings/settings.h"
#include "schedule/system/system.h"
#include "schedule_window/calculation_dlg.h"
#include "schedule_window/column_choice_dlg.h"
#include "schedule_window/project_dlg.h"
#include "schedule_window/commands.h"
#include "schedule_window/project_name_dlg.h"
#include "schedule_window/sheet_table.h"
#include "schedule_window/sheet_values_dlg.h"
#include "schedule_window/texts.h"
#include "schedule_window/unit_dialog.h"

namespace {

using Status = batch::Outcome::Status;

// Progress is posted to the window no more often than this.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

std::string Count(std::size_t count) {
    return std::to_string(count);
}

// What a run that fails where nobody expected it says, in place of ending the program.
std::string Unexpected(const std::exception_ptr& failure) {
    try {
        // Rethrown because an exception_ptr shows its type only to a catch clause. bad_alloc is
        // caught ahead of std::exception, its base, or its own text would never be reached.
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "内存不足，设备表太大，无法在这里读完";
    } catch (const std::exception& error) {
        return std::string("内部错误：") + error.what();
    } catch (...) {
    }
    // Reached when what was thrown does not derive from std::exception.
    return "内部错误";
}

} // namespace

// Shared, because jobs keep copies of the pointer: a run that ends late still has a mailbox to
// post to, and OnDestroy closes that mailbox instead of relying on its destruction.
CScheduleWnd::CScheduleWnd() : m_mailbox(std::make_shared<WindowMailbox>(*this)) {}
CScheduleWnd::~CScheduleWnd() = default;

void CScheduleWnd::Run(const std::optional<CString>& path) {
    // Only kept here; OnCreate opens it, after the settings are loaded and the list has its
    // columns.
    m_startPath = path;
    Layout layout;
    layout.title = kWindowTitle;
    layout.iconId = IDR_MAINFRAME;
    layout.menus = {
        {"文件(&F)",
         {{kCommandOpen, "打开(&O)..."},
          {kCommandRecheck, "重新校核(&R)"},
          {kCommandSheetValues, "补充统一取值(&U)..."},
          {kCommandColumns, "指定列(&M)..."},
          {kCommandProject, "项目设置(&J)..."},
          {0, ""},
          {kCommandSave, "保存校核结果(&S)..."},
          {kCommandReport, "生成计算书(&P)..."},
          {0, ""},
          {kCommandExit, "退出(&X)"}}},
        {"查看(&V)", {{kCommandFailingOnly, "只显示不符合和无效(&N)"}}},
        {"帮助(&H)", {{kCommandAbout, "关于 Zembrook(&A)..."}}},
    };
    // Escape's command stands in no menu, and OnCommand ignores it unless a run is on.
    layout.shortcuts = {
        {true, false, 'O', kCommandOpen},   {false, false, kKeyF5, kCommandRecheck},
        {true, false, 'S', kCommandSave},   {true, false, 'P', kCommandReport},
        {false, false, kKeyEscape, kCommandCancel},
    };
    // A unit's whole row, 结论 included, on a screen of 1366 × 768.
    layout.width = 760;
    layout.height = 360;
    layout.minWidth = 280;
    layout.minHeight = 160;
    // List 0 holds the sheets and list 1 the units of the selected sheet; every list handler below
    // relies on these two indexes.
    layout.listNames[0] = kSheetListName;
    layout.listNames[1] = kUnitListName;
    CFrameWnd::Run(layout);
}

void CScheduleWnd::OnCreate() {
    // Loaded before the start file is opened, since Open copies m_project into its job.
    m_project = settings::LoadProject();
    SetPlaceholder(kEmptyHint);
    List(0).SetColumns(SheetColumns());
    CheckCommand(kCommandFailingOnly, false);
    UpdateCommands();
    if (m_startPath) Open(*m_startPath, {});
}

bool CScheduleWnd::OnClose() {
    // A run is told to stop and left to end by itself: the window goes at once.
    m_runs.Abandon();
    return true;
}

void CScheduleWnd::OnDestroy() {
    // However the loop ended: no run posts to the window from now on.
    m_runs.Abandon();
    m_mailbox->Close();
}

// The handlers test the state for themselves and do not rely on UpdateCommands having disabled a
// command that cannot run now.
void CScheduleWnd::OnCommand(unsigned command) {
    switch (command) {
    case kCommandOpen:
        ChooseAndOpen();
        break;
    case kCommandRecheck:
        // Given() brings along the values already entered for sheets, so that checking again does
        // not lose them.
        if (m_view.schedule && !Busy()) Open(m_view.schedule->path, m_view.schedule->Given());
        break;
    case kCommandSheetValues:
        GiveSheetValues();
        break;
    case kCommandColumns:
        ChooseColumns();
        break;
    case kCommandProject:
        ChooseProject();
        break;
    case kCommandSave:
        Save();
        break;
    case kCommandReport:
        WriteReport();
        break;
    case kCommandExit:
        Close();
        break;
    case kCommandFailingOnly:
        // The flag lives in the view; Show and ShowSheet copy it into each new view, so the filter
        // outlasts a change of file or sheet.
        m_view.failingOnly = !m_view.failingOnly;
        CheckCommand(kCommandFailingOnly, m_view.failingOnly);
        OrderUnits();
        break;
    case kCommandAbout: {
        CAboutDlg about;
        about.DoModal();
        break;
    }
    case kCommandCancel:
        if (Busy()) {
            // The order matters: EndRun raises the run number, so a result already posted but not
            // yet handled is dropped too. OpenWhatWaited comes last because it may start a new
            // run, which a later EndRun would turn back to idle.
            m_runs.Abandon();
            EndRun();
            OpenWhatWaited();
        }
        break;
    default:
        break;
    }
}

void CScheduleWnd::OnDropFiles(const std::vector<CString>& paths) {
    if (paths.empty()) return;
    // The results being written are finished first, then the file dropped is opened; a reading
    // is replaced by the new one.
    if (m_state == RunState::Writing) {
        // Only the first of several paths is taken, and another drop during the same write
        // replaces the one waiting.
        m_openAfterWrite = paths.front();
        SetProgress(kProgressBusy, "正在写入，写完后打开 " + sys::FileName(paths.front()));
        return;
    }
    Open(paths.front(), {});
}

void CScheduleWnd::ChooseAndOpen() {
    // Only a write blocks this: a reading under way may be replaced by the file chosen.
    if (m_state == RunState::Writing) return;
    const std::optional<CString> path = AfxChooseFile(this, {false, kScheduleFilter, {"*.xlsx", "*.csv"}, {}});
    if (path) Open(*path, {});
}

// Makes the run current, then starts its job. jobFor is called before this returns, so callers may
// let it capture their arguments by reference; the job it makes runs later and has to hold its own
// copies.
unsigned CScheduleWnd::StartRun(RunState state, const std::function<BackgroundRuns::Job(unsigned run)>& jobFor) {
    const unsigned run = ++m_runNumber; // posts of a run before it no longer count
    m_state = state;
    UpdateCommands();
    std::shared_ptr<WindowMailbox> mailbox = m_mailbox;
    // The second function receives an exception that escaped the job. It only words the reason and
    // leaves the rest to a post, so window state is changed in the same way as for a run that ends
    // normally.
    m_runs.Start(jobFor(run), [this, run, mailbox](std::exception_ptr failure) {
        // The run ends with the reason in a message box, as any failure of its.
        const std::string reason = Unexpected(failure);
        mailbox->Post([this, run, reason] {
            if (run != m_runNumber) return;
            // The state is settled before the message box, which is modal: the window is already
            // idle, or reading the waiting file, while the reason is on screen.
            EndRun();
            OpenWhatWaited();
            AfxMessageBox(reason);
        });
    });
    return run;
}

// Cancelling, an escaped exception and Written each call this after EndRun. Finished need not,
// since a path is stored only while writing and is taken out on each of those ways.
void CScheduleWnd::OpenWhatWaited() {
    // A file dropped while writing waited for the write, however it ended: opened now, and
    // never by a later one.
    if (std::optional<std::string> next = std::exchange(m_openAfterWrite, std::nullopt)) Open(*next, {});
}

// Run numbers therefore rise twice for each run: one started as 1 leaves 2 behind when it ends,
// and the next starts as 3. Progress posted late by run 1 cannot bring the progress display back.
void CScheduleWnd::EndRun() {
    ++m_runNumber; // whatever the run still posts is of no account now
    // Set before UpdateCommands, which asks Busy() to decide what to enable.
    m_state = RunState::Idle;
    HideProgress();
    UpdateCommands();
    ShowStatus();
}

// Returns at once; the shown schedule stays in place until Finished gets a new one. Opening during
// a reading makes the newer run the one that counts.
void CScheduleWnd::Open(const std::string& path, std::vector<SheetValues> given, std::optional<ChoiceChange> change) {
    SetProgress(kProgressBusy, "正在读取 " + sys::FileName(path));
    std::shared_ptr<WindowMailbox> mailbox = m_mailbox;
    // This outer function is called just once, within StartRun, so `given` and `change` can be
    // moved out of it. m_project is copied here too, so the run never reads the member while the
    // window may be changing it.
    StartRun(RunState::Reading, [&](unsigned run) -> BackgroundRuns::Job {
        return [this, run, mailbox, path, given = std::move(given), change = std::move(change),
                project = m_project](const BackgroundRuns::Run& state) {
            RunResult result;
            try {
                // The columns chosen by hand for headers, as they are now (another window may have
                // kept some): read here, never on the window's thread, where a file in their place
                // that is slow or never ends would hold the window.
                std::string unread;
                // `unread` carries the reason the stored choices could not be read. That does not
                // stop the check: it goes on with what was loaded and the reason becomes a notice.
                std::vector<batch::ColumnChoice> choices = settings::LoadColumnChoices(unread);
                std::string reason;
                // The change is applied to the list just loaded and saved before the check, so the
                // check below already uses it.
                if (change) {
                    if (change->remember) batch::Remember(choices, *change->remember);
                    else batch::Forget(choices, change->forget);
                    // A failed save sets the failure and so skips the check: a choice that could
                    // not be kept is not shown as if it were in force. Finished then gives the
                    // reason and leaves the old schedule up.
                    if (!settings::SaveColumnChoices(choices, reason)) result.failure = "无法记住指定列：" + reason;
                    else if (!unread.empty()) unread += "（已另存为 " + std::string(settings::kColumnChoicesCopy) + "）";
                }
                if (result.failure.empty()) {
                    result = CheckScheduleFile(path, given, choices, project, PostedProgress(run, "正在校核", state));
                    if (!unread.empty()) result.notice = "指定列记录无法读取：" + unread;
                }
            } catch (...) {
                // Started afresh, because Finished looks at the schedule first: a result filled
                // before the exception would be shown and its failure never told.
                result = RunResult{};
                result.failure = Unexpected(std::current_exception());
            }
            if (state.Stopped()) return; // abandoned: nobody waits for what it found
            // Behind a shared pointer, so that copying the posted function does not copy the
            // result; Finished gets it by move.
            auto done = std::make_shared<RunResult>(std::move(result));
            mailbox->Post([this, run, done] { Finished(run, std::move(*done)); });
        };
    });
}

// Makes the function a job reports through. It answers false once the run is told to stop, which
// asks the work to end, and true otherwise. It refers to `state` without owning it, so it must not
// outlive the job's call.
RunProgressFunction CScheduleWnd::PostedProgress(unsigned run, const char* doing, const BackgroundRuns::Run& state) {
    // Called on the run's thread: the window hears of it now and then, not at every unit.
    std::shared_ptr<WindowMailbox> mailbox = m_mailbox;
    // `last` begins at the moment of creation, so work shorter than the interval posts nothing.
    // With 50 ms, reports at 20, 55, 70 and 110 ms post at 55 and 110: 70 is only 15 after the
    // last post, 110 is 55 after it.
    return [this, run, doing, &state, mailbox, last = std::chrono::steady_clock::now()](
               const RunProgress& progress) mutable {
        if (state.Stopped()) return false;
        if (progress.sheets == 0) return true; // asked only whether to go on (opening the file)
        const auto now = std::chrono::steady_clock::now();
        if (now - last >= kProgressInterval) {
            last = now;
            // The progress is captured by value, as the post is handled after the caller has gone
            // on.
            mailbox->Post([this, run, progress, doing] { ShowProgress(run, progress, doing); });
        }
        return true;
    };
}

void CScheduleWnd::ShowProgress(unsigned run, const RunProgress& progress, const char* doing) {
    // Posts are handled later than they are made, so this one may belong to a run already replaced
    // or ended.
    if (run != m_runNumber || !Busy()) return;
    std::string text = doing;
    if (progress.workbook) {
        text += " " + progress.sheetName;
        // The sheet index counts from 0: index 1 of 3 sheets reads 2/3. A workbook with a single
        // sheet shows no such count.
        if (progress.sheets > 1) text += "（" + Count(progress.sheet + 1) + "/" + Count(progress.sheets) + "）";
    }
    text += "：" + Count(progress.units) + " 台设备";
    // A CSV file is read in order: its bytes tell how far. A workbook's are compressed parts.
    const int percent = !progress.workbook && progress.size > 0
                            ? static_cast<int>(progress.bytes * 100 / progress.size)
                            : kProgressBusy;
    SetProgress(percent, text);
}

// Takes a reading's end in one of three ways: a schedule is shown, a cancelled run says nothing,
// and anything else tells its failure.
void CScheduleWnd::Finished(unsigned run, RunResult result) {
    if (run != m_runNumber) return;
    // Before Show, so that the commands Present updates are worked out for an idle window.
    EndRun();
    if (result.schedule) {
        Show(std::shared_ptr<const CheckedSchedule>(std::move(result.schedule)));
        // The same notice is told once in a row, not at every recheck. A run without a notice
        // clears the memory, so a problem that goes away and returns is told again.
        if (!result.notice.empty() && result.notice != m_toldSettings) AfxMessageBox(result.notice);
        m_toldSettings = result.notice;
    } else if (!result.cancelled) {
        // Unreadable: the schedule shown before stays.
        AfxMessageBox(result.failure);
    }
}

// Builds the new view completely beside the old one, reading the old order, sort and selection
// from m_view, and only then puts it in place through Present.
void CScheduleWnd::Show(std::shared_ptr<const CheckedSchedule> schedule) {
    // Checked again (F5, values given): the same sheet, its order and its selected unit stay.
    View view;
    view.failingOnly = m_view.failingOnly;
    view.schedule = std::move(schedule);
    const CheckedSchedule& shown = *view.schedule;
    std::optional<std::size_t> keptUnit;
    const bool again = m_view.schedule && m_view.sheet && m_view.schedule->path == shown.path;
    if (again) {
        // Matched by name and not by position, as sheets may have been added or moved in the file
        // since it was last read.
        const std::string keptSheet = m_view.schedule->sheets[*m_view.sheet].sheet.name;
        for (std::size_t i = 0; !view.sheet && i < shown.sheets.size(); ++i) {
            if (shown.sheets[i].sheet.name == keptSheet) view.sheet = i;
        }
        const UnitTable* before = Units();
        const UnitTable* after = view.sheet ? shown.sheets[*view.sheet].units.get() : nullptr;
        if (before && after && m_view.sortColumn) {
            // The sort follows the column's title, because a recheck with other columns or another
            // standard can put it at another index. Where no column has that title, the new view
            // is left unsorted.
            const std::string& title = before->Columns()[*m_view.sortColumn].title;
            for (std::size_t column = 0; column < after->Columns().size(); ++column) {
                if (after->Columns()[column].title != title) continue;
                view.sortColumn = column;
                view.ascending = m_view.ascending;
            }
        }
        const std::optional<std::size_t> row = List(1).GetSelection();
        // What is kept is the unit's index in its table, not its row: the row depends on sort and
        // filter, and the new order may place the unit elsewhere.
        if (before && after && row && *row < m_view.order.Count()) keptUnit = m_view.order.Unit(*row);
    }
    // That sheet, else the first one checked, else the first.
    for (std::size_t i = 0; !view.sheet && i < shown.sheets.size(); ++i) {
        // A sheet has units only when it was checked; the loop's own condition ends the search at
        // the first one.
        if (shown.sheets[i].units) view.sheet = i;
    }
    if (!view.sheet && !shown.sheets.empty()) view.sheet = 0;
    if (view.sheet) {
        if (const UnitTable* units = shown.sheets[*view.sheet].units.get())
            view.order.Build(*units, view.failingOnly, view.sortColumn, view.ascending);
    }
    // The note tells of a write made from the schedule shown before, so it does not carry over.
    m_note.clear();
    Present(std::move(view), keptUnit);
    // `shown` is still valid although the view was moved from: it refers to the schedule itself,
    // which m_view now holds. The focus goes to the units where there are some to list, else to
    // the sheets.
    List(m_view.sheet && shown.sheets[*m_view.sheet].units ? 1 : 0).SetFocus();
    // Titled by the file once it is listed.
    SetWindowText(sys::FileName(shown.path) + " - " + kWindowTitle);
}

void CScheduleWnd::Present(View view, std::optional<std::size_t> selectedUnit) {
    // Replaced before any list is touched, because ListText and ListColour answer from m_view as
    // soon as a list asks for a cell.
    m_view = std::move(view);
    SetPlaceholder({});
    List(0).SetItemCount(m_view.schedule ? m_view.schedule->sheets.size() : 0);
    List(0).Refresh();
    // Should selecting come back through OnListSelect, ShowSheet finds this sheet already shown
    // and returns, so there is no loop.
    if (m_view.sheet) List(0).Select(*m_view.sheet);
    std::vector<CListCtrl::Column> columns;
    if (const UnitTable* units = Units()) {
        for (const UnitTable::Column& column : units->Columns())
            columns.push_back({column.title, column.width, column.number});
    } else {
        columns.push_back({"设备", 12});
    }
    // Emptied before the columns change, so that old rows are not asked for under the new columns;
    // the new count follows once the columns stand.
    List(1).SetItemCount(0);
    List(1).SetColumns(columns);
    List(1).SetItemCount(m_view.order.Count());
    List(1).SetSortIndicator(m_view.sortColumn, m_view.ascending);
    List(1).Refresh();
    SelectUnit(selectedUnit);
    ShowStatus();
    UpdateCommands();
}

// Searches the order for the unit's row. A unit the filter hides, or no unit at all, selects
// nothing.
void CScheduleWnd::SelectUnit(std::optional<std::size_t> unit) {
    for (std::size_t row = 0; unit && row < m_view.order.Count(); ++row) {
        if (m_view.order.Unit(row) == *unit) {
            List(1).Select(row);
            return;
        }
    }
}

// Shows another sheet of the same schedule. The filter is carried over but the sort is not, since
// a sort column is an index into the former sheet's own columns.
void CScheduleWnd::ShowSheet(std::optional<std::size_t> sheet) {
    // Also ends the call when a list reports the sheet that is already shown, which would
    // otherwise rebuild the view and lose its sort and selection.
    if (sheet == m_view.sheet) return;
    View view;
    view.schedule = m_view.schedule;
    view.sheet = sheet;
    view.failingOnly = m_view.failingOnly;
    if (sheet && view.schedule) {
        if (const UnitTable* units = view.schedule->sheets[*sheet].units.get())
            view.order.Build(*units, view.failingOnly, std::nullopt, true);
    }
    Present(std::move(view), std::nullopt);
}

void CScheduleWnd::OrderUnits() {
    const UnitTable* units = Units();
    // Read before the order is rebuilt, while rows still have their old meaning. Unit 7 at row 2
    // is remembered as 7, and after sorting is selected again at, say, row 5.
    const std::optional<std::size_t> selection = List(1).GetSelection();
    const std::optional<std::size_t> selectedUnit =
        selection && *selection < m_view.order.Count() ? std::optional(m_view.order.Unit(*selection)) : std::nullopt;
    if (units) m_view.order.Build(*units, m_view.failingOnly, m_view.sortColumn, m_view.ascending);
    else m_view.order = {};
    List(1).SetItemCount(m_view.order.Count());
    List(1).SetSortIndicator(m_view.sortColumn, m_view.ascending);
    List(1).Refresh();
    SelectUnit(selectedUnit); // the unit selected stays selected where it is still shown
}

// Null without a schedule, without a selected sheet, or for a sheet that was not checked. The
// pointer is good only as long as its schedule, so a caller that opens a dialog holds the schedule
// as well.
const UnitTable* CScheduleWnd::Units() const {
    if (!m_view.schedule || !m_view.sheet || *m_view.sheet >= m_view.schedule->sheets.size()) return nullptr;
    return m_view.schedule->sheets[*m_view.sheet].units.get();
}

void CScheduleWnd::ShowStatus() {
    if (!m_view.schedule) {
        SetStatus({});
        return;
    }
    const CheckedSchedule& schedule = *m_view.schedule;
    std::string text = sys::FileName(schedule.path);
    if (schedule.workbook) text += "　" + Count(schedule.sheets.size()) + " 张工作表";
    text += "　" + Count(schedule.Units()) + " 台设备　符合 " + Count(schedule.Count(Status::Complies)) +
            "　不符合 " + Count(schedule.Count(Status::NonCompliant)) + "　输入无效 " +
            Count(schedule.Count(Status::Invalid));
    // The standard the schedule was checked against (and the zone it gave chillers).
    text += std::string("　依据 ") + batch::StandardName(schedule.project.standard);
    // Taken from the schedule's own project and not from m_project: the two differ from the moment
    // new settings are chosen until the recheck has finished.
    if (schedule.project.standard == batch::Standard::Gb2015)
        text += "（冷水机组" + (schedule.project.zone.empty() ? std::string() : "，" + schedule.project.zone) + "）";
    // Sheets read by the columns chosen for their headers say so.
    std::string chosen;
    for (const CheckedSheet& sheet : schedule.sheets) {
        // A sheet without a name of its own is listed under the file's name.
        if (sheet.units && sheet.sheet.recognition.chosen)
            chosen += (chosen.empty() ? "" : "、") + (sheet.sheet.name.empty() ? sys::FileName(schedule.path) : sheet.sheet.name);
    }
    if (!chosen.empty()) text += "　按记住的指定列读取：" + chosen;
    if (!m_note.empty()) text += "　" + m_note;
    SetStatus(text);
}

// Has to be called whenever the run state or the view changes; StartRun, EndRun and Present do so.
void CScheduleWnd::UpdateCommands() {
    const bool shown = m_view.schedule != nullptr && !Busy();
    // Left enabled during a reading, which a newly chosen file may replace.
    EnableCommand(kCommandOpen, m_state != RunState::Writing);
    bool wanting = false, captioned = false;
    if (shown && m_view.sheet) {
        const CheckedSheet& sheet = m_view.schedule->sheets[*m_view.sheet];
        wanting = sheet.wanting != nullptr;
        // Columns can be chosen only where the sheet is visible and header captions were found;
        // ChooseColumns makes the same test.
        captioned = !sheet.sheet.hidden && !sheet.sheet.recognition.captions.empty();
    }
    EnableCommand(kCommandRecheck, shown);
    EnableCommand(kCommandSheetValues, wanting);
    EnableCommand(kCommandColumns, captioned);
    EnableCommand(kCommandProject, !Busy());
    EnableCommand(kCommandSave, shown && AnyChecked());
    EnableCommand(kCommandReport, shown && AnyChecked());
}

void CScheduleWnd::OnListSelect(int list, std::optional<std::size_t> row) {
    // Losing the selection (no row) keeps the present sheet, so the lower list does not go blank.
    if (list == 0 && row && m_view.schedule && *row < m_view.schedule->sheets.size()) ShowSheet(row);
}

void CScheduleWnd::OnListActivate(int list, std::size_t row) {
    if (list == 0) {
        if (!m_view.schedule || row >= m_view.schedule->sheets.size()) return;
        // Activation may name a row that is not the sheet shown, and the two dialogs below work on
        // the sheet shown.
        if (m_view.sheet != row) ShowSheet(row);
        const CheckedSheet& sheet = m_view.schedule->sheets[row];
        // A sheet not checked: what would let it be.
        if (sheet.wanting && !sheet.units) GiveSheetValues();
        else if (!sheet.units && !sheet.sheet.hidden && !sheet.sheet.recognition.captions.empty()) ChooseColumns();
        else List(1).SetFocus();
        return;
    }
    // The schedule is held while its unit's dialog is open: the view may be replaced meanwhile.
    const std::shared_ptr<const CheckedSchedule> schedule = m_view.schedule;
    // Points into the schedule held just above, so it stays good even when a run's end replaces
    // the view under the open dialog.
    const UnitTable* units = Units();
    if (!units || row >= m_view.order.Count()) return;
    if (batch::HasDialog(units->Check())) OpenUnitDialog(*units, m_view.order.Unit(row), this);
    else ShowCalculation(*units, m_view.order.Unit(row));
}

void CScheduleWnd::OnListHeaderClick(int list, std::size_t column) {
    if (list != 1 || !Units()) return;
    // Worked out before sortColumn is overwritten, as it compares with the former one. Clicking
    // column 3, 3 again, then 4 gives ascending, descending, ascending.
    m_view.ascending = m_view.sortColumn == column ? !m_view.ascending : true;
    m_view.sortColumn = column;
    OrderUnits();
}

CString CScheduleWnd::ListText(int list, std::size_t row, std::size_t column) {
    if (!m_view.schedule) return {};
    if (list == 1) {
        const UnitTable* units = Units();
        // A row beyond the present order gets an empty text instead of an index out of range.
        return units && row < m_view.order.Count() ? units->Text(m_view.order.Unit(row), column) : CString();
    }
    return SheetText(*m_view.schedule, row, column);
}

std::optional<COLORREF> CScheduleWnd::ListColour(int list, std::size_t row, std::size_t column) {
    if (!m_view.schedule) return std::nullopt;
    if (list == 1) {
        const UnitTable* units = Units();
        return units && row < m_view.order.Count() ? units->Colour(m_view.order.Unit(row), column) : std::nullopt;
    }
    // No value means that the cell has no colour of its own.
    if (row >= m_view.schedule->sheets.size()) return std::nullopt;
    return SheetColour(m_view.schedule->sheets[row], column);
}

void CScheduleWnd::GiveSheetValues() {
    if (!m_view.schedule || !m_view.sheet || Busy()) return;
    const std::shared_ptr<const CheckedSchedule> schedule = m_view.schedule; // held while the dialog is open
    const CheckedSheet& sheet = schedule->sheets[*m_view.sheet];
    if (!sheet.wanting) return;
    CSheetValuesDlg dialog(*sheet.wanting, sheet.sheet.name, sheet.wanted, sheet.given, this);
    // Busy is asked again because a run may have begun while the dialog was open; the answer is
    // then dropped.
    if (dialog.DoModal() != IDOK || Busy()) return;
    // The whole file is checked again with them, as F5 does, so that what is shown is what
    // saving writes.
    std::vector<SheetValues> given = schedule->Given();
    // This sheet's earlier values go first, so it has one entry: with A and B given, answering for
    // A keeps B and replaces A. Sheets are told apart by name.
    std::erase_if(given, [&](const SheetValues& values) { return values.sheet == sheet.sheet.name; });
    given.push_back({sheet.sheet.name, dialog.Values()});
    Open(schedule->path, std::move(given));
}

void CScheduleWnd::ChooseColumns() {
    if (!m_view.schedule || !m_view.sheet || Busy()) return;
    const std::shared_ptr<const CheckedSchedule> schedule = m_view.schedule; // held while the dialog is open
    const CheckedSheet& sheet = schedule->sheets[*m_view.sheet];
    const batch::Recognition& recognition = sheet.sheet.recognition;
    if (sheet.sheet.hidden || recognition.captions.empty()) return;
    CColumnChoiceDlg::Start start;
    start.sheetName = sheet.sheet.name;
    start.headerLine = recognition.headerLine;
    start.captions = recognition.captions;
    start.remembered = recognition.chosen.has_value();
    start.standard = schedule->project.standard;
    // A choice in force opens the dialog as it was made. Otherwise the dialog starts from what
    // recognition found.
    if (recognition.chosen) {
        start.check = batch::FindCheck(recognition.chosen->check, start.standard);
        start.maps = recognition.chosen->maps;
    } else {
        // From best to weakest: the check recognised, the nearest one, the first that fits, and at
        // last the first check of the standard, so there is always something to start from.
        start.check = recognition.check     ? recognition.check
                      : recognition.nearest ? recognition.nearest
                      : !recognition.fitting.empty() ? recognition.fitting.front()
                                                    : &batch::Checks(start.standard).front();
        // The columns recognised by themselves become the starting choice, with the third part of
        // each entry left empty.
        for (const auto& [key, header] : recognition.headerColumns)
            start.maps.push_back({key, header, {}});
    }
    const ColumnChoiceAnswer answer = RunColumnChoice(start, this);
    if (answer.kind == ColumnChoiceAnswer::Kind::Cancelled || Busy()) return;
    // Kept with the others, read afresh by the run: another window may have kept some meanwhile.
    ChoiceChange change;
    // Anything but chosen or cancelled means forgetting. The key is then the remembered choice's
    // own header, or where there is none, one made from the captions on the sheet.
    if (answer.kind == ColumnChoiceAnswer::Kind::Chosen) change.remember = answer.choice;
    else change.forget = recognition.chosen ? recognition.chosen->header : batch::HeaderKey(recognition.captions);
    // The whole file is checked again, as F5 does, so that what is shown is what saving writes.
    Open(schedule->path, schedule->Given(), std::move(change));
}

void CScheduleWnd::ChooseProject() {
    if (Busy()) return;
    CProjectDlg dialog(m_project, this);
    if (dialog.DoModal() != IDOK || Busy()) return;
    // Compared before m_project is overwritten. When a recheck was cancelled, the shown schedule
    // still has the old settings; OK without a change then finds `changed` false, but the
    // comparison with the schedule's project below still starts the recheck.
    const bool changed = !(dialog.Project() == m_project);
    m_project = dialog.Project();
    std::string reason;
    // A failed save is only told: the new settings hold in this window all the same.
    if (changed && !settings::SaveProject(m_project, reason)) AfxMessageBox("无法记住项目设置：" + reason);
    // Checked again against what was chosen, as F5 does.
    if (m_view.schedule && (changed || !(m_view.schedule->project == m_project)))
        Open(m_view.schedule->path, m_view.schedule->Given());
}

void CScheduleWnd::ShowCalculation(const UnitTable& units, std::size_t unit) {
    // The first column's text serves as the unit's name in the caption.
    const std::string name = units.Text(unit, 0);
    const batch::Outcome::Status status = units.Status(unit);
    const COLORREF colour = status == Status::Complies       ? kColourCompliant
                            : status == Status::NonCompliant ? kColourNonCompliant
                                                             : InvalidColour();
    CCalculationDlg dialog(std::string(units.Check().title) + " - " + name, std::string(units.CalculationText(unit)),
                           std::string(units.CalculationHtml(unit)), colour, this);
    dialog.DoModal();
}

bool CScheduleWnd::AnyChecked() const {
    // A checked sheet without units still writes its table, as zembrook-check writes it.
    return m_view.schedule && std::any_of(m_view.schedule->sheets.begin(), m_view.schedule->sheets.end(),
                                          [](const CheckedSheet& sheet) { return sheet.units != nullptr; });
}

void CScheduleWnd::Save() {
    if (!m_view.schedule || Busy() || !AnyChecked()) return;
    const std::string& path = m_view.schedule->path;
    // Proposed beside the schedule: a file 设备.csv gets 设备-校核.xlsx in the same folder.
    const std::string proposed = sys::FileFolder(path) + sys::FileStem(path) + "-校核.xlsx";
    const std::optional<CString> target = AfxChooseFile(this, {true, kWorkbookFilter, {"*.xlsx"}, proposed});
    if (!target) return;
    // The format is the workbook's: another ending would name the file for what it is not.
    if (sys::FileEnding(*target) != "xlsx") {
        AfxMessageBox("校核结果是 Excel 工作簿，文件名须以 .xlsx 结尾：" + sys::FileName(*target));
        return;
    }
    // The title is empty, as only the report asks for a project name.
    StartWrite(*target, batch::Format::Xlsx, {});
}

void CScheduleWnd::WriteReport() {
    if (!m_view.schedule || Busy() || !AnyChecked()) return;
    const std::string& path = m_view.schedule->path;
    // The project's name: the schedule's title, else its file's name.
    const std::string name = m_view.schedule->title.empty() ? sys::FileStem(path) : m_view.schedule->title;
    CProjectNameDlg project(name, this);
    // Asked again after the dialog, since a run may have started while it was open.
    if (project.DoModal() != IDOK || !m_view.schedule || Busy()) return;
    const std::string proposed = sys::FileFolder(path) + sys::FileStem(path) + "-计算书.html";
    const std::optional<CString> target = AfxChooseFile(this, {true, kReportFilter, {"*.html"}, proposed});
    if (!target) return;
    const std::string ending = sys::FileEnding(*target);
    // Both endings of a web page are accepted, though the message names only .html.
    if (ending != "html" && ending != "htm") {
        AfxMessageBox("计算书是网页，文件名须以 .html 结尾：" + sys::FileName(*target));
        return;
    }
    StartWrite(*target, batch::Format::Html, project.Name());
}

void CScheduleWnd::StartWrite(const std::string& target, batch::Format format, const std::string& title) {
    SetProgress(kProgressBusy, "正在写入 " + sys::FileName(target));
    std::shared_ptr<WindowMailbox> mailbox = m_mailbox;
    // The run holds the schedule it writes: the window may show another meanwhile.
    std::shared_ptr<const CheckedSchedule> schedule = m_view.schedule;
    StartRun(RunState::Writing, [&](unsigned run) -> BackgroundRuns::Job {
        return [this, run, mailbox, schedule, target, format, title](const BackgroundRuns::Run& state) {
            WriteResult result;
            try {
                // The writer learns of a cancel through the progress function's false answer.
                result = WriteCheckedSchedule(*schedule, target, format, title, PostedProgress(run, "正在写入", state));
            } catch (...) {
                result = WriteResult{};
                result.failure = Unexpected(std::current_exception());
            }
            // A stopped run posts nothing, as the window has already ended it.
            if (state.Stopped()) return;
            auto done = std::make_shared<WriteResult>(std::move(result));
            mailbox->Post([this, run, target, format, done] { Written(run, target, format, std::move(*done)); });
        };
    });
}

void CScheduleWnd::Written(unsigned run, const std::string& target, batch::Format format, WriteResult result) {
    if (run != m_runNumber) return;
    // Ended before the waiting file is opened, since EndRun hides the progress and sets the state
    // idle, which would undo the new run's. The waiting file is opened whether the write succeeded
    // or not.
    EndRun();
    OpenWhatWaited();
    if (result.cancelled) return;
    if (!result.written) {
        AfxMessageBox(result.failure);
        return;
    }
    // Set after EndRun has already drawn the status, hence the second ShowStatus. If a waiting
    // file is being read, the note stays until Show replaces the schedule.
    m_note = "已写入 " + sys::FileName(target);
    ShowStatus();
    // Only the report is opened for the user; a workbook is just written. Failing to open it does
    // not make the write a failure, so the message says that the file is there.
    if (format == batch::Format::Html && !AfxOpenDocument(target))
        AfxMessageBox("计算书已写入 " + target + "，但无法用浏览器打开它");
}
