// The command line of zembrook-check, with its help and usage errors in Chinese.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "schedule/check/checks.h"
#include "schedule/read/encoding.h"
#include "schedule/check/headers.h"
#include "schedule/write/writers.h"

namespace batch {

struct Options {
    const Check* check = nullptr;
    std::string input;  // "-" is standard input
    std::string output; // empty: standard output
    Format format = Format::Csv;
    std::optional<encoding::Encoding> encoding; // --encoding: the CSV input's and output's
    bool byteOrderMark = false;                 // --bom: UTF-8 with a byte-order mark out
    std::vector<HeaderMap> maps;                // --map KEY=表头
    std::string sheet;                          // --sheet: a workbook's sheet, else the first
    std::string title;                          // --title: a report's project name
};

// The options to run with; or, where the command line has been answered already (the help
// written, or a usage error reported on standard error), the exit status.
std::variant<Options, int> ReadArguments(const std::vector<std::string>& arguments);

} // namespace batch
