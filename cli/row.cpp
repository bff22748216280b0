/*
 * Reads the cells of one schedule row and remembers the first thing wrong with it. Text() finds
 * and trims a cell, Number() parses it, and the range checks build on Number(); all of them report
 * through Reject(). A value out of range is still returned, so a caller must look at the row's
 * problem and not only at whether a value came back.
 */
#include "cli/row.h"

#include "frame/number.h"
#include "frame/tolerance.h"

namespace batch {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Keeps references only: the column map and the record must outlive the Row.
Row::Row(const std::map<std::string, std::size_t>& columns, const table::Record& record)
    : m_columns(columns), m_record(record) {}

std::string Row::Text(const std::string& column) const {
    const auto found = m_columns.find(column);
    // A record shorter than the header reads as empty cells, the same as an absent column.
    if (found == m_columns.end() || found->second >= m_record.fields.size()) return {};
    return std::string(Trimmed(m_record.fields[found->second]));
}

std::optional<double> Row::Number(const std::string& column) {
    const std::string text = Text(column);
    if (text.empty()) {
        Reject(kEmptyCell, column);
        return std::nullopt;
    }
    const std::optional<double> value = ReadWholeNumber(text);
    if (!value) Reject(kNotANumber, column);
    return value;
}

std::optional<double> Row::Positive(const std::string& column, const char* reason) {
    const std::optional<double> value = Number(column);
    // Written as a negation so that NaN is refused along with 0 and negatives.
    if (value && !(*value > 0)) Reject(reason, column);
    return value;
}

std::optional<double> Row::NotNegative(const std::string& column) {
    const std::optional<double> value = Number(column);
    if (value && *value < 0) Reject(kNegative, column);
    return value;
}

std::optional<double> Row::Percentage(const std::string& column, const char* message) {
    const std::optional<double> value = Number(column);
    if (value && !EfficiencyAccepted(*value)) Reject(message, column);
    return value;
}

std::optional<bool> Row::Flag(const std::string& column) {
    const std::string text = Text(column);
    // Compared as text: "0.0" or "yes" is refused.
    if (text.empty() || text == "0") return false;
    if (text == "1") return true;
    Reject(kNotAFlag, column);
    return std::nullopt;
}

void Row::Reject(const std::string& reason, const std::string& column) {
    // Later problems are dropped, so the order in which a caller reads columns decides which one
    // is reported.
    if (!m_problem) m_problem = Problem{reason, column};
}

} // namespace batch
