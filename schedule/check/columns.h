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

// The columns of the written table, each named three ways: as CSV writes it (the schedule's
// header text, a given value's caption, a result's key), as JSON keys it (a given value by its
// key) and as a workbook heads it (a result in Chinese, as the 计算书 heads it).
struct TableHeader {
    std::vector<std::string> names;
    std::vector<std::string> keys;
    std::vector<std::string> headings;
    std::vector<std::string> checkKeys; // the check's column each input column is, or ""
    std::size_t resultsFrom = 0;  // the first computed column
    std::size_t verdictColumn = 0;
};

struct Layout {
    ColumnIndex keys;                        // each of the check's columns the file has: field
    std::vector<std::string> headers;        // every field's header text, trimmed; "" for none
    bool anyUnnamed = false;                 // some field has no header text
    std::vector<std::size_t> carried;        // the fields copied to the output, in input order
    std::vector<std::string> carriedKeys;    // each one's key among the check's columns, or ""
    std::vector<Given> given;                // the given values, fields kGivenField and on
    std::vector<std::string> givenCaptions;  // their columns' names: the dialog's captions
    TableHeader output;                      // the carried columns, the given ones, the results
    std::vector<std::string> replaced;       // the result columns of an earlier run, left out
};

// The layout of a header row; a problem where a column is missing or named twice, or a given
// value's column is in the header too. A column is named by its key or another of its names
// (see headers.h). An earlier run's result columns are left out: this run's take their place
// at the end. A second column named as the unit's name is an ordinary one (a schedule often has
// both 设备编号 and 设备名称). `given`: values for columns the header lacks; those the check
// does not read are no concern here.
std::variant<Layout, Problem> ReadHeader(const Check& check, const std::vector<std::string>& header,
                                         const std::vector<HeaderMap>& maps,
                                         const std::vector<Given>& given = {});

// The text of a field of a row: the record's, or a given value.
std::string_view FieldText(const Layout& layout, const table::Record& record, std::size_t field);

// How many of the check's required columns a row names, or a given value supplies: the header
// row names all of them.
std::size_t RequiredColumnsNamed(const Check& check, const std::vector<std::string>& row,
                                 const std::vector<HeaderMap>& maps,
                                 const std::vector<std::string>& givenKeys = {});
// The check's required columns a row does not name (nor a value give), as a message names
// them: "delta_t、limit 或 cell".
std::string MissingColumns(const Check& check, const std::vector<std::string>& row,
                           const std::vector<HeaderMap>& maps,
                           const std::vector<std::string>& givenKeys = {});
// The check's columns (of every kind) a row names.
std::vector<std::string> KeysNamed(const Check& check, const std::vector<std::string>& row,
                                   const std::vector<HeaderMap>& maps);
// Whether `key` is one of the check's columns.
bool HasColumn(const Check& check, std::string_view key);
// Whether two keys name one column of the check: the same key, or alternatives (limit, cell).
bool SameColumn(const Check& check, std::string_view key, std::string_view other);
// A column's name where a given value stands for it: the dialog's caption, without its colon.
std::string GivenCaption(const Check& check, std::string_view key);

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
inline constexpr char kGivenAndInHeader[] = "表头已有这一列，不能再用 --set 给出";
inline constexpr char kMissingColumn[] = "缺少列 ";
inline constexpr char kMoreFieldsThanColumns[] = "字段多于列名";
inline constexpr char kNoColumnName[] = "这一列没有列名";

} // namespace batch
