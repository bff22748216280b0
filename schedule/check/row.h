// One row of the equipment schedule, read strictly: a person is not watching each row, so a cell
// that is not a number is a problem, not a zero, and so is a design value that cannot be.
#pragma once

#include <span>
#include <utility>
#include <vector>
#include <optional>
#include <string>
#include <string_view>

#include "frame/messages.h"
#include "schedule/read/table.h"

namespace batch {

// One value for every unit of a sheet, for a column its header lacks (--set KEY=VALUE).
struct Given {
    std::string key;
    std::string value;
};

// A given value stands in a row as a field past every real one: this field and on.
inline constexpr std::size_t kGivenField = std::size_t{1} << 30;

struct Problem {
    std::string reason; // the dialog's own message where there is one
    std::string column;
};

// `text` without the white space around it.
std::string_view Trimmed(std::string_view text);

// Where each of the check's columns is in a record. A handful, looked up for every row: a short
// list searched in order is quicker than a tree.
class ColumnIndex {
public:
    // False where `key` has a place already.
    bool Add(std::string key, std::size_t field);
    std::optional<std::size_t> Find(std::string_view key) const {
        for (const auto& [name, field] : m_columns) {
            if (name == key) return field;
        }
        return std::nullopt;
    }
    bool Has(std::string_view key) const { return Find(key).has_value(); }

private:
    std::vector<std::pair<std::string, std::size_t>> m_columns;
};

class Row {
public:
    // `columns`: the field index of each of the check's columns the file has, or the given
    // value's (kGivenField and on).
    Row(const ColumnIndex& columns, const table::Record& record, std::span<const Given> given = {});

    bool Has(std::string_view column) const { return m_columns.Has(column); }
    // The cell's text, trimmed; "" for a column the file or the row does not have.
    std::string Text(std::string_view column) const;
    // The cell as a number; nothing (and the row's problem noted) when it is empty or not a number.
    std::optional<double> Number(std::string_view column);
    // A number that must be above 0 (`reason` when it is not), or at least 0.
    std::optional<double> Positive(std::string_view column, const char* reason);
    std::optional<double> NotNegative(std::string_view column);
    // An efficiency in percent, in the range the dialogs accept (`message` when it is not) and
    // not below 0.
    std::optional<double> Percentage(std::string_view column, const char* message);
    // A 0/1 cell of an optional column; empty or absent is 0.
    std::optional<bool> Flag(std::string_view column);

    // Notes the row's problem; the first one noted is the one reported.
    void Reject(std::string_view reason, std::string_view column);
    const std::optional<Problem>& GetProblem() const { return m_problem; }

private:
    std::string_view View(std::string_view column) const;

    const ColumnIndex& m_columns;
    const table::Record& m_record;
    std::span<const Given> m_given;
    std::optional<Problem> m_problem;
};

inline constexpr const char* kEmptyCell = kEnterNumberMessage; // as the dialogs say it
inline constexpr char kNotANumber[] = "不是数值";
inline constexpr char kNotAFlag[] = "只能填 0 或 1";
inline constexpr char kNotPositive[] = "必须大于0";
inline constexpr char kNegative[] = "不能为负数";

} // namespace batch
