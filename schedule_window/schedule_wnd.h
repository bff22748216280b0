// The 设备表校核 window: a schedule opened (a file named at start, chosen, dropped), its sheets
// listed with their checks and counts, the selected sheet's units with their verdicts; a unit
// opened in its check's dialog; the results saved as a workbook or a 计算书. Reading, checking
// and writing run beside the window's thread, with progress and 取消.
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
    CScheduleWnd();
    ~CScheduleWnd() override;

    // Shows the window until it is closed; opens `path` at once where one is given.
    void Run(const std::optional<CString>& path);

    // The schedule shown, if any; whether a run is going on.
    const CheckedSchedule* Shown() const { return m_schedule.get(); }
    bool Busy() const { return m_busy; }
    // The sheet whose units the lower list shows.
    std::optional<std::size_t> ShownSheet() const { return m_sheet; }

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
    void Open(const std::string& path, std::vector<SheetValues> given);
    void Finished(unsigned job, RunResult result);
    void Show(std::unique_ptr<CheckedSchedule> schedule);
    void ShowSheet(std::optional<std::size_t> sheet);
    void OrderUnits();
    void ShowStatus();
    // What a run on the other thread is given: its progress posted to the window (`doing` it),
    // and false once it is to stop.
    RunProgressFunction PostedProgress(unsigned job, const char* doing, const std::atomic<bool>& stop);
    void ShowProgress(unsigned job, const RunProgress& progress, const char* doing);
    void UpdateCommands();

    void ChooseAndOpen();
    void GiveSheetValues();
    void Save();
    void WriteReport();
    void StartWrite(const std::string& target, batch::Format format, const std::string& title);
    void Written(unsigned job, const std::string& target, batch::Format format, WriteResult result);

    const UnitTable* Units() const;
    bool AnyChecked() const;

    std::unique_ptr<CheckedSchedule> m_schedule;
    std::optional<std::size_t> m_sheet;
    UnitOrder m_order;
    bool m_failingOnly = false;
    std::optional<std::size_t> m_sortColumn;
    bool m_ascending = true;

    BackgroundJob m_job;
    unsigned m_jobNumber = 0; // the job whose posts count; those of one cancelled are dropped
    bool m_busy = false;
    bool m_writing = false; // the run is a write: a file dropped waits for it
    std::optional<CString> m_startPath;
    std::string m_note; // after the counts: what was last written
};
