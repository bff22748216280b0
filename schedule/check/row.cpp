#include "schedule/check/row.h"

#include "frame/number.h"
#include "frame/tolerance.h"

namespace batch {

std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

bool ColumnIndex::Add(std::string key, std::size_t field) {
    if (Has(key)) return false;
    m_columns.emplace_back(std::move(key), field);
    return true;
}

Row::Row(const ColumnIndex& columns, const table::Record& record, std::span<const Given> given)
    : m_columns(columns), m_record(record), m_given(given) {}

std::string_view Row::View(std::string_view column) const {
    const std::optional<std::size_t> field = m_columns.Find(column);
    if (!field) return {};
    if (*field >= kGivenField) return Trimmed(m_given[*field - kGivenField].value);
    return Trimmed(m_record.Field(*field));
}

std::string Row::Text(std::string_view column) const {
    return std::string(View(column));
}

std::optional<double> Row::Number(std::string_view column) {
    const std::string_view text = View(column);
    if (text.empty()) {
        Reject(kEmptyCell, column);
        return std::nullopt;
    }
    const std::optional<double> value = ReadWholeNumber(text);
    if (!value) Reject(kNotANumber, column);
    return value;
}

std::optional<double> Row::Positive(std::string_view column, const char* reason) {
    const std::optional<double> value = Number(column);
    if (value && !(*value > 0)) Reject(reason, column);
    return value;
}

std::optional<double> Row::NotNegative(std::string_view column) {
    const std::optional<double> value = Number(column);
    if (value && *value < 0) Reject(kNegative, column);
    return value;
}

std::optional<double> Row::Percentage(std::string_view column, const char* message) {
    const std::optional<double> value = Number(column);
    if (value && !EfficiencyAccepted(*value)) Reject(message, column);
    // The dialogs take a little below 0 as 0; a negative efficiency would give a negative
    // ratio, and a verdict of 符合. (An efficiency of 0 gives no finite ratio: no verdict.)
    if (value && *value < 0) Reject(kNegative, column);
    return value;
}

std::optional<bool> Row::Flag(std::string_view column) {
    const std::string_view text = View(column);
    if (text.empty() || text == "0") return false;
    if (text == "1") return true;
    Reject(kNotAFlag, column);
    return std::nullopt;
}

void Row::Reject(std::string_view reason, std::string_view column) {
    if (!m_problem) m_problem = Problem{std::string(reason), std::string(column)};
}

} // namespace batch
