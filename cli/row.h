// One row of the equipment schedule, read strictly: a person is not watching each row, so a cell
// that is not a number is a problem, not a zero.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "cli/csv.h"

namespace batch {

struct Problem {
    std::string reason; // the dialog's own message where there is one
    std::string column;
};

class Row {
public:
    Row(const std::map<std::string, std::size_t>& columns, const csv::Record& record);

    bool Has(const std::string& column) const { return m_columns.count(column) != 0; }
    // The cell's text; "" for a column the file does not have.
    std::string Text(const std::string& column) const;
    // The cell as a number; nothing (and the row's problem noted) when it is empty or not a number.
    std::optional<double> Number(const std::string& column);
    // A 0/1 cell of an optional column; empty or absent is 0.
    std::optional<bool> Flag(const std::string& column);

    // Notes the row's problem; the first one noted is the one reported.
    void Reject(const std::string& reason, const std::string& column);
    const std::optional<Problem>& GetProblem() const { return m_problem; }

private:
    const std::map<std::string, std::size_t>& m_columns;
    const csv::Record& m_record;
    std::optional<Problem> m_problem;
};

inline constexpr char kEmptyCell[] = "请输入数值";
inline constexpr char kNotANumber[] = "不是数值";
inline constexpr char kNotAFlag[] = "只能填 0 或 1";

} // namespace batch
