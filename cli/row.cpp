#include "cli/row.h"

#include "frame/number.h"

namespace batch {

Row::Row(const std::map<std::string, std::size_t>& columns, const csv::Record& record)
    : m_columns(columns), m_record(record) {}

std::string Row::Text(const std::string& column) const {
    const auto found = m_columns.find(column);
    if (found == m_columns.end() || found->second >= m_record.fields.size())
        return {};
    return m_record.fields[found->second];
}

std::optional<double> Row::Number(const std::string& column) {
    const std::string text = Text(column);
    if (text.find_first_not_of(" \t") == std::string::npos) {
        Reject(kEmptyCell, column);
        return std::nullopt;
    }
    const std::optional<double> value = ReadWholeNumber(text);
    if (!value)
        Reject(kNotANumber, column);
    return value;
}

std::optional<bool> Row::Flag(const std::string& column) {
    const std::string text = Text(column);
    if (text.empty() || text == "0")
        return false;
    if (text == "1")
        return true;
    Reject(kNotAFlag, column);
    return std::nullopt;
}

void Row::Reject(const std::string& reason, const std::string& column) {
    if (!m_problem)
        m_problem = Problem{reason, column};
}

} // namespace batch
