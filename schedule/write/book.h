// What a run writes when it checks the sheets of a workbook without a keyword: one output for
// all of them, each checked sheet a part of its own (a workbook's sheet, a report's chapter, JSON
// lines that name it), and a summary of every sheet, checked or not.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "schedule/check/checks.h"
#include "schedule/check/row.h"
#include "schedule/read/table.h"
#include "schedule/write/sink.h"

namespace batch {

// A checked sheet as its part of the output is headed.
struct SheetFacts {
    std::string name; // the input sheet's
    const Check* check;
    std::vector<Given> given; // the values given for its whole sheet (--set)
};

// Every sheet of the workbook, as the summary lists it.
struct SheetResult {
    std::string name;
    const Check* check = nullptr; // null: not checked
    std::string why;              // why not
    std::size_t counts[3] = {};   // by Outcome::Status
    bool hidden = false;          // not checked, being hidden
};

class Book {
public:
    virtual ~Book() = default;
    // The sink of the next checked sheet's table (null once writing failed).
    virtual Sink* BeginSheet(const SheetFacts& facts) = 0;
    virtual bool EndSheet() = 0;
    // Every sheet in the workbook's order: completes the output.
    virtual bool Finish(const std::vector<SheetResult>& sheets) = 0;
    virtual std::string Failure() const = 0;
};

// A hidden sheet, as the summary lists it: checked only where named.
inline constexpr char kNotCheckedHidden[] = "未校核（隐藏）";
inline constexpr char kHiddenWhy[] = "隐藏的工作表：用 --sheet 指定才校核";

// The summary sheet a workbook run writes after the result sheets (and skips when it checks a
// checked workbook again).
inline constexpr char kSummarySheetName[] = "汇总";

// "供回水温差(℃) 5；单元格 空调冷水管道": the given values under their columns' names.
std::string GivenText(const Check& check, const std::vector<Given>& given);

} // namespace batch
