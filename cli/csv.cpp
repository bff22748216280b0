/*
 * Reads CSV text record by record and formats records back into CSV. The reader keeps its position
 * and line number between calls, and an unclosed quote stops it for good.
 */
#include "cli/csv.h"

namespace csv {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}

// The reader keeps a view, so the text must outlive it.
Reader::Reader(std::string_view text) : m_text(text) {
    if (m_text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        m_text.remove_prefix(kByteOrderMark.size());
}

std::optional<table::Record> Reader::Next() {
    const std::string_view text = m_text;
    // A reference, so that progress through the text carries over to the next call.
    std::size_t& i = m_at;
    while (!m_error && i < text.size()) {
        // The record takes the line it starts on, even if a quoted field runs over several.
        table::Record record{m_line, {}};
        std::string field;
        bool recordEnded = false;
        while (!recordEnded) {
            if (i < text.size() && text[i] == '"') {
                const int quoteLine = m_line;
                ++i;
                for (;;) {
                    if (i >= text.size()) {
                        // Reports the line of the opening quote, not the end of the text where the
                        // loss is noticed.
                        m_error = table::ReadError{quoteLine, "引号没有闭合"};
                        return std::nullopt;
                    }
                    const char c = text[i++];
                    if (c == '"') {
                        // A doubled quote stands for one: "a""b" reads as a"b.
                        if (i < text.size() && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n') ++m_line;
                    field += c;
                }
            }
            // Unquoted text, or what follows a closing quote, up to the separator or line end.
            while (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r')
                field += text[i++];
            record.fields.push_back(std::move(field));
            field.clear();
            // After a comma the loop runs again even at the end of the text, so "a," gives two
            // fields, the second empty.
            if (i < text.size() && text[i] == ',') {
                ++i;
                continue;
            }
            // Accepts CR, LF or CRLF as one line end.
            if (i < text.size() && text[i] == '\r') ++i;
            if (i < text.size() && text[i] == '\n') ++i;
            ++m_line;
            recordEnded = true;
        }
        // Blank lines carry nothing.
        if (!(record.fields.size() == 1 && record.fields[0].empty())) return record;
    }
    return std::nullopt;
}

std::string FormatRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        const std::string& field = fields[i];
        // Fields with a comma, quote or line break are quoted, with inner quotes doubled, so that
        // Next reads them back unchanged.
        if (field.find_first_of(",\"\r\n") == std::string::npos) {
            out += field;
            continue;
        }
        out += '"';
        for (const char c : field) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    out += '\n';
    return out;
}

} // namespace csv
