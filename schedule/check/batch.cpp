#include "schedule/check/batch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/number.h"
#include "schedule/check/columns.h"
#include "schedule/check/recognition.h"
#include "frame/calculation.h"
#include "schedule/read/xlsx_cells.h"
#include "schedule/text/escape.h"

namespace batch {

namespace {

bool IsBlank(const table::Record& record) {
    const auto cells = record.Cells();
    return std::all_of(cells.begin(), cells.end(), [&](const table::Cell& cell) {
        return Trimmed(record.TextOf(cell)).empty();
    });
}

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : "、") + ShowText(name);
    return joined;
}

class Checker {
public:
    Checker(const Check& check, const CheckOptions& options)
        : m_check(check), m_options(options), m_file(ShowPath(options.where)),
          m_report(options.report), m_givenKeys(GivenKeys(check, options.given)) {}

    Summary Run(table::Source& source, Sink& sink) {
        const std::vector<HeaderMap>& maps = m_options.maps;
        m_typed = source.Typed();
        // The first rows, where the header may be: a few, held until it is found.
        std::vector<table::Record> first;
        std::optional<table::Record> beyond; // the first row below them
        table::Record record;
        while (NextRecord(source, record)) {
            if (record.line > kHeaderReach) {
                beyond = record;
                break;
            }
            first.push_back(record);
        }
        const std::optional<HeaderBand> header = FindHeader(m_check, first, maps, m_givenKeys);
        if (!header && source.Error()) return FileError(source, "");
        if (!header && first.empty() && beyond)
            return FileError(beyond->line, {kNoHeader, ""});
        if (!header && first.empty()) return FileError(source, "文件是空的，没有表头");
        if (!header) {
            // No header supplies every required input: say what the likeliest one lacks.
            const HeaderBand best = BestHeader(first, maps);
            const auto layout = ReadHeader(m_check, best.captions, maps, m_options.given);
            const Problem* problem = std::get_if<Problem>(&layout);
            return FileError(best.firstLine, problem ? *problem : Problem{kMissingColumn, ""});
        }

        auto layout = ReadHeader(m_check, header->captions, maps, m_options.given);
        if (const Problem* problem = std::get_if<Problem>(&layout))
            return FileError(header->firstLine, *problem);
        m_layout = std::get<Layout>(std::move(layout));
        source.Focus(ColumnsRead(m_layout));
        if (!m_layout.replaced.empty())
            m_report(Where(header->firstLine) + "已有结果列 " + Joined(m_layout.replaced) +
                     "，换成这次的结果");
        for (std::size_t i = 0; i < header->first; ++i) {
            if (!sink.Title(first[i])) return SinkFailed({});
        }
        if (!sink.Header(m_layout.output)) return SinkFailed({});

        Summary summary;
        const Detail detail = sink.CalculationDetail();
        const bool names = sink.NamesUnits();
        // The rows below the header among those held, then the rest of the file.
        std::size_t held = header->first + header->rows;
        const auto next = [&](table::Record& row) {
            if (held < first.size()) {
                row = first[held++];
                return true;
            }
            if (beyond) {
                row = std::move(*beyond);
                beyond.reset();
                return true;
            }
            return NextRecord(source, row);
        };
        while (next(record)) {
            const table::Record& row = AsPercentages(record);
            std::string cell;
            const Outcome& outcome = Evaluate(row, detail, cell);
            summary.exitStatus = std::max(summary.exitStatus, Status(outcome));
            ++summary.counts[static_cast<std::size_t>(outcome.status)];
            OutputRow(row, outcome);
            // Only a report, and a list, names its units.
            const std::string_view name = names ? UnitName(row) : "";
            if (!sink.Add({m_row, outcome, name, cell, m_problemKey})) return SinkFailed(summary);
            // Now and then, not at every row: the caller may draw or ask the clock.
            if (++summary.units % kProgressRows == 0 && m_options.progress &&
                !m_options.progress(summary.units)) {
                summary.cancelled = true;
                return Failed(summary);
            }
        }
        if (source.Error()) {
            Summary failed = FileError(source, "");
            failed.units = summary.units;
            return failed;
        }
        if (summary.units == 0) m_report(m_file + ": 没有设备行");
        if (!sink.Finish()) return SinkFailed(summary);
        if (m_options.progress) m_options.progress(summary.units);
        summary.complete = true;
        return summary;
    }

private:
    // Rows checked between the progress callback's calls.
    static constexpr std::size_t kProgressRows = 256;

    static Summary Failed(Summary summary) {
        summary.exitStatus = kInvalidInput;
        summary.complete = false;
        return summary;
    }

    static Summary SinkFailed(Summary summary) {
        summary.sinkFailed = true;
        return Failed(summary);
    }

    // The next record that is not blank: rows of spaces or bare commas carry nothing.
    static bool NextRecord(table::Source& source, table::Record& record) {
        while (source.Next(record)) {
            if (!IsBlank(record)) return true;
        }
        return false;
    }

    // A workbook's efficiency cell shown as a percentage (80%, stored as 0.8) is the percentage
    // it shows: the row with such cells as those numbers, else the row itself.
    const table::Record& AsPercentages(const table::Record& record) {
        if (!m_typed) return record;
        bool any = false;
        for (std::size_t j = 0; j < m_layout.carried.size() && !any; ++j)
            any = m_layout.carriedPercents[j] && record.KindOf(m_layout.carried[j]) == table::Kind::Percent;
        if (!any) return record;
        m_percentages.Clear(record.line);
        for (const table::Cell& cell : record.Cells()) {
            std::string_view text = record.TextOf(cell);
            table::Kind kind = cell.kind;
            const auto j = std::find(m_layout.carried.begin(), m_layout.carried.end(), cell.column);
            if (kind == table::Kind::Percent && j != m_layout.carried.end() &&
                m_layout.carriedPercents[static_cast<std::size_t>(j - m_layout.carried.begin())]) {
                if (const std::optional<double> stored = ReadWholeNumber(text)) {
                    m_percent = xlsx::PercentText(*stored);
                    text = m_percent;
                    kind = table::Kind::Number;
                }
            }
            if (cell.last > cell.column)
                m_percentages.AddAcross(cell.column, cell.last, text, kind);
            else
                m_percentages.Add(cell.column, text, kind, cell.copy);
        }
        return m_percentages;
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

    // The header that supplies the most required inputs, the first of them where several do.
    HeaderBand BestHeader(const std::vector<table::Record>& rows, const std::vector<HeaderMap>& maps) const {
        std::optional<HeaderBand> best;
        std::size_t bestNamed = 0;
        for (std::size_t i = 0; i < rows.size() && rows[i].line <= kHeaderRows; ++i) {
            if (!MayBeCaptions(rows[i]) && i + 1 < rows.size()) continue;
            HeaderBand band = ReadBand(rows, i);
            const std::size_t named = FitOf(m_check, band.captions, maps, m_givenKeys).named;
            if (!best || named > bestNamed) {
                best = std::move(band);
                bestNamed = named;
            }
        }
        return best ? *best : ReadBand(rows, 0);
    }

    Summary FileError(int line, const Problem& problem) const {
        m_report(Where(line, problem.column) + problem.reason);
        Summary summary;
        summary.exitStatus = kInvalidInput;
        summary.unreadable = problem;
        summary.unreadableLine = line;
        return summary;
    }

    // The source's own error where it has one, otherwise `message` at the first line.
    Summary FileError(const table::Source& source, const char* message) const {
        if (const auto& error = source.Error()) return FileError(error->line, {error->message, ""});
        return FileError(1, {message, ""});
    }

    // The row's outcome; for an invalid row also the text of the cell at fault, in `shown`.
    const Outcome& Evaluate(const table::Record& record, Detail detail, std::string& shown) {
        Outcome& outcome = m_outcome;
        outcome.choices = {};
        m_shown.fill(std::nullopt);
        m_problemKey.clear();
        if (const auto stray = FindStrayValue(m_layout, record)) {
            outcome.status = Outcome::Status::Invalid;
            outcome.calculation = nullptr;
            outcome.problem = stray->problem;
            shown = stray->text;
        } else {
            Row row(m_check, m_layout, record);
            m_check.evaluate(row, detail, m_calculation, outcome);
            for (std::size_t i = 0; i < m_layout.shownKeys.size() && i < m_shown.size(); ++i)
                m_shown[i] = row.Shown(i);
            if (outcome.status != Outcome::Status::Invalid) return outcome;
            shown = row.Text(outcome.problem.column);
            m_problemKey = outcome.problem.column;
            outcome.problem.column = ColumnName(m_layout, outcome.problem.column);
        }
        std::string error = Where(record.line, outcome.problem.column) + outcome.problem.reason;
        if (!shown.empty()) error += "：“" + ShowText(shown) + "”";
        m_report(error);
        return outcome;
    }

    // The unit's name as a reader sees it: its name (or else its description) on one line,
    // else its row.
    std::string_view UnitName(const table::Record& record) {
        m_name.clear();
        for (const char* key : {"name", "description"}) {
            const InputPlace* place = m_layout.Find(key);
            if (place && m_name.empty()) m_name = OneLine(Trimmed(FieldText(m_layout, record, place->field)));
        }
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

    // The row written: the carried input fields (numbers marked as such), the inputs written in
    // the standard's unit, then the results. It keeps its room from row to row; what the row read
    // and the outcome hold it views rather than copies, as both outlive its writing.
    void OutputRow(const table::Record& record, const Outcome& outcome) {
        m_row.Clear(record.line);
        std::size_t k = 0;
        for (std::size_t j = 0; j < m_layout.carried.size(); ++j) {
            const std::size_t field = m_layout.carried[j];
            const bool number = m_layout.carriedNumbers[j];
            if (field >= kGivenField) {
                m_row.AddView(k++, FieldText(m_layout, record, field),
                              number ? table::Kind::Number : table::Kind::Text);
                continue;
            }
            const table::Cell* cell = record.Find(field);
            // A workbook's cells say what they hold; a CSV field is a number where it is read as one.
            table::Kind kind = m_typed && cell ? cell->kind
                               : !m_typed && number ? table::Kind::Number
                                                    : table::Kind::Text;
            if (kind == table::Kind::Percent) kind = table::Kind::Number;
            m_row.AddView(k++, cell ? record.TextOf(*cell) : std::string_view(), kind);
        }
        for (std::size_t i = 0; i < m_layout.shownKeys.size(); ++i) {
            const std::optional<double> value = i < m_shown.size() ? m_shown[i] : std::nullopt;
            m_row.Add(k++, value && std::isfinite(*value) ? InputText(*value) : std::string(), table::Kind::Number);
        }
        // The results: the calculation's own figures and words, none for an invalid row.
        const Calculation* calculation = outcome.calculation;
        for (const ResultColumn& column : m_check.resultColumns)
            m_row.AddView(k++, calculation ? std::string_view(calculation->*column.figure) : "",
                          table::Kind::Number);
        m_row.AddView(k++, calculation ? std::string_view(calculation->verdict) : kInvalidVerdict);
        m_row.AddView(k++, calculation ? std::string_view(calculation->source) : "");
        m_row.AddView(k++, outcome.problem.reason);
        m_row.AddView(k++, outcome.problem.column);
    }

    const Check& m_check;
    const CheckOptions& m_options;
    const std::string m_file;
    const std::function<void(const std::string&)>& m_report;
    std::vector<std::string> m_givenKeys;
    Layout m_layout;
    bool m_typed = false; // the source's cells say what they hold
    table::Record m_row;
    table::Record m_percentages;
    std::string m_percent;
    std::string m_name;
    std::string m_problemKey; // the input an invalid row's problem lies in
    Outcome m_outcome;        // the row's, and its calculation: their room kept from row to row
    Calculation m_calculation;
    std::array<std::optional<double>, 8> m_shown{};
};

} // namespace

Summary CheckSchedule(const Check& check, table::Source& source, Sink& sink,
                      const CheckOptions& options) {
    return Checker(check, options).Run(source, sink);
}

Summary CheckSchedule(const Check& check, std::string_view fileName, table::Source& source,
                      Sink& sink, const std::vector<HeaderMap>& maps,
                      const std::function<void(const std::string&)>& report) {
    CheckOptions options;
    options.maps = maps;
    options.where = std::string(fileName);
    options.report = report;
    return CheckSchedule(check, source, sink, options);
}

} // namespace batch
