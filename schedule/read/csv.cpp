#include "schedule/read/csv.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace csv {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Eight bytes looked at in one step.
constexpr std::uint64_t kOnes = 0x0101010101010101u;

// The high bit of the bytes of `word` below `n` (at most 0x80). The lowest is exact; above it
// a byte may be marked that is not.
std::uint64_t BytesBelow(std::uint64_t word, unsigned char n) {
    return (word - kOnes * n) & ~word & (kOnes * 0x80);
}
bool AnyBelow(std::uint64_t word, unsigned char n) {
    return BytesBelow(word, n) != 0;
}
bool AnyIs(std::uint64_t word, char c) {
    return AnyBelow(word ^ (kOnes * static_cast<unsigned char>(c)), 1);
}

bool IsSeparator(char c) {
    return c == ',' || c == '\n' || c == '\r';
}

// Where the unquoted field at `i` ends: at its separator or line end, else at the end of
// `text`. Every separator is below '-': the first byte below it is found eight bytes a step,
// without a branch a byte (fields of varying length make such branches unforeseeable).
std::size_t FieldEnd(std::string_view text, std::size_t i) {
    if constexpr (std::endian::native == std::endian::little) {
        while (i + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            const std::uint64_t below = BytesBelow(word, '-');
            if (below == 0) {
                i += 8;
                continue;
            }
            i += static_cast<std::size_t>(std::countr_zero(below)) / 8;
            if (IsSeparator(text[i])) return i;
            ++i;
        }
    }
    while (i < text.size() && !IsSeparator(text[i]))
        ++i;
    return i;
}

// All of a text in memory, as one piece.
class StringSource : public table::TextSource {
public:
    explicit StringSource(std::string_view text) : m_text(text) {}
    bool Read(std::string& text) override {
        if (m_text.empty()) return false;
        text.append(m_text);
        m_text = {};
        return true;
    }
    const std::optional<table::ReadError>& Error() const override { return m_error; }

private:
    std::string_view m_text;
    std::optional<table::ReadError> m_error;
};

enum class Parsed { Record, NeedMore, Unclosed };

constexpr char kUnclosedTooLong[] = "一行超过 1 MB，不像设备表（引号没有闭合？）";

// Takes the record at `at` apart into `record`. NeedMore where `text` ends inside it and more may
// follow; `at` and `lines` (the line breaks passed) then stay as they were.
Parsed ParseRecord(std::string_view text, bool atEnd, std::size_t& at, int& lines,
                   table::Record& record) {
    std::size_t i = at;
    int passed = 0;
    record.Clear(lines);
    std::string& field = record.Text();
    for (std::size_t column = 0;; ++column) {
        if (i < text.size() && text[i] == '"') {
            ++i;
            for (;;) {
                const std::size_t quote = text.find('"', i);
                if (quote == std::string_view::npos) return atEnd ? Parsed::Unclosed : Parsed::NeedMore;
                const std::string_view piece = text.substr(i, quote - i);
                passed += static_cast<int>(std::count(piece.begin(), piece.end(), '\n'));
                field.append(piece);
                i = quote + 1;
                if (i == text.size() && !atEnd) return Parsed::NeedMore;
                if (i < text.size() && text[i] == '"') {
                    field += '"';
                    ++i;
                    continue;
                }
                break;
            }
        }
        // Unquoted text, or what follows a closing quote, up to the separator or line end.
        std::size_t end = i;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) > ',' ||
                                     (text[end] != ',' && text[end] != '\n' && text[end] != '\r')))
            ++end;
        if (end == text.size() && !atEnd) return Parsed::NeedMore;
        field.append(text.substr(i, end - i));
        record.Close(column);
        i = end;
        if (i < text.size() && text[i] == ',') {
            ++i;
            continue;
        }
        if (i < text.size() && text[i] == '\r') {
            if (i + 1 == text.size() && !atEnd) return Parsed::NeedMore;
            ++i;
        }
        if (i < text.size() && text[i] == '\n') ++i;
        at = i;
        lines += passed + 1;
        return Parsed::Record;
    }
}

// The common record, taken apart without a copy: every field a view of `text`. False, with
// nothing taken, where the record needs ParseRecord: a doubled quote, text after a closing
// quote, or the end of `text` before the record's.
bool ViewRecord(std::string_view text, std::size_t& at, int& lines, table::Record& record) {
    const std::size_t n = text.size();
    std::size_t i = at;
    int passed = 0;
    record.Clear(lines);
    for (std::size_t column = 0;; ++column) {
        std::size_t end = i;
        if (i < n && text[i] == '"') {
            const std::size_t quote = text.find('"', i + 1);
            if (quote == std::string_view::npos || quote + 1 >= n) return false;
            const char after = text[quote + 1];
            if (after != ',' && after != '\n' && after != '\r') return false;
            const std::string_view field = text.substr(i + 1, quote - i - 1);
            passed += static_cast<int>(std::count(field.begin(), field.end(), '\n'));
            record.AddView(column, field);
            end = quote + 1;
        } else {
            end = FieldEnd(text, i);
            if (end == n) return false;
            record.AddView(column, text.substr(i, end - i));
        }
        i = end + 1;
        if (text[end] == ',') continue;
        if (text[end] == '\r') {
            if (i == n) return false;
            if (text[i] == '\n') ++i;
        }
        at = i;
        lines += passed + 1;
        return true;
    }
}

} // namespace

Reader::Reader(table::TextSource& text) : m_source(text) {}

Reader::Reader(std::string_view text)
    : m_owned(std::make_unique<StringSource>(
          text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? text.substr(3) : text)),
      m_source(*m_owned) {}

Reader::~Reader() = default;

bool Reader::Refill() {
    if (m_ended) return false;
    m_buffer.erase(0, m_at);
    m_at = 0;
    if (!m_source.Read(m_buffer)) {
        m_ended = true;
        m_error = m_source.Error();
        return !m_error;
    }
    return true;
}

bool Reader::Next(table::Record& record) {
    while (!m_error) {
        if (m_at == m_buffer.size() && !Refill()) break;
        if (m_at == m_buffer.size() && m_ended) break;
        const int line = m_line;
        const std::string_view text(m_buffer);
        const Parsed parsed = ViewRecord(text, m_at, m_line, record)
                                  ? Parsed::Record
                                  : ParseRecord(text, m_ended, m_at, m_line, record);
        switch (parsed) {
        case Parsed::Record:
            // Blank lines carry nothing.
            if (record.Cells().size() == 1 && record.Bytes() == 0) continue;
            if (record.Bytes() > table::kMaxRecordBytes) {
                m_error = table::ReadError{line, table::kRecordTooLong};
                break;
            }
            return true;
        case Parsed::Unclosed:
            m_error = table::ReadError{line, "引号没有闭合"};
            break;
        case Parsed::NeedMore:
            if (m_buffer.size() - m_at > table::kMaxRecordBytes) {
                m_error = table::ReadError{line, kUnclosedTooLong};
                break;
            }
            Refill();
            break;
        }
    }
    return false;
}

namespace {

// The characters that make a field quoted: a table looked up a byte at a time, for speed.
constexpr auto kQuoted = [] {
    std::array<bool, 256> quoted{};
    for (const char c : {',', '"', '\r', '\n'})
        quoted[static_cast<unsigned char>(c)] = true;
    return quoted;
}();

// Whether eight bytes hold a character that asks for quotes. All of them are below '-', and
// most bytes of a field (digits, letters, Chinese) are not: one test mostly answers.
bool AnyQuoted(std::uint64_t word) {
    return AnyBelow(word, '-') &&
           (AnyIs(word, ',') || AnyIs(word, '"') || AnyIs(word, '\r') || AnyIs(word, '\n'));
}

// Whether a field of eight bytes or more must be quoted: eight bytes a step, the last eight
// overlapping.
bool NeedsQuotes(std::string_view text) {
    const std::size_t n = text.size();
    const auto at = [&](std::size_t i) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        return word;
    };
    for (std::size_t i = 0; i + 8 < n; i += 8) {
        if (AnyQuoted(at(i))) return true;
    }
    return AnyQuoted(at(n - 8));
}

// Appends the fields `field(0)` to `field(count - 1)` as a line of CSV.
template <typename Field>
void AppendFields(std::size_t count, Field field, std::size_t bytes, std::string& out) {
    // Written straight into room for the longest it can be: every character a doubled quote.
    const std::size_t start = out.size();
    out.resize(start + 2 * bytes + 3 * count + 1);
    char* to = out.data() + start;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) *to++ = ',';
        const std::string_view text = field(i);
        if (text.size() < 8) {
            // A short field is copied as it is tested, a byte at a time; written again if quoted.
            bool quoted = false;
            char* at = to;
            for (const char c : text) {
                quoted = quoted || kQuoted[static_cast<unsigned char>(c)];
                *at++ = c;
            }
            if (!quoted) {
                to = at;
                continue;
            }
        } else if (!NeedsQuotes(text)) {
            std::memcpy(to, text.data(), text.size());
            to += text.size();
            continue;
        }
        // Quoted: each piece up to a quote copied whole, the quote doubled.
        *to++ = '"';
        for (std::string_view rest = text;;) {
            const std::size_t quote = rest.find('"');
            const std::size_t piece = std::min(quote, rest.size());
            if (piece > 0) std::memcpy(to, rest.data(), piece);
            to += piece;
            if (quote == std::string_view::npos) break;
            *to++ = '"';
            *to++ = '"';
            rest.remove_prefix(quote + 1);
        }
        *to++ = '"';
    }
    *to++ = '\n';
    out.resize(static_cast<std::size_t>(to - out.data()));
}

} // namespace

void AppendRecord(const std::vector<std::string>& fields, std::string& out) {
    std::size_t bytes = 0;
    for (const std::string& field : fields)
        bytes += field.size();
    AppendFields(fields.size(), [&](std::size_t i) { return std::string_view(fields[i]); }, bytes, out);
}

void AppendRecord(const table::Record& record, std::string& out) {
    const auto cells = record.Cells();
    // Every column a cell of its own, as the checker writes its rows: the cells in order.
    if (cells.size() == record.Width()) {
        AppendFields(cells.size(), [&](std::size_t i) { return record.TextOf(cells[i]); },
                     record.Bytes(), out);
        return;
    }
    std::vector<std::string> fields = record.Fields();
    AppendRecord(fields, out);
}

std::string FormatRecord(const std::vector<std::string>& fields) {
    std::string out;
    AppendRecord(fields, out);
    return out;
}

} // namespace csv
