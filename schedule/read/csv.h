// A small CSV reader and writer: UTF-8 text (decoded beforehand, see encoding.h), CRLF or LF
// line ends, fields quoted with "..." (a doubled quote inside), line breaks inside quoted
// fields. Read a record at a time, so that a file of any length takes little memory.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/read/table.h"

namespace csv {

// The records of a CSV text, one at a time; empty lines carry none.
class Reader : public table::Source {
public:
    explicit Reader(table::TextSource& text);
    // A text in memory; a UTF-8 byte-order mark at its start is left out.
    explicit Reader(std::string_view text);
    ~Reader() override;

    bool Next(table::Record& record) override;
    const std::optional<table::ReadError>& Error() const override { return m_error; }

private:
    bool Refill();

    std::unique_ptr<table::TextSource> m_owned; // the text in memory, where given so
    table::TextSource& m_source;
    std::string m_buffer; // text read and not yet taken apart
    std::size_t m_at = 0;
    bool m_ended = false;
    int m_line = 1;
    std::optional<table::ReadError> m_error;
};

// One record as a line of CSV, quoting the fields that need it; ends with "\n".
std::string FormatRecord(const std::vector<std::string>& fields);
// The same, appended to `out`; a record's fields from its first column to its last.
void AppendRecord(const std::vector<std::string>& fields, std::string& out);
void AppendRecord(const table::Record& record, std::string& out);

} // namespace csv
