// Checks every unit of an equipment schedule and writes the compliance table, one row at a time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/check/checks.h"
#include "schedule/check/headers.h"
#include "schedule/check/row.h"
#include "schedule/read/table.h"
#include "schedule/write/sink.h"

namespace batch {

inline constexpr int kAllComply = 0;
inline constexpr int kSomeDoNotComply = 1;
inline constexpr int kInvalidInput = 2;

struct Summary {
    int exitStatus = kAllComply; // 0 all comply, 1 some do not, 2 some row or the file is invalid
    bool complete = false;       // the whole file was read and its table written
    bool cancelled = false;      // stopped by the caller's progress callback
    bool sinkFailed = false;     // writing failed: the sink's own failure says why
    // Where reading stopped it (the file, or its header, cannot be read as a schedule of the
    // check): the problem and its line.
    std::optional<Problem> unreadable;
    int unreadableLine = 0;
    std::size_t units = 0;
    std::size_t counts[3] = {}; // by Outcome::Status
};

struct CheckOptions {
    std::vector<HeaderMap> maps;  // header texts that name columns (--map)
    std::vector<Given> given;     // values for columns the header lacks (--set)
    // Where the lines name the problem: "FILE" or "FILE[SHEET]".
    std::string where;
    // Each problem as one line ("WHERE:LINE:COLUMN: reason"), and notes such as a schedule
    // without units.
    std::function<void(const std::string&)> report;
    // Told the units done so far, now and then; false stops the check (cancelled).
    std::function<bool(std::size_t units)> progress;
};

// Reads the schedule from `source` and writes the table to `sink`. The header is the first,
// starting among the first kHeaderRows rows, that supplies every required input (a map names a
// column, a given value supplies one; recognition.h); the rows above it are titles, copied as
// they are.
Summary CheckSchedule(const Check& check, table::Source& source, Sink& sink,
                      const CheckOptions& options);

// The same, the lines naming the file `fileName`, with maps and nothing else.
Summary CheckSchedule(const Check& check, std::string_view fileName, table::Source& source,
                      Sink& sink, const std::vector<HeaderMap>& maps,
                      const std::function<void(const std::string&)>& report);


} // namespace batch
