// A schedule as records: read one at a time from a source, written one at a time to a sink, so
// that a table of any length passes through without being held whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace table {

struct Record {
    int line; // where the record starts in its file, from 1
    std::vector<std::string> fields;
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

// Where a writer's bytes go. False once writing failed: nothing more is taken.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool Write(std::string_view bytes) = 0;
};

// The result table in one format. False once writing failed: stop.
class Sink {
public:
    virtual ~Sink() = default;
    virtual bool Header(const std::vector<std::string>& names) = 0;
    virtual bool Add(const std::vector<std::string>& fields) = 0;
};

} // namespace table
