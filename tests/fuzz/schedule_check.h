// What every schedule a fuzzer reads must give: a table, or a reason; each reported problem
// one line of UTF-8; the table whole characters of its encoding. A breach stops the fuzzer.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "schedule/check/batch.h"
#include "schedule/read/encoding.h"
#include "schedule/write/writers.h"

namespace fuzz {

class MemorySink : public table::ByteSink {
public:
    bool Write(std::string_view bytes) override {
        text.append(bytes);
        return true;
    }
    std::string text;
};

inline bool WholeCharacters(const std::string& text, encoding::Encoding encoding) {
    bool invalid = false;
    const std::size_t whole = encoding == encoding::Encoding::Utf8
                                  ? encoding::Utf8Prefix(text, true, invalid)
                                  : encoding::Gb18030Prefix(text, true, invalid);
    return whole == text.size();
}

inline void CheckSchedule(const batch::Check& check, table::Source& source,
                          encoding::Encoding encoding) {
    MemorySink out;
    batch::WriterOptions options;
    options.check = &check;
    options.encoding = encoding;
    const auto writer = batch::MakeWriter(options, out);
    std::vector<std::string> lines;
    const batch::Summary summary = batch::CheckSchedule(
        check, "f", source, *writer, {}, [&](const std::string& line) { lines.push_back(line); });
    if (!summary.complete && lines.empty()) std::abort(); // a failure always says why
    for (const std::string& line : lines) {
        if (line.find('\n') != std::string::npos || !WholeCharacters(line, encoding::Encoding::Utf8))
            std::abort();
    }
    if (!WholeCharacters(out.text, encoding)) std::abort();
}

} // namespace fuzz
