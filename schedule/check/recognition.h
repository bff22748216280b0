// Which check a sheet is for, told by its header: the check whose required inputs a header among
// its first kHeaderRows supplies (values given for the whole sheet count as supplied). One
// check fits: that one. None: the check it comes nearest to, with the inputs it lacks. Several:
// none.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "schedule/check/checks.h"
#include "schedule/check/column_choice.h"
#include "schedule/check/columns.h"
#include "schedule/check/header_band.h"
#include "schedule/check/headers.h"
#include "schedule/check/row.h"
#include "schedule/read/table.h"

namespace batch {

// The rows a header may start in, and the rows below it a header of three rows reaches.
inline constexpr int kHeaderRows = 20;
inline constexpr int kHeaderReach = kHeaderRows + static_cast<int>(kMaxHeaderRows) - 1;

struct Recognition {
    const Check* check = nullptr;        // the one check the header fits
    std::vector<const Check*> fitting;   // every check it fits, where several do
    const Check* nearest = nullptr;      // where none fits, the one it comes nearest to
    std::string lacking;                 // the columns that one lacks: "delta_t、limit 或 cell"
    std::vector<std::string> lackingKeys; // their keys, the first of alternatives
    // The columns chosen by hand for its header, where they were: it is read for their check
    // alone, with their maps.
    std::optional<ColumnChoice> chosen;
    // The chosen or nearest check's inputs its header's columns are: each key and the column's
    // caption; the header's first line and its captions (where no check comes near, the
    // captions of the first row that may be a header, and no line).
    std::vector<std::pair<std::string, std::string>> headerColumns;
    int headerLine = 0;
    std::vector<ColumnCaption> captions;
    // The chosen check's header cannot be read as it stands (two columns for one input, a unit
    // not its input's): why.
    std::optional<Problem> problem;
    bool empty = false;                  // the sheet has no rows at all
    std::optional<table::ReadError> error; // its rows could not be read

    // Why no check was chosen, for a line after "未识别，未校核": "最接近 water（水系统输送能效比），
    // 缺少列 delta_t、limit 或 cell".
    std::string Why() const;
};

// Reads the first rows of `rows`. `given`: values the user gives for this sheet (--set);
// `choices`: columns chosen by hand for headers (a header among them is read as chosen);
// `standard`: whose checks the header may be for.
Recognition Recognise(table::Source& rows, const std::vector<HeaderMap>& maps,
                      const std::vector<Given>& given, std::span<const ColumnChoice> choices = {},
                      Standard standard = Standard::Gb2005);

// The maps a sheet is read with: the user's, then those chosen for its header.
std::vector<HeaderMap> MapsFor(const std::vector<HeaderMap>& maps, const Recognition& recognition);

// The header of `check` among a sheet's first rows (blank ones left out): the first band that
// supplies every required input; where a band below its first row, inside it, does too, that
// one (a title or a note above the captions is no part of them).
std::optional<HeaderBand> FindHeader(const Check& check, std::span<const table::Record> rows,
                                     const std::vector<HeaderMap>& maps,
                                     const std::vector<std::string>& givenKeys);

// The given values' keys that `check` reads.
std::vector<std::string> GivenKeys(const Check& check, const std::vector<Given>& given);

// A check by its keyword and name, as messages give it: "water（水系统输送能效比）".
std::string CheckLabel(const Check& check);

inline constexpr char kNotRecognised[] = "未识别，未校核";
inline constexpr char kNoHeader[] = "前 20 行里没有表头";

} // namespace batch
