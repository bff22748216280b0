/*
 * Pulls records one at a time from a source, judges them with one check and pushes the results to
 * a sink, so no whole schedule is held here. The first record that is not blank becomes the header
 * and is resolved into a layout, which the later steps use to find cells and order the output.
 * Problems with a row are reported and written out as an invalid row, and the run goes on.
 * Problems with the file or the sink end it early with an incomplete summary.
 */
#include "cli/batch.h"

#include <algorithm>

#include "cli/columns.h"
#include "cli/escape.h"

namespace batch {

namespace {

bool IsBlank(const table::Record& record) {
    // A record with no fields counts as blank too, since all_of holds for an empty range.
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return Trimmed(field).empty(); });
}

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : "、") + ShowText(name);
    return joined;
}

class Checker {
public:
    Checker(const Check& check, std::string_view fileName,
            const std::function<void(const std::string&)>& report)
        : m_check(check), m_file(ShowPath(fileName)), m_report(report) {}

    Summary Run(table::Source& source, table::Sink& sink) {
        std::optional<table::Record> header = NextRecord(source);
        if (!header) return FileError(source, "文件是空的，没有表头");
        auto layout = ReadHeader(m_check, header->fields);
        if (const Problem* problem = std::get_if<Problem>(&layout))
            return FileError(header->line, *problem);
        m_layout = std::get<Layout>(std::move(layout));
        if (!m_layout.replaced.empty())
            m_report(Where(header->line) + "已有结果列 " + Joined(m_layout.replaced) +
                     "，换成这次的结果");
        if (!sink.Header(m_layout.outputHeader)) return {kInvalidInput, false};

        // The status constants rise with severity (0, 1, 2), so the maximum keeps the worst row:
        // complying, invalid and non-compliant rows in that order end as 2.
        Summary summary;
        bool anyUnit = false;
        while (const std::optional<table::Record> record = NextRecord(source)) {
            anyUnit = true;
            const Outcome outcome = Evaluate(*record);
            summary.exitStatus = std::max(summary.exitStatus, Status(outcome));
            if (!sink.Add(OutputRow(*record, outcome))) return {kInvalidInput, false};
        }
        // Next gives nothing both at the end and on a read error, so the two are told apart here.
        // Rows already passed to the sink stay there, but the summary is not marked complete.
        if (source.Error()) return FileError(source, "");
        if (!anyUnit) m_report(m_file + ": 没有设备行");
        summary.complete = true;
        return summary;
    }

private:
    // The next record that is not blank: rows of spaces or bare commas carry nothing.
    static std::optional<table::Record> NextRecord(table::Source& source) {
        std::optional<table::Record> record;
        while ((record = source.Next()) && IsBlank(*record)) {
        }
        return record;
    }

    // Gives "FILE:7: " without a column and "FILE:7:cop: " with one.
    std::string Where(int line, const std::string& column = {}) const {
        std::string where = m_file;
        where += ':';
        where += std::to_string(line);
        if (!column.empty()) {
            where += ':';
            where += ShowText(column);
        }
        return where + ": ";
    }

    Summary FileError(int line, const Problem& problem) const {
        m_report(Where(line, problem.column) + problem.reason);
        return {kInvalidInput, false};
    }

    // The source's own error where it has one, otherwise `message` at the first line.
    Summary FileError(const table::Source& source, const char* message) const {
        if (const auto& error = source.Error()) return FileError(error->line, {error->message, ""});
        return FileError(1, {message, ""});
    }

    Outcome Evaluate(const table::Record& record) const {
        Outcome outcome;
        std::string shown; // the cell the problem lies in
        // A value outside the named columns makes the row invalid before the check runs. The
        // outcome keeps its default status, which is Invalid.
        if (const auto stray = FindStrayValue(m_layout, record.fields)) {
            outcome.verdict = kInvalidVerdict;
            outcome.problem = stray->problem;
            shown = stray->text;
        } else {
            Row row(m_layout.keys, record);
            outcome = m_check.evaluate(row);
            if (outcome.status != Outcome::Status::Invalid) return outcome;
            // The cell is looked up by the check's key, so this must come before the key is
            // replaced with the header's own spelling.
            shown = row.Text(outcome.problem.column);
            outcome.problem.column = ColumnName(m_layout, outcome.problem.column);
        }
        // An invalid outcome carries no values. One empty string for each result column keeps the
        // verdict and the fields after it under their headings.
        outcome.values.assign(m_check.resultColumns.size(), std::string());
        std::string error = Where(record.line, outcome.problem.column) + outcome.problem.reason;
        if (!shown.empty()) error += "：“" + ShowText(shown) + "”";
        m_report(error);
        return outcome;
    }

    static int Status(const Outcome& outcome) {
        switch (outcome.status) {
        case Outcome::Status::Complies:
            return kAllComply;
        case Outcome::Status::NonCompliant:
            return kSomeDoNotComply;
        case Outcome::Status::Invalid:
            break;
        }
        return kInvalidInput;
    }

    std::vector<std::string> OutputRow(const table::Record& record, const Outcome& outcome) const {
        std::vector<std::string> fields;
        fields.reserve(m_layout.outputHeader.size());
        // The field order must match the output header built by ReadHeader: carried cells, result
        // columns, then verdict, source, reason and column. A record shorter than the header is
        // padded with empty cells.
        for (const std::size_t i : m_layout.carried)
            fields.push_back(i < record.fields.size() ? record.fields[i] : std::string());
        fields.insert(fields.end(), outcome.values.begin(), outcome.values.end());
        fields.insert(fields.end(), {outcome.verdict, outcome.source, outcome.problem.reason,
                                     outcome.problem.column});
        return fields;
    }

    // The check and the report function are held by reference and must outlive the Checker, which
    // lives for one call of CheckSchedule.
    const Check& m_check;
    const std::string m_file;
    const std::function<void(const std::string&)>& m_report;
    Layout m_layout;
};

} // namespace

Summary CheckSchedule(const Check& check, std::string_view fileName, table::Source& source,
                      table::Sink& sink, const std::function<void(const std::string&)>& report) {
    return Checker(check, fileName, report).Run(source, sink);
}

} // namespace batch
