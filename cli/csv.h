// A small CSV reader and writer: UTF-8, an optional byte-order mark, CRLF or LF line ends,
// fields quoted with "..." (a doubled quote inside), line breaks inside quoted fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/table.h"

namespace csv {

// The records of a CSV text, one at a time; empty lines carry none.
class Reader : public table::Source {
public:
    explicit Reader(std::string_view text);
    std::optional<table::Record> Next() override;
    const std::optional<table::ReadError>& Error() const override { return m_error; }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
    int m_line = 1;
    std::optional<table::ReadError> m_error;
};

// One record as a line of CSV, quoting the fields that need it; ends with "\n".
std::string FormatRecord(const std::vector<std::string>& fields);

} // namespace csv
