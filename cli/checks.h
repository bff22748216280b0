// The four checks as the batch checker runs them: their columns, and a row's outcome by the same
// rules the dialogs apply.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/row.h"

namespace batch {

struct Outcome {
    enum class Status { Complies, NonCompliant, Invalid };
    Status status = Status::Invalid;
    std::vector<std::string> values; // the check's result columns, in order
    std::string verdict;             // exactly as the dialog shows it, or kInvalidVerdict
    std::string source;              // where the limit came from
    Problem problem;                 // why the row is invalid
};

struct Check {
    const char* keyword;
    const char* title;                                     // the dialog's title
    const char* clause;                                    // of GB 50189-2005
    const char* help;                                      // the columns, for --help
    std::vector<std::vector<std::string>> requiredColumns; // each entry: one of these
    std::vector<std::string> optionalColumns;              // read where the file has them
    std::vector<std::string> resultColumns;                // the computed values
    Outcome (*evaluate)(Row& row);
};

std::span<const Check> Checks();
const Check* FindCheck(std::string_view keyword);

// After the result columns of every check.
inline constexpr const char* kOutcomeColumns[] = {"verdict", "source", "reason", "column"};

inline constexpr char kInvalidVerdict[] = "输入无效";
inline constexpr char kGivenSource[] = "given";

} // namespace batch
