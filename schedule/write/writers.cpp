#include "schedule/write/writers.h"

#include "schedule/read/csv.h"
#include "schedule/text/escape.h"
#include "schedule/write/html_report.h"
#include "schedule/system/system.h"
#include "schedule/write/xlsx_writer.h"

namespace batch {

namespace {

class CsvWriter : public Sink {
public:
    CsvWriter(table::ByteSink& out, encoding::Encoding encoding, bool byteOrderMark, bool euroAsByte)
        : m_out(out), m_encoding(encoding), m_encoder(encoding, euroAsByte),
          m_byteOrderMark(byteOrderMark) {}

    bool Title(const table::Record& row) override { return Write(TitleFields(row)); }
    bool Header(const std::vector<std::string>& names, std::size_t) override {
        return Write(names);
    }
    bool Add(const Unit& unit) override { return Write(unit.row); }
    std::string Failure() const override { return m_failure; }

private:
    template <typename Fields>
    bool Write(const Fields& fields) {
        m_text.clear();
        if (m_byteOrderMark) m_text = "\xEF\xBB\xBF";
        m_byteOrderMark = false;
        csv::AppendRecord(fields, m_text);
        if (m_encoding == encoding::Encoding::Utf8) return m_out.Write(m_text);
        m_line.clear();
        std::string character;
        if (!m_encoder.Encode(m_text, m_line, character)) {
            m_failure = "字符“" + ShowText(character) + "”无法用 GBK 写出";
            return false;
        }
        return m_out.Write(m_line);
    }

    table::ByteSink& m_out;
    encoding::Encoding m_encoding;
    encoding::Encoder m_encoder;
    bool m_byteOrderMark;
    std::string m_text; // a record as UTF-8
    std::string m_line; // and in GB18030
    std::string m_failure;
};

void AppendJsonString(std::string_view text, std::string& out) {
    out += '"';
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
    out += '"';
}

// One JSON object a line, keyed by the header's names. Titles have no place in it.
class JsonLinesWriter : public Sink {
public:
    explicit JsonLinesWriter(table::ByteSink& out) : m_out(out) {}

    bool Title(const table::Record&) override { return true; }
    bool Header(const std::vector<std::string>& names, std::size_t) override {
        m_keys = names;
        return true;
    }
    bool Add(const Unit& unit) override {
        const table::Record& row = unit.row;
        m_line.assign(1, '{');
        for (std::size_t i = 0; i < m_keys.size(); ++i) {
            if (i > 0) m_line += ",";
            AppendJsonString(m_keys[i], m_line);
            m_line += ":";
            AppendJsonString(row.Field(i), m_line);
        }
        m_line += "}\n";
        return m_out.Write(m_line);
    }

private:
    table::ByteSink& m_out;
    std::vector<std::string> m_keys;
    std::string m_line;
};

} // namespace

std::unique_ptr<Sink> MakeWriter(const WriterOptions& options, table::ByteSink& out) {
    switch (options.format) {
    case Format::JsonLines:
        return std::make_unique<JsonLinesWriter>(out);
    case Format::Xlsx:
        return MakeXlsxWriter(*options.check, options.inputName, out);
    case Format::Html:
        return MakeHtmlReport(*options.check,
                              {options.title, sys::FileName(options.inputName), options.date}, out);
    case Format::Csv:
        break;
    }
    return std::make_unique<CsvWriter>(out, options.encoding, options.byteOrderMark,
                                       options.euroAsByte);
}

std::vector<std::string> TitleFields(const table::Record& row) {
    std::vector<std::string> fields(row.Width());
    for (const table::Cell& cell : row.Cells()) {
        if (cell.copy == table::Copy::None) fields[cell.column] = row.TextOf(cell);
    }
    return fields;
}

} // namespace batch
