// The batch library's front door, for zembrook-check and the 设备表校核 window alike: open a
// schedule (a CSV file or a workbook), see each sheet with the check its header is for (or why
// none), check a sheet a row at a time with progress and a way to stop, and write the results
// (schedule/write/: one table, or a workbook's sheets together).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "schedule/check/batch.h"
#include "schedule/check/recognition.h"
#include "schedule/read/schedule_file.h"
#include "schedule/write/sink.h"
#include "schedule/write/writers.h"

namespace batch {

// How far a check has got: the units checked, and the bytes of the file read of its size.
struct Progress {
    std::size_t units;
    std::uint64_t bytes;
    std::uint64_t size;
};

class Schedule {
public:
    struct Sheet {
        std::size_t index;       // in the file (a workbook's chart sheets are not listed)
        std::string name;        // "" for a CSV file
        Recognition recognition; // by its header alone; none for a hidden sheet
        bool hidden = false;     // checked only where asked for by name
    };

    // Opens `path` ("-" standard input) and recognises each worksheet, for the checks of `standard` (a hidden one aside, and
    // the summary an earlier run wrote, left out): by the user's maps, and a header whose
    // columns were chosen by hand (`choices`) as chosen. Nothing, with the line zembrook-check
    // prints for it, where the file cannot be read, or once `stop` says so (the line empty then).
    static std::unique_ptr<Schedule> Open(const std::string& path,
                                          std::optional<encoding::Encoding> encoding,
                                          const std::vector<HeaderMap>& maps,
                                          std::vector<ColumnChoice> choices, std::string& line,
                                          const std::function<bool()>& stop = {},
                                          Standard standard = Standard::Gb2005);

    ScheduleFile& File() { return m_file; }
    const std::vector<Sheet>& Sheets() const { return m_sheets; }
    // How lines name a sheet: "设备表.xlsx[水泵]"; a CSV file (or a sheet without its name) by
    // the file's name alone.
    std::string Where(const Sheet& sheet) const;

    // A sheet recognised again, with values given for columns its header lacks.
    Recognition Recognise(const Sheet& sheet, const std::vector<Given>& given, std::string& line);

    // Checks a sheet with `check` into `sink`: each problem a line to `report`; `progress`
    // told now and then, and false from it stops the check (cancelled).
    Summary Check(const Sheet& sheet, const batch::Check& check, const std::vector<Given>& given, Sink& sink,
                  const std::function<void(const std::string&)>& report,
                  const std::function<bool(const Progress&)>& progress);

    // A sheet as a run takes it: its check (chosen or recognised; null: not checked, and why)
    // and the values given for it. A sheet that could not be checked (its header or its rows
    // cannot be read) is one not checked, `unreadable`.
    struct Plan {
        Sheet sheet;
        const batch::Check* check = nullptr;
        std::string why;
        std::vector<Given> given;
        bool unreadable = false;
    };
    struct Written {
        bool complete = false;      // every planned sheet checked and the output whole
        int status = kAllComply;    // the worst over the checked sheets
        std::size_t counts[3] = {}; // by Outcome::Status, over them all
        std::string failure;        // the writer's own reason where writing failed
        // A workbook's sheet that could not be read to its end (the output then is not whole,
        // and is written again without it): its place among the plans, and why, as the
        // summary says it.
        std::optional<std::size_t> unreadable;
        std::string unreadableWhy;
    };
    // Checks the planned sheets into `out`, as zembrook-check writes them: one table (a keyword's
    // run, a CSV file: `book` false, the lines naming the file alone), or the sheets of a
    // workbook as one output (a Book: a part each, and the summary of every sheet). The lines
    // of the plans before `quietBefore` are not reported again (written once already).
    Written Write(const std::vector<Plan>& plans, bool book, const WriterOptions& options,
                  table::ByteSink& out, const std::function<void(const std::string&)>& report,
                  const std::function<bool(const Sheet&, const Progress&)>& progress,
                  std::size_t quietBefore = 0);

private:
    ScheduleFile m_file;
    std::vector<HeaderMap> m_maps;
    std::vector<ColumnChoice> m_choices;
    Standard m_standard = Standard::Gb2005;
    std::vector<Sheet> m_sheets;
};

// Why a sheet that could not be read to its end is not checked, as a summary says it:
// "无法校核水系统输送能效比：第3行 扬程 列名重复".
std::string UnreadableWhy(const Check& check, const Summary& summary);

} // namespace batch
