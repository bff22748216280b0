// A schedule as the window shows it: each sheet with its check (or why it has none) and its
// units, checked from the file's path off the window's thread. Also the one way the window
// writes a schedule's results: as zembrook-check writes them, checked again from the file.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "schedule/schedule.h"
#include "schedule/settings/settings.h"
#include "schedule/system/system.h"
#include "schedule_window/unit_table.h"

// The values given for a whole sheet (补充统一取值), by its name.
struct SheetValues {
    std::string sheet;
    std::vector<batch::Given> values;
};

struct CheckedSheet {
    batch::Schedule::Sheet sheet;
    const batch::Check* check = nullptr; // null: not checked
    std::string why;                     // not checked: why, as zembrook-check says it
    // Its check's, but its header or its rows cannot be read: said so, and it costs no other.
    bool unreadable = false;
    // The check that values for the whole sheet would let run, and the columns they give.
    const batch::Check* wanting = nullptr;
    std::vector<std::string> wanted;
    std::vector<batch::Given> given; // the values given for it
    bool zoneFromProject = false;    // its climate zone among them is the project's
    std::unique_ptr<UnitTable> units; // checked: every unit
};

struct CheckedSchedule {
    std::string path;
    bool workbook = false;
    // The columns chosen by hand for headers (指定列) it was read with, to write it with.
    std::vector<batch::ColumnChoice> choices;
    settings::Project project; // the standard it was checked against, the climate zone
    std::optional<sys::FileStamp> stamp; // the file as it was checked
    std::vector<CheckedSheet> sheets;
    // The schedule's title: the first text of its first sheet (a cover, or the title row above
    // a header); "" where it starts with its header.
    std::string title;

    std::size_t Units() const;
    std::size_t Count(batch::Outcome::Status status) const;
    // The values given for its sheets, to keep when it is checked again.
    std::vector<SheetValues> Given() const;
};

// How far a run has got: the sheet being checked (of those to check), its units done so far,
// and the bytes of the file read (a CSV file's progress; a workbook's is not in order).
struct RunProgress {
    std::size_t sheet = 0;
    std::size_t sheets = 0;
    std::string sheetName;
    std::size_t units = 0;
    std::uint64_t bytes = 0;
    std::uint64_t size = 0;
    bool workbook = false;
};
// False from it stops the run.
using RunProgressFunction = std::function<bool(const RunProgress&)>;

struct RunResult {
    std::unique_ptr<CheckedSchedule> schedule; // checked in full
    bool cancelled = false;
    std::string failure; // otherwise, the line zembrook-check prints
    std::string notice;  // checked, but the remembered column choices could not all be read: why
};

// Reads and checks every worksheet of `path` in sight against the project's standard:
// recognised by its header (as chosen by hand, where its columns were), or with the values given
// for it where its header lacks only columns such values give (the project's climate zone the
// one a sheet is not given). `progress` false (its run stopped) gives up: cancelled, nothing kept.
RunResult CheckScheduleFile(const std::string& path, const std::vector<SheetValues>& given,
                            const std::vector<batch::ColumnChoice>& choices, const settings::Project& project,
                            const RunProgressFunction& progress);

// Columns one value can give for a whole sheet: ΔT, ΣL, the limit or its table cell, the
// climate zone.
bool IsSheetWideColumn(std::string_view key);

struct WriteResult {
    bool written = false;
    bool cancelled = false;
    std::string failure; // why nothing was written
};
// Writes what `zembrook-check FILE -o TARGET` writes in `format`, for the schedule as checked:
// the file is checked again into the target, which is replaced whole or left untouched. A
// schedule changed since it was checked is refused, as is the schedule itself as the target.
// `progress` false gives up, the target as it was.
WriteResult WriteCheckedSchedule(const CheckedSchedule& schedule, const std::string& target,
                                 batch::Format format, const std::string& title,
                                 const RunProgressFunction& progress);

inline constexpr char kChangedSinceChecked[] = "设备表在校核后改过了：请先按 F5 重新校核，再保存";
