// What a person at a terminal sees of a run on standard error: the problems, one line each; while
// a long run goes on, a line that says how far it is, rewritten in place; at the end, what was
// written. A file or a pipe gets the problems only.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "schedule/read/schedule_file.h"

namespace batch {

class Terminal {
public:
    // `tableShown`: the table goes to the same terminal, where a line rewritten in place would
    // run into it: no progress line then.
    Terminal(const ScheduleFile& file, bool tableShown);
    ~Terminal();

    // A problem or a note, on a line of its own.
    void Report(const std::string& line);
    // The sheet being checked now ("" for a CSV file).
    void Sheet(const std::string& name);
    // The units checked so far of that sheet: the progress line, once the run has taken a
    // second, at most ten times a second.
    void Progress(std::size_t units);
    // After the output is written: "已写入 结果.xlsx：符合 12 台，不符合 3 台，输入无效 1 台".
    void Written(const std::string& output, const std::size_t (&counts)[3]);

private:
    void Clear();

    const ScheduleFile& m_file;
    const bool m_terminal;
    const bool m_tableShown;
    const std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_shown;
    std::string m_sheet;
    std::size_t m_width = 0; // of the progress line shown, 0 when none is
};

} // namespace batch
