// The command line of zembrook-check, with its help and usage errors in Chinese.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "schedule/check/checks.h"
#include "schedule/check/headers.h"
#include "schedule/check/row.h"
#include "schedule/read/encoding.h"
#include "schedule/write/writers.h"

namespace batch {

// --sheet NAME or NAME=KEYWORD: a sheet to check, and the check chosen for it.
struct SheetChoice {
    std::string name;
    const Check* check = nullptr; // null: recognised by its header
};

// --set [SHEET:]KEY=VALUE: a value for every unit of the schedule, or of one sheet.
struct Setting {
    std::string sheet; // "" for every sheet
    Given given;
};

struct Options {
    const Check* check = nullptr; // the keyword; null: each sheet's check recognised
    std::string input;  // "-" is standard input
    std::string output; // empty: standard output
    Format format = Format::Csv;
    std::optional<encoding::Encoding> encoding; // --encoding: the CSV input's and output's
    bool byteOrderMark = false;                 // --bom: UTF-8 with a byte-order mark out
    std::vector<HeaderMap> maps;                // --map KEY=表头
    std::vector<SheetChoice> sheets;            // --sheet: the sheets to check, else all
    std::vector<Setting> settings;              // --set
    std::string title;                          // --title: a report's project name
    bool savedMaps = false;                     // --saved-maps: the window's 指定列 choices
    Standard standard = Standard::Gb2005;       // --standard
};

// The options to run with; or, where the command line has been answered already (the help
// written, or a usage error reported on standard error), the exit status.
std::variant<Options, int> ReadArguments(const std::vector<std::string>& arguments);

// The given values that hold for the sheet `sheet` ("" for a CSV file): its own, then those for
// every sheet that do not name one of its own's columns. With `check`, only what the check reads
// of those for every sheet (a cell only where its table has it).
std::vector<Given> GivenFor(const std::vector<Setting>& settings, const std::string& sheet,
                            const Check* check = nullptr);

} // namespace batch
