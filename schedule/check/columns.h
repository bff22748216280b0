// How a schedule's header meets a check, resolved once for the sheet: which column is each of
// the check's inputs and in which unit, which inputs a value for the whole sheet gives or other
// columns make (COP from capacity and input power), which columns go on to the output, and
// which are an earlier run's results (replaced). A row then only reads numbers through it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "schedule/check/checks.h"
#include "schedule/check/header_band.h"
#include "schedule/check/headers.h"
#include "schedule/check/vocabulary.h"

namespace batch {

// The columns of the written table, each named three ways: as CSV writes it (the schedule's
// header text, a given value's caption, a result's key), as JSON keys it (a given value by its
// key) and as a workbook heads it (a result in Chinese, as the 计算书 heads it).
struct TableHeader {
    std::vector<std::string> names;
    std::vector<std::string> keys;
    std::vector<std::string> headings;
    std::vector<std::string> checkKeys; // the check's input each column holds as checked, or ""
    std::size_t resultsFrom = 0;  // the first computed column
    std::size_t verdictColumn = 0;
};

// Where a row finds one of the check's inputs.
struct InputPlace {
    enum class From { Column, Given, Derived };
    std::string key;
    From from = From::Column;
    std::size_t field = 0; // a column's field; a given value's kGivenField + its index
    Measure unit{Quantity::Text, "", {}};   // a column's, the standard's where its caption writes none
    const Derivation* derivation = nullptr;
    const Term* term = nullptr;    // what it holds: its quantity and range
    std::size_t shown = kNotShown; // its column among those written in the standard's unit
    static constexpr std::size_t kNotShown = static_cast<std::size_t>(-1);
};

struct Layout {
    std::vector<InputPlace> places;          // a handful, looked up for every row
    std::vector<ColumnCaption> captions;     // every field's, as the header has it
    bool anyUnnamed = false;                 // some field has no caption
    std::vector<std::size_t> carried;        // the fields copied to the output, in input order
    std::vector<std::string> carriedKeys;    // each one's input key, or ""
    std::vector<bool> carriedNumbers;        // each one read as a number (an input of a quantity)
    std::vector<bool> carriedPercents;       // and as a percentage (an efficiency)
    std::vector<Given> given;                // the given values, fields kGivenField and on
    std::vector<std::string> givenCaptions;  // their columns' names: the dialog's captions
    std::vector<std::string> shownKeys;      // inputs written in the standard's unit, in order
    TableHeader output;                      // the carried columns, the given, the shown, results
    std::vector<std::string> replaced;       // the result columns of an earlier run, left out

    const InputPlace* Find(std::string_view key) const {
        for (const InputPlace& place : places) {
            if (place.key == key) return &place;
        }
        return nullptr;
    }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
};

// The layout of a header; a problem where a required input has no column, two columns answer
// to one input, a column's unit is not its input's, or a given value's input has a column. A
// second column for the unit's name or its description is an ordinary one. `given`: values for
// inputs the header lacks; those the check does not read are no concern here.
std::variant<Layout, Problem> ReadHeader(const Check& check, const std::vector<ColumnCaption>& header,
                                         const std::vector<HeaderMap>& maps,
                                         const std::vector<Given>& given = {});

// The text of a field of a row: the record's, or a given value.
inline std::string_view FieldText(const Layout& layout, const table::Record& record,
                                  std::size_t field) {
    if (field >= kGivenField) return layout.given[field - kGivenField].value;
    return record.Field(field);
}

// How far a header goes towards a check: the required inputs its columns (or the values
// given) supply, those it lacks, and the check's inputs its columns answer to (key, caption).
struct HeaderFit {
    std::size_t own = 0;   // required inputs the header's columns supply
    std::size_t named = 0; // and with the given values
    // How surely the header's quantities point to the check: its required inputs read from
    // columns of numbers as they stand, and columns that suggest it (风量: a fan). Names and
    // types say nothing of which check a sheet is for.
    std::size_t weight = 0;
    std::vector<std::string> lacking; // each missing requirement's first key
    // As a message names them: "delta_t、limit 或 cell", "pressure（机外余压不是全压）".
    std::string lackingText;
    std::vector<std::pair<std::string, std::string>> columns;
    bool Fits(const Check& check) const { return own > 0 && named == check.requiredColumns.size(); }
};
HeaderFit FitOf(const Check& check, const std::vector<ColumnCaption>& header,
                const std::vector<HeaderMap>& maps, const std::vector<std::string>& givenKeys = {});

// Whether `key` is one of the check's inputs.
bool HasColumn(const Check& check, std::string_view key);
// Whether two keys are one input of the check: the same key, or alternatives (limit, cell).
bool SameColumn(const Check& check, std::string_view key, std::string_view other);
// An input's name where a column stands for it: the dialog's caption without its colon, else
// the term's name.
std::string GivenCaption(const Check& check, std::string_view key);
// The caption of the column an input converted to the standard's unit (or made from others)
// is written in: "水泵设计扬程(m)（换算）", "性能系数(W/W)（计算）".
std::string ShownCaption(const Check& check, const InputPlace& place);
inline constexpr char kConvertedMark[] = "（换算）";
// How the line for two columns of one input ends: "，请用 --map head=表头 指定". The window,
// which has no command line, points to its own way of choosing.
inline constexpr char kMapHint[] = "，请用 --map ";
inline constexpr char kDerivedMark[] = "（计算）";

// The column a problem names, as the file's header spells it.
std::string ColumnName(const Layout& layout, const std::string& column);

// A value where the header names no column (under an empty caption, or past the last one):
// the row's problem, and the value. The columns a merged cell spans beside its first are none.
struct StrayValue {
    Problem problem;
    std::string text;
};
std::optional<StrayValue> FindStrayValue(const Layout& layout, const table::Record& record);

// The columns the checker reads of each row (those it carries to the output), in order.
std::vector<std::size_t> ColumnsRead(const Layout& layout);

// Whether the check reads the input `key` as a number (names, types, cells and flags it does
// not), and as a percentage (an efficiency).
bool IsNumberColumn(const Check& check, std::string_view key);
bool IsPercentColumn(const Check& check, std::string_view key);

inline constexpr char kDuplicateColumn[] = "列名重复";
inline constexpr char kGivenAndInHeader[] = "表头已有这一列，不能再用 --set 给出";
inline constexpr char kMissingColumn[] = "缺少列 ";
inline constexpr char kMoreFieldsThanColumns[] = "字段多于列名";
inline constexpr char kNoColumnName[] = "这一列没有列名";

} // namespace batch
