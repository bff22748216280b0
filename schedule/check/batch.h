// Checks every unit of an equipment schedule and writes the compliance table, one row at a time.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "schedule/check/checks.h"
#include "schedule/check/headers.h"
#include "schedule/write/sink.h"
#include "schedule/read/table.h"

namespace batch {

inline constexpr int kAllComply = 0;
inline constexpr int kSomeDoNotComply = 1;
inline constexpr int kInvalidInput = 2;

struct Summary {
    int exitStatus = kAllComply; // 0 all comply, 1 some do not, 2 some row or the file is invalid
    bool complete = false;       // the whole file was read and its table written
};

// Reads the schedule from `source` and writes the table to `sink`. The header is the first row,
// among the first kHeaderRows, that names every required column (`maps` adds names); the rows
// above it are titles, copied as they are. Each problem is one line ("FILE:LINE:COLUMN: reason")
// given to `report`, as are notes such as a schedule without units. `fileName` names the file
// in those lines.
Summary CheckSchedule(const Check& check, std::string_view fileName, table::Source& source,
                      Sink& sink, const std::vector<HeaderMap>& maps,
                      const std::function<void(const std::string&)>& report);

inline constexpr int kHeaderRows = 20;

} // namespace batch
