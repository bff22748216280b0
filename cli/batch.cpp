#include "cli/batch.h"

#include <algorithm>
#include <map>

#include "cli/csv.h"

namespace batch {

namespace {

constexpr const char* kOutcomeColumns[] = {"verdict", "source", "reason", "column"};

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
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

std::string JsonLine(const std::vector<std::string>& keys, const std::vector<std::string>& values) {
    std::string out = "{";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            out += ",";
        out += JsonString(keys[i]) + ":" + JsonString(i < values.size() ? values[i] : std::string());
    }
    return out + "}\n";
}

std::string Where(std::string_view fileName, int line, const std::string& column = {}) {
    std::string where = std::string(fileName) + ":" + std::to_string(line);
    if (!column.empty())
        where += ":" + column;
    return where + ": ";
}

Report FileError(std::string line) {
    Report report;
    report.errors.push_back(std::move(line));
    report.exitStatus = kInvalidInput;
    return report;
}

} // namespace

Report CheckSchedule(const Check& check, std::string_view fileName, std::string_view text, Format format) {
    const csv::Document document = csv::Parse(text);
    if (document.error)
        return FileError(Where(fileName, document.error->line) + document.error->message);
    if (document.records.empty())
        return FileError(Where(fileName, 1) + "文件是空的，没有表头");

    const csv::Record& header = document.records.front();
    std::map<std::string, std::size_t> columns;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        if (!columns.emplace(header.fields[i], i).second)
            return FileError(Where(fileName, header.line, header.fields[i]) + "列名重复");
    }
    for (const auto& alternatives : check.requiredColumns) {
        const bool present = std::any_of(alternatives.begin(), alternatives.end(),
                                         [&](const std::string& name) { return columns.count(name) != 0; });
        if (!present) {
            std::string names = alternatives.front();
            for (std::size_t i = 1; i < alternatives.size(); ++i)
                names += " 或 " + alternatives[i];
            return FileError(Where(fileName, header.line) + "缺少列 " + names);
        }
    }

    std::vector<std::string> outputHeader = header.fields;
    outputHeader.insert(outputHeader.end(), check.resultColumns.begin(), check.resultColumns.end());
    outputHeader.insert(outputHeader.end(), std::begin(kOutcomeColumns), std::end(kOutcomeColumns));

    Report report;
    if (format == Format::Csv)
        report.table += csv::FormatRecord(outputHeader);
    bool anyInvalid = false;
    bool anyNonCompliant = false;
    for (std::size_t r = 1; r < document.records.size(); ++r) {
        const csv::Record& record = document.records[r];
        if (record.fields.size() != header.fields.size())
            return FileError(Where(fileName, record.line) + "这一行有 " + std::to_string(record.fields.size()) +
                             " 个字段，表头有 " + std::to_string(header.fields.size()) + " 个");

        Row row(columns, record);
        Outcome outcome = check.evaluate(row);
        if (outcome.status == Outcome::Status::Invalid) {
            anyInvalid = true;
            outcome.values.assign(check.resultColumns.size(), std::string());
            std::string error = Where(fileName, record.line, outcome.problem.column) + outcome.problem.reason;
            if (const std::string cell = row.Text(outcome.problem.column); !cell.empty())
                error += "：“" + cell + "”";
            report.errors.push_back(std::move(error));
        }
        anyNonCompliant |= outcome.status == Outcome::Status::NonCompliant;

        std::vector<std::string> fields = record.fields;
        fields.insert(fields.end(), outcome.values.begin(), outcome.values.end());
        fields.insert(fields.end(), {outcome.verdict, outcome.source, outcome.problem.reason, outcome.problem.column});
        report.table += format == Format::Csv ? csv::FormatRecord(fields) : JsonLine(outputHeader, fields);
    }
    report.exitStatus = anyInvalid ? kInvalidInput : anyNonCompliant ? kSomeDoNotComply : kAllComply;
    return report;
}

} // namespace batch
