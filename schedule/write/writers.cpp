/*
 * Turns checked rows into CSV or JSON lines and picks the writer for each output format.
 * MakeWriter gives a sink for one table, MakeBook a book that hands out a sink per sheet;
 * workbooks and reports are passed on to their own makers. CSV records are gathered and encoded in
 * batches, while a JSON line goes out with each unit. The writers keep a reference to the byte
 * sink, which must outlive them. The helpers at the end build the captions of title blocks and the
 * fields of a title row.
 */
#include "schedule/write/writers.h"

#include <algorithm>

#include "schedule/read/csv.h"
#include "schedule/text/escape.h"
#include "schedule/write/html_report.h"
#include "schedule/system/system.h"
#include "schedule/write/xlsx_writer.h"

namespace batch {

namespace {

// Titles, header and units all go through Write into m_text, and Flush hands the batch on. The end
// of the table waits in m_text until Finish, so without that call up to a batch of rows is
// missing.
class CsvWriter : public Sink {
public:
    CsvWriter(table::ByteSink& out, encoding::Encoding encoding, bool byteOrderMark, bool euroAsByte)
        : m_out(out), m_encoding(encoding), m_encoder(encoding, euroAsByte),
          m_byteOrderMark(byteOrderMark) {}

    bool Title(const table::Record& row) override { return Write(TitleFields(row)); }
    bool Header(const TableHeader& header) override { return Write(header.names); }
    bool Add(const Unit& unit) override { return Write(unit.row); }
    bool Finish() override { return Flush(); }
    std::string Failure() const override { return m_failure; }

private:
    // Records are handed on a batch at a time: a long table's rows cost no call each.
    static constexpr std::size_t kBatchBytes = 64 * 1024;

    template <typename Fields>
    bool Write(const Fields& fields) {
        // The mark goes before the first record only, be it a title or the header. m_text is still
        // empty then, so the assignment loses nothing.
        if (m_byteOrderMark) m_text = "\xEF\xBB\xBF";
        m_byteOrderMark = false;
        csv::AppendRecord(fields, m_text);
        return m_text.size() < kBatchBytes || Flush();
    }

    bool Flush() {
        if (m_text.empty()) return true;
        bool written = false;
        if (m_encoding == encoding::Encoding::Utf8) {
            written = m_out.Write(m_text);
        } else {
            m_line.clear();
            std::string character;
            // The whole batch is encoded before any of it is handed on, so a character that cannot
            // be encoded stops it with none of its rows written; earlier batches have already gone
            // out.
            if (!m_encoder.Encode(m_text, m_line, character)) {
                m_failure = "字符“" + ShowText(character) + "”无法用 GBK 写出";
                return false;
            }
            written = m_out.Write(m_line);
        }
        m_text.clear();
        return written;
    }

    table::ByteSink& m_out;
    encoding::Encoding m_encoding;
    encoding::Encoder m_encoder;
    bool m_byteOrderMark;
    std::string m_text; // records as UTF-8, not yet handed on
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

// Keys as a JSON object may carry them: each once. A key taken already (a caption the schedule
// repeats, "sheet" beside the sheet's own) gets " (2)", " (3)", … after it.
std::vector<std::string> UniqueKeys(const std::vector<std::string>& keys, std::vector<std::string> taken) {
    std::vector<std::string> unique;
    for (const std::string& key : keys) {
        std::string name = key;
        // The suffix is put on the key itself, not on the last try, so numbers do not pile up.
        // Keys A, A, A (2) come out as A, A (2), A (2) (2), since the second A has taken the
        // third's name.
        for (int n = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++n)
            name = key + " (" + std::to_string(n) + ")";
        taken.push_back(name);
        unique.push_back(name);
    }
    return unique;
}

// One JSON object a line, keyed by the header's names. Titles have no place in it. `prefix`:
// pairs every line starts with (a sheet's name and check), with their keys.
class JsonLinesWriter : public Sink {
public:
    // `prefix` is finished JSON that must end in a comma, as Add puts the first pair right after
    // it. `prefixKeys` must name the same keys, or a column could repeat one of them.
    explicit JsonLinesWriter(table::ByteSink& out, std::string prefix = {}, std::vector<std::string> prefixKeys = {})
        : m_out(out), m_prefix(std::move(prefix)), m_prefixKeys(std::move(prefixKeys)) {}

    bool Title(const table::Record&) override { return true; }
    bool Header(const TableHeader& header) override {
        m_keys = UniqueKeys(header.keys, m_prefixKeys);
        return true;
    }
    // Values are written as JSON strings whatever their kind. Header must have been called, as
    // m_keys decides which fields the line holds.
    bool Add(const Unit& unit) override {
        const table::Record& row = unit.row;
        m_line.assign(1, '{');
        m_line += m_prefix;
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
    std::string m_prefix;
    std::vector<std::string> m_prefixKeys;
    std::vector<std::string> m_keys;
    std::string m_line;
};

// Each checked sheet's lines, each line naming its sheet and check.
class JsonLinesBook : public Book {
public:
    explicit JsonLinesBook(table::ByteSink& out) : m_out(out) {}
    // The two keys given to the writer repeat those in the prefix. A new sheet replaces the last
    // one's writer, so the pointer handed out before is no longer valid.
    Sink* BeginSheet(const SheetFacts& facts) override {
        std::string prefix;
        AppendJsonString("sheet", prefix);
        prefix += ":";
        AppendJsonString(facts.name, prefix);
        prefix += ",";
        AppendJsonString("check", prefix);
        prefix += ":";
        AppendJsonString(facts.check->keyword, prefix);
        prefix += ",";
        m_sheet = std::make_unique<JsonLinesWriter>(m_out, prefix, std::vector<std::string>{"sheet", "check"});
        return m_sheet.get();
    }
    bool EndSheet() override { return true; }
    bool Finish(const std::vector<SheetResult>&) override { return true; }
    std::string Failure() const override { return {}; }

private:
    table::ByteSink& m_out;
    std::unique_ptr<JsonLinesWriter> m_sheet;
};

// One table, whichever sheet it is: CSV holds no more.
class CsvBook : public Book {
public:
    explicit CsvBook(std::unique_ptr<Sink> writer) : m_writer(std::move(writer)) {}
    Sink* BeginSheet(const SheetFacts&) override {
        if (m_used) {
            m_failure = "CSV 只能写一张表";
            return nullptr;
        }
        m_used = true;
        return m_writer.get();
    }
    // Nothing is flushed here or in the book's Finish: the last batch goes out only when the
    // sheet's own sink is finished.
    bool EndSheet() override { return true; }
    bool Finish(const std::vector<SheetResult>&) override { return true; }
    std::string Failure() const override { return m_failure.empty() ? m_writer->Failure() : m_failure; }

private:
    std::unique_ptr<Sink> m_writer;
    bool m_used = false;
    std::string m_failure;
};

} // namespace

// `options.check` must be set for a workbook or a report, as both cases dereference it; CSV and
// JSON lines do not use it.
std::unique_ptr<Sink> MakeWriter(const WriterOptions& options, table::ByteSink& out) {
    switch (options.format) {
    case Format::JsonLines:
        return std::make_unique<JsonLinesWriter>(out);
    case Format::Xlsx:
        return MakeXlsxWriter(*options.check, options.inputName, out);
    case Format::Html:
        return MakeHtmlReport(*options.check,
                              {options.title, sys::FileName(options.inputName), options.date,
                               GivenText(*options.check, options.given), options.standard},
                              out);
    case Format::Csv:
        break;
    }
    return std::make_unique<CsvWriter>(out, options.encoding, options.byteOrderMark,
                                       options.euroAsByte);
}

std::unique_ptr<Book> MakeBook(const WriterOptions& options, table::ByteSink& out) {
    switch (options.format) {
    case Format::JsonLines:
        return std::make_unique<JsonLinesBook>(out);
    case Format::Xlsx:
        return MakeXlsxBook(options.inputName, options.standard, out);
    case Format::Html:
        return MakeHtmlBook({options.title, sys::FileName(options.inputName), options.date, {}, options.standard},
                            out);
    case Format::Csv:
        break;
    }
    return std::make_unique<CsvBook>(std::make_unique<CsvWriter>(
        out, options.encoding, options.byteOrderMark, options.euroAsByte));
}

// Standards come in the order they are first met, each followed by all its clauses. With an empty
// title, checks X 1, Y 2, X 3 give "X 1；3；Y 2". `title` is joined on without a space, so a caller
// that wants one brings it.
std::string BasisText(std::span<const Check* const> checks, std::string_view title) {
    std::vector<std::string_view> standards;
    for (const Check* check : checks) {
        if (std::find(standards.begin(), standards.end(), check->standard) == standards.end())
            standards.push_back(check->standard);
    }
    std::string text;
    for (const std::string_view standard : standards) {
        text += (text.empty() ? "" : "；") + std::string(standard) + std::string(title) + " ";
        bool first = true;
        for (const Check* check : checks) {
            if (check->standard != standard) continue;
            text += (first ? "" : "；") + std::string(check->clause);
            first = false;
        }
    }
    return text;
}

std::string BasisText(const Check& check, std::string_view title) {
    const Check* const one[] = {&check};
    return BasisText(one, title);
}

std::string GivenText(const Check& check, const std::vector<Given>& given) {
    std::string text;
    for (const Given& value : given)
        text += (text.empty() ? "" : "；") + GivenCaption(check, value.key) + " " + value.value;
    return text;
}

std::vector<std::string> TitleFields(const table::Record& row) {
    // The fields keep the row's full width, so a left-out value becomes an empty field and those
    // after it stay in their columns.
    std::vector<std::string> fields(row.Width());
    for (const table::Cell& cell : row.Cells()) {
        if (cell.copy == table::Copy::None) fields[cell.column] = row.TextOf(cell);
    }
    return fields;
}

} // namespace batch
