// A schedule as records, read one at a time from a source, and the bytes its results are written
// as, so that a table of any length passes through without being held whole (see sink.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace table {

// What a workbook cell held. A CSV field is always text.
enum class Kind : unsigned char { Text, Number, Date, Boolean, Error };

// A cell of a merged range other than its first, which reads as the first's value: below it
// (the same value for another row) or beside it (one value spanning several columns).
enum class Copy : unsigned char { None, FromAbove, FromLeft };

struct Record {
    int line; // where the record starts in its file (a workbook's row number), from 1
    std::vector<std::string> fields;
    std::vector<Kind> kinds;  // each field's kind; empty where every field is text
    std::vector<Copy> copies; // each field's place in a merged range; empty where none is

    Kind KindOf(std::size_t i) const { return i < kinds.size() ? kinds[i] : Kind::Text; }
    Copy CopyOf(std::size_t i) const { return i < copies.size() ? copies[i] : Copy::None; }
};

struct ReadError {
    int line;
    std::string message;
};

class Source {
public:
    virtual ~Source() = default;
    // The next record; nothing at the end, or where the file cannot be read on (see Error).
    virtual std::optional<Record> Next() = 0;
    virtual const std::optional<ReadError>& Error() const = 0;
};

// A file's text as UTF-8, a piece at a time.
class TextSource {
public:
    virtual ~TextSource() = default;
    // Appends the next piece to `text`: false at the end, or where the file cannot be read on.
    virtual bool Read(std::string& text) = 0;
    virtual const std::optional<ReadError>& Error() const = 0;
};

// Where a writer's bytes go. False once writing failed: nothing more is taken.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool Write(std::string_view bytes) = 0;
};

} // namespace table
