// The batch checker run on a CSV text in memory, as the program runs it on a file: for tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "schedule/check/batch.h"
#include "schedule/read/csv.h"
#include "schedule/write/writers.h"

namespace batch::testing {

struct TextReport {
    std::string table;
    std::vector<std::string> errors; // the lines for standard error
    int exitStatus;
};

class StringSink : public table::ByteSink {
public:
    bool Write(std::string_view bytes) override {
        text += bytes;
        return true;
    }
    std::string text;
};

inline TextReport CheckText(const char* check, const std::string& fileName, const std::string& text,
                            Format format = Format::Csv, const std::vector<HeaderMap>& maps = {},
                            const std::string& title = {}, Standard standard = Standard::Gb2005) {
    csv::Reader reader(text);
    StringSink out;
    WriterOptions options;
    options.format = format;
    options.check = FindCheck(check, standard);
    options.inputName = fileName;
    options.title = title;
    const auto writer = MakeWriter(options, out);
    TextReport report;
    report.exitStatus = CheckSchedule(*options.check, fileName, reader, *writer, maps,
                                      [&](const std::string& line) {
                                          report.errors.push_back(line);
                                      })
                            .exitStatus;
    report.table = out.text;
    return report;
}

// The fields of every record of a CSV text that must read without an error.
inline std::vector<std::vector<std::string>> ReadRecords(std::string_view text) {
    csv::Reader reader(text);
    std::vector<std::vector<std::string>> records;
    table::Record record;
    while (reader.Next(record))
        records.push_back(record.Fields());
    EXPECT_FALSE(reader.Error()) << reader.Error()->message;
    return records;
}

} // namespace batch::testing
