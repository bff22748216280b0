// A small CSV reader and writer: UTF-8, an optional byte-order mark, CRLF or LF line ends,
// fields quoted with "..." (a doubled quote inside), line breaks inside quoted fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace csv {

struct Record {
    int line; // where the record starts, from 1
    std::vector<std::string> fields;
};

struct ParseError {
    int line;
    std::string message;
};

struct Document {
    std::vector<Record> records;
    std::optional<ParseError> error;
};

Document Parse(std::string_view text);

// One record as a line of CSV, quoting the fields that need it; ends with "\n".
std::string FormatRecord(const std::vector<std::string>& fields);

} // namespace csv
