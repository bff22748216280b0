// Which check a sheet is for, told by its header: the check whose required columns a row of its
// first kHeaderRows names (values given for the whole sheet count as named). One check fits:
// that one. None: the check it comes nearest to, with the columns it lacks. Several: none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "schedule/check/checks.h"
#include "schedule/check/headers.h"
#include "schedule/check/row.h"
#include "schedule/read/table.h"

namespace batch {

struct Recognition {
    const Check* check = nullptr;        // the one check the header fits
    std::vector<const Check*> fitting;   // every check it fits, where several do
    const Check* nearest = nullptr;      // where none fits, the one it comes nearest to
    std::string lacking;                 // the columns that one lacks: "delta_t、limit 或 cell"
    std::vector<std::string> lackingKeys; // their keys, the first of alternatives
    // The chosen or nearest check's columns its header names: each key and the header's text,
    // and the header's line.
    std::vector<std::pair<std::string, std::string>> headerColumns;
    int headerLine = 0;
    bool empty = false;                  // the sheet has no rows at all
    std::optional<table::ReadError> error; // its rows could not be read

    // Why no check was chosen, for a line after "未识别，未校核": "最接近 water（水系统输送能效比），
    // 缺少列 delta_t、limit 或 cell".
    std::string Why() const;
};

// Reads the first rows of `rows`. `given`: values the user gives for this sheet (--set).
Recognition Recognise(table::Source& rows, const std::vector<HeaderMap>& maps,
                      const std::vector<Given>& given);

// A check by its keyword and name, as messages give it: "water（水系统输送能效比）".
std::string CheckLabel(const Check& check);

inline constexpr char kNotRecognised[] = "未识别，未校核";

} // namespace batch
