// Checks every row of an equipment schedule and writes the compliance table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/checks.h"

namespace batch {

enum class Format { Csv, JsonLines };

struct Report {
    std::string table;               // CSV, or one JSON object a line
    std::vector<std::string> errors; // "FILE:LINE:COLUMN: reason", one a line, for standard error
    int exitStatus = 0;              // 0 all comply, 1 some do not, 2 some row or the file is invalid
};

inline constexpr int kAllComply = 0;
inline constexpr int kSomeDoNotComply = 1;
inline constexpr int kInvalidInput = 2;

// `fileName` names the file in the error lines.
Report CheckSchedule(const Check& check, std::string_view fileName, std::string_view text, Format format);

} // namespace batch
