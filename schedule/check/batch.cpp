#include "schedule/check/batch.h"

#include <algorithm>

#include "schedule/check/columns.h"
#include "schedule/text/escape.h"

namespace batch {

namespace {

bool IsBlank(const table::Record& record) {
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

    Summary Run(table::Source& source, Sink& sink, const std::vector<HeaderMap>& maps) {
        // Titles above the header: a few rows, held until the header is found.
        std::vector<table::Record> above;
        std::optional<table::Record> header;
        int beyond = 0; // the first row past those that may be the header
        while (auto record = NextRecord(source)) {
            if (record->line > kHeaderRows) {
                beyond = record->line;
                break;
            }
            if (RequiredColumnsNamed(m_check, HeaderNames(*record), maps) ==
                m_check.requiredColumns.size()) {
                header = std::move(record);
                break;
            }
            above.push_back(std::move(*record));
        }
        if (!header && source.Error()) return FileError(source, "");
        if (!header && above.empty() && beyond > 0)
            return FileError(beyond, {"前 " + std::to_string(kHeaderRows) + " 行里没有表头", ""});
        if (!header && above.empty()) return FileError(source, "文件是空的，没有表头");
        if (!header) {
            // No row names every required column: say what the likeliest header lacks.
            const table::Record& best = BestHeader(above, maps);
            const auto layout = ReadHeader(m_check, HeaderNames(best), maps);
            const Problem* problem = std::get_if<Problem>(&layout);
            return FileError(best.line, problem ? *problem : Problem{kMissingColumn, ""});
        }

        auto layout = ReadHeader(m_check, HeaderNames(*header), maps);
        if (const Problem* problem = std::get_if<Problem>(&layout))
            return FileError(header->line, *problem);
        m_layout = std::get<Layout>(std::move(layout));
        if (!m_layout.replaced.empty())
            m_report(Where(header->line) + "已有结果列 " + Joined(m_layout.replaced) +
                     "，换成这次的结果");
        for (const table::Record& title : above) {
            if (!sink.Title(title)) return {kInvalidInput, false};
        }
        const std::size_t verdictColumn = m_layout.carried.size() + m_check.resultColumns.size();
        if (!sink.Header(m_layout.outputHeader, verdictColumn)) return {kInvalidInput, false};

        Summary summary;
        bool anyUnit = false;
        const Detail detail = sink.CalculationDetail();
        while (std::optional<table::Record> record = NextRecord(source)) {
            anyUnit = true;
            std::string cell;
            const Outcome outcome = Evaluate(*record, detail, cell);
            summary.exitStatus = std::max(summary.exitStatus, Status(outcome));
            OutputRow(*record, outcome);
            // Only a report names its units.
            const std::string_view name = detail == Detail::Full ? UnitName(*record) : "";
            if (!sink.Add({m_row, outcome, name, cell})) return {kInvalidInput, false};
        }
        if (source.Error()) return FileError(source, "");
        if (!anyUnit) m_report(m_file + ": 没有设备行");
        if (!sink.Finish()) return {kInvalidInput, false};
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

    // The row that names the most required columns, the first of them where several do.
    const table::Record& BestHeader(const std::vector<table::Record>& rows,
                                    const std::vector<HeaderMap>& maps) const {
        std::size_t best = 0;
        std::size_t bestNamed = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::size_t named = RequiredColumnsNamed(m_check, HeaderNames(rows[i]), maps);
            if (named > bestNamed) {
                best = i;
                bestNamed = named;
            }
        }
        return rows[best];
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

    // The row's outcome; for an invalid row also the text of the cell at fault, in `shown`.
    Outcome Evaluate(const table::Record& record, Detail detail, std::string& shown) const {
        Outcome outcome;
        if (const auto stray = FindStrayValue(m_layout, record)) {
            outcome.problem = stray->problem;
            shown = stray->text;
        } else {
            Row row(m_layout.keys, record);
            outcome = m_check.evaluate(row, detail);
            if (outcome.status != Outcome::Status::Invalid) return outcome;
            shown = row.Text(outcome.problem.column);
            outcome.problem.column = ColumnName(m_layout, outcome.problem.column);
        }
        std::string error = Where(record.line, outcome.problem.column) + outcome.problem.reason;
        if (!shown.empty()) error += "：“" + ShowText(shown) + "”";
        m_report(error);
        return outcome;
    }

    // The unit's name as a reader sees it: its name cell on one line, else its row.
    std::string_view UnitName(const table::Record& record) {
        m_name.clear();
        if (const auto field = m_layout.keys.Find("name"); field && *field < record.fields.size())
            m_name = OneLine(Trimmed(record.fields[*field]));
        if (m_name.empty()) m_name = "第" + std::to_string(record.line) + "行";
        return m_name;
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

    // The row written: the carried input fields (numbers marked as such), then the results.
    // Its strings keep their room from row to row.
    void OutputRow(const table::Record& record, const Outcome& outcome) {
        const std::size_t carried = m_layout.carried.size();
        m_row.line = record.line;
        m_row.fields.resize(m_layout.outputHeader.size());
        m_row.kinds.resize(m_row.fields.size(), table::Kind::Text);
        for (std::size_t j = 0; j < carried; ++j) {
            const std::size_t i = m_layout.carried[j];
            m_row.fields[j].assign(i < record.fields.size() ? record.fields[i] : std::string_view());
            m_row.kinds[j] = !record.kinds.empty()       ? record.KindOf(i)
                             : m_layout.carriedNumbers[j] ? table::Kind::Number
                                                          : table::Kind::Text;
        }
        // The results: the calculation's own figures and words, none for an invalid row.
        const Calculation* calculation = outcome.calculation ? &*outcome.calculation : nullptr;
        std::size_t k = carried;
        for (const ResultColumn& column : m_check.resultColumns) {
            m_row.kinds[k] = table::Kind::Number;
            m_row.fields[k++].assign(calculation ? calculation->*column.figure : std::string());
        }
        m_row.fields[k++].assign(calculation ? calculation->verdict : kInvalidVerdict);
        m_row.fields[k++].assign(calculation ? calculation->source : std::string());
        m_row.fields[k++].assign(outcome.problem.reason);
        m_row.fields[k++].assign(outcome.problem.column);
    }

    const Check& m_check;
    const std::string m_file;
    const std::function<void(const std::string&)>& m_report;
    Layout m_layout;
    table::Record m_row{0, {}, {}, {}};
    std::string m_name;
};

} // namespace

Summary CheckSchedule(const Check& check, std::string_view fileName, table::Source& source,
                      Sink& sink, const std::vector<HeaderMap>& maps,
                      const std::function<void(const std::string&)>& report) {
    return Checker(check, fileName, report).Run(source, sink, maps);
}

} // namespace batch
