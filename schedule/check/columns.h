// How a schedule's header row meets a check: where each of the check's columns is, which input
// columns go on to the output, and what is left out.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "schedule/check/checks.h"
#include "schedule/check/headers.h"

namespace batch {

struct Layout {
    ColumnIndex keys;                        // each of the check's columns the file has: field
    std::vector<std::string> headers;        // every field's header text, trimmed; "" for none
    std::vector<std::size_t> carried;        // the fields copied to the output, in input order
    std::vector<std::string> carriedKeys;    // each one's key among the check's columns, or ""
    std::vector<std::string> outputHeader;   // their header texts as given, then the results
    std::vector<std::string> replaced;       // the result columns of an earlier run, left out
};

// The layout of a header row; a problem where a column is missing or named twice. A column is
// named by its key or another of its names (see headers.h). An earlier run's result columns are
// left out: this run's take their place at the end. A second column named as the unit's name
// is an ordinary one (a schedule often has both 设备编号 and 设备名称).
std::variant<Layout, Problem> ReadHeader(const Check& check, const std::vector<std::string>& header,
                                         const std::vector<HeaderMap>& maps);

// How many of the check's required columns a row names: the header row names all of them.
std::size_t RequiredColumnsNamed(const Check& check, const std::vector<std::string>& row,
                                 const std::vector<HeaderMap>& maps);

// The column a problem names, as the file's header spells it.
std::string ColumnName(const Layout& layout, const std::string& column);

// A value where the header names no column (under an empty header cell, or past the last one):
// the row's problem, and the value. The columns a merged cell spans beside its first are none.
struct StrayValue {
    Problem problem;
    std::string text;
};
std::optional<StrayValue> FindStrayValue(const Layout& layout, const table::Record& record);

// A header row's names: the columns a merged cell spans beside its first have none.
std::vector<std::string> HeaderNames(const table::Record& row);

// The columns the checker reads of each row (those it carries to the output), in order.
std::vector<std::size_t> ColumnsRead(const Layout& layout);

// Whether the check reads the column `key` as a number (names, types, cells and flags it does
// not), and as a percentage (an efficiency).
bool IsNumberColumn(std::string_view key);
bool IsPercentColumn(std::string_view key);

inline constexpr char kDuplicateColumn[] = "列名重复";
inline constexpr char kMissingColumn[] = "缺少列 ";
inline constexpr char kMoreFieldsThanColumns[] = "字段多于列名";
inline constexpr char kNoColumnName[] = "这一列没有列名";

} // namespace batch
