// Where the checked schedule goes, in one format: a table of rows, or a report of calculations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "schedule/check/checks.h"
#include "schedule/check/columns.h"
#include "schedule/read/table.h"

namespace batch {

// One unit as the writers are given it.
struct Unit {
    const table::Record& row; // its row of the table: the carried input fields, then the results
    const Outcome& outcome;
    std::string_view name; // a report's: its name on one line, else its row ("第5行")
    std::string_view cell; // an invalid row's: the text of the cell the problem lies in
    std::string_view problemKey = {}; // and the check's input it lies in, where it is one
};

// False once writing failed: stop.
class Sink {
public:
    virtual ~Sink() = default;
    // A row above the header (a title), as the schedule has it.
    virtual bool Title(const table::Record& row) = 0;
    // The columns, each named as each format names it.
    virtual bool Header(const TableHeader& header) = 0;
    // How much of each unit's calculation it writes.
    virtual Detail CalculationDetail() const { return Detail::Outcome; }
    // Whether it is given each unit's name (a report's are; a table's need not be).
    virtual bool NamesUnits() const { return CalculationDetail() == Detail::Full; }
    virtual bool Add(const Unit& unit) = 0;
    // Every unit given: completes the output.
    virtual bool Finish() { return true; }
    // Why writing failed, where the reason is the writer's own rather than its byte sink's.
    virtual std::string Failure() const { return {}; }
};

} // namespace batch
