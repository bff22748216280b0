// One row of the equipment schedule, read strictly through the sheet's layout: a person is not
// watching each row, so a cell that is not a number is a problem, not a zero, and so is a design
// value that cannot be, or one outside the range real equipment has (a unit written wrong).
// Values come in the standard's units: converted from the caption's, or made from other columns.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/messages.h"
#include "schedule/read/table.h"

namespace batch {

struct Check;
struct InputPlace;
struct Layout;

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

class Row {
public:
    Row(const Check& check, const Layout& layout, const table::Record& record);

    bool Has(std::string_view column) const;
    // The cell's text, trimmed; "" for a column the file or the row does not have.
    std::string Text(std::string_view column) const;
    // The input in the standard's unit; nothing (and the row's problem noted) when its cell is
    // empty or not a number, or a column it is made from is.
    std::optional<double> Number(std::string_view column);
    // A number that must be above 0 (`reason` when it is not), or at least 0; in its range.
    std::optional<double> Positive(std::string_view column, const char* reason);
    std::optional<double> NotNegative(std::string_view column);
    // An efficiency in percent, in the range the dialogs accept (`message` when it is not) and
    // not below 0; in its range.
    std::optional<double> Percentage(std::string_view column, const char* message);
    // A yes/no cell of an optional column (1/0, 是/否, Y/N, √); empty or absent is no.
    std::optional<bool> Flag(std::string_view column);

    // Notes the row's problem; the first one noted is the one reported.
    void Reject(std::string_view reason, std::string_view column);
    const std::optional<Problem>& GetProblem() const { return m_problem; }
    // The first problem noted for one column, whatever came before it.
    void Watch(std::string_view column) { m_watched = column; }
    const std::optional<Problem>& WatchedProblem() const { return m_watchedProblem; }

    // The inputs written in the standard's unit (layout.shownKeys), as read: nothing for one
    // that could not be.
    std::optional<double> Shown(std::size_t index) const;
    // How an input came to the value checked, for the 计算书: "24 ft = 7.3152 m",
    // "制冷量 / 输入功率 = 1500 / 300 = 5"; "" where it is read as written.
    std::string Written(std::string_view column) const;

private:
    // Each input is looked up in the layout once a reading: these take its place.
    std::string_view View(const InputPlace* place) const;
    std::optional<double> Number(std::string_view column, const InputPlace* place);
    // The same into `value`, false where it cannot be read: the rows' many readings pass a
    // plain double, not an optional through memory at each step.
    bool Read(std::string_view column, const InputPlace* place, double& value);
    // Within its term's range, else the problem: a value no equipment has is a unit written
    // wrong, or a slip.
    void CheckRange(std::string_view column, const InputPlace* place, double value);
    // An input made from other columns: each read by its own rule, then put together.
    std::optional<double> Derived(const InputPlace& place);

    const Check& m_check;
    const Layout& m_layout;
    const table::Record& m_record;
    std::optional<Problem> m_problem;
    std::string m_watched;
    std::optional<Problem> m_watchedProblem;
    static constexpr std::size_t kMaxShown = 8;
    std::array<std::optional<double>, kMaxShown> m_shown{};
};

inline constexpr const char* kEmptyCell = kEnterNumberMessage; // as the dialogs say it
inline constexpr char kNotANumber[] = "不是数值";
inline constexpr char kNotAFlag[] = "只能填 是 或 否（1 或 0）";
inline constexpr char kNotPositive[] = "必须大于0";
inline constexpr char kNegative[] = "不能为负数";

} // namespace batch
