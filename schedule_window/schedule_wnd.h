// The 设备表校核 window: a schedule opened (a file named at start, chosen, dropped), its sheets
// listed with their checks and counts, the selected sheet's units with their verdicts; a unit
// opened in its check's dialog; the results saved as a workbook or a 计算书. Reading, checking
// and writing run beside the window's thread, with progress and 取消; the window never waits
// for them.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_window.h"
#include "schedule/write/writers.h"
#include "schedule_window/background_job.h"
#include "schedule_window/checked_schedule.h"
#include "schedule_window/unit_table.h"

class CScheduleWnd : public CFrameWnd {
public:
    // What the window is doing beside its thread: one run at a time.
    enum class RunState { Idle, Reading, Writing };

    CScheduleWnd();
    ~CScheduleWnd() override;

    // Shows the window until it is closed; opens `path` at once where one is given.
    void Run(const std::optional<CString>& path);

    // The schedule shown, if any; what runs beside the window.
    const CheckedSchedule* Shown() const { return m_view.schedule.get(); }
    RunState State() const { return m_state; }
    bool Busy() const { return m_state != RunState::Idle; }
    // The sheet whose units the lower list shows.
    std::optional<std::size_t> ShownSheet() const { return m_view.sheet; }

    // Where a run hands over to the window, by the run's number: a run's end is taken only
    // from the run whose posts count (CurrentRun); one replaced or stopped is dropped.
    unsigned CurrentRun() const { return m_runNumber; }
    void Finished(unsigned run, RunResult result);
    void Written(unsigned run, const std::string& target, batch::Format format, WriteResult result);

protected:
    void OnCreate() override;
    void OnCommand(unsigned command) override;
    void OnDropFiles(const std::vector<CString>& paths) override;
    bool OnClose() override;
    void OnDestroy() override;
    void OnListSelect(int list, std::optional<std::size_t> row) override;
    void OnListActivate(int list, std::size_t row) override;
    void OnListHeaderClick(int list, std::size_t column) override;
    CString ListText(int list, std::size_t row, std::size_t column) override;
    std::optional<COLORREF> ListColour(int list, std::size_t row, std::size_t column) override;

private:
    // What the lists show: a schedule, its sheet below, the units' order and the selected one.
    struct View {
        std::shared_ptr<const CheckedSchedule> schedule;
        std::optional<std::size_t> sheet;
        UnitOrder order;
        bool failingOnly = false;
        std::optional<std::size_t> sortColumn;
        bool ascending = true;
    };

    // A choice of columns to remember (or a header's to forget) before the file is checked.
    struct ChoiceChange {
        std::optional<batch::ColumnChoice> remember;
        std::vector<std::string> forget; // the header whose choice goes, where none is remembered
    };
    // Reads the remembered column choices, applies `change`, and checks the file: all of it
    // beside the window's thread.
    void Open(const std::string& path, std::vector<SheetValues> given, std::optional<ChoiceChange> change = {});
    void Show(std::shared_ptr<const CheckedSchedule> schedule);
    // Puts a view in place of the one shown, in one step: the lists then ask for its cells.
    void Present(View view, std::optional<std::size_t> selectedUnit);
    void ShowSheet(std::optional<std::size_t> sheet);
    // Selects the row that shows this unit, where one does.
    void SelectUnit(std::optional<std::size_t> unit);
    void OrderUnits();
    void ShowStatus();
    // Starts a run of `state` on the other thread, its job made for the run's number (given
    // here alone); its progress is posted to the window until it ends, or is replaced or stopped.
    unsigned StartRun(RunState state, const std::function<BackgroundRuns::Job(unsigned run)>& jobFor);
    // Opens the file dropped while results were written, now that the write has ended.
    void OpenWhatWaited();
    RunProgressFunction PostedProgress(unsigned run, const char* doing, const BackgroundRuns::Run& state);
    void ShowProgress(unsigned run, const RunProgress& progress, const char* doing);
    void EndRun();
    void UpdateCommands();

    void ChooseAndOpen();
    void GiveSheetValues();
    // 指定列: the check and columns of the selected sheet chosen by hand, remembered for its
    // header (or forgotten), and the file checked again.
    void ChooseColumns();
    // 项目设置: the standard and the climate zone, remembered, and the schedule checked again.
    void ChooseProject();
    // A unit of a check without a dialog: its calculation, read-only.
    void ShowCalculation(const UnitTable& units, std::size_t unit);
    void Save();
    void WriteReport();
    void StartWrite(const std::string& target, batch::Format format, const std::string& title);

    const UnitTable* Units() const;
    bool AnyChecked() const;

    View m_view;
    std::shared_ptr<WindowMailbox> m_mailbox;
    BackgroundRuns m_runs;
    RunState m_state = RunState::Idle;
    unsigned m_runNumber = 0;
    std::optional<std::string> m_openAfterWrite; // a file dropped while the results were written
    std::optional<CString> m_startPath;
    std::string m_note; // after the counts: what was last written
    std::string m_toldSettings; // the last problem with the settings files told, told once
    settings::Project m_project; // the standard and the climate zone schedules are checked with
};
