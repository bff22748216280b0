/*
 * Turns the records of the result table into CSV or JSON Lines and hands the text to a byte sink.
 * MakeWriter picks the writer; Header has to come before the rows, because the JSON writer takes
 * its keys from it and the CSV writer its first line. Both writers hold the sink by reference, so
 * it must outlive them, and they pass a failed write back as false.
 */
#include "cli/writers.h"

#include "cli/csv.h"

namespace batch {

namespace {

class CsvWriter : public table::Sink {
public:
    CsvWriter(table::ByteSink& out, bool byteOrderMark)
        : m_out(out), m_byteOrderMark(byteOrderMark) {}

    bool Header(const std::vector<std::string>& names) override {
        // The mark must be the very first bytes, and if writing it fails the names are not tried.
        return (!m_byteOrderMark || m_out.Write("\xEF\xBB\xBF")) && Add(names);
    }
    bool Add(const std::vector<std::string>& fields) override {
        return m_out.Write(csv::FormatRecord(fields));
    }

private:
    table::ByteSink& m_out;
    bool m_byteOrderMark;
};

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// One JSON object a line, keyed by the header's names.
class JsonLinesWriter : public table::Sink {
public:
    explicit JsonLinesWriter(table::ByteSink& out) : m_out(out) {}

    bool Header(const std::vector<std::string>& names) override {
        m_keys = names;
        return true;
    }
    bool Add(const std::vector<std::string>& fields) override {
        std::string line = "{";
        // The keys set the length: with three keys, a record of two fields gets an empty third
        // value, and a fourth field would be left out. Values are written as strings, numbers too.
        for (std::size_t i = 0; i < m_keys.size(); ++i) {
            if (i > 0) line += ",";
            line += JsonString(m_keys[i]) + ":" +
                    JsonString(i < fields.size() ? fields[i] : std::string());
        }
        return m_out.Write(line + "}\n");
    }

private:
    table::ByteSink& m_out;
    std::vector<std::string> m_keys;
};

} // namespace

std::unique_ptr<table::Sink> MakeWriter(Format format, table::ByteSink& out, bool byteOrderMark) {
    if (format == Format::JsonLines) return std::make_unique<JsonLinesWriter>(out);
    return std::make_unique<CsvWriter>(out, byteOrderMark);
}

} // namespace batch
