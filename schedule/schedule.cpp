#include "schedule/schedule.h"

#include <algorithm>
#include <iterator>

#include "schedule/text/escape.h"

namespace batch {

std::unique_ptr<Schedule> Schedule::Open(const std::string& path,
                                         std::optional<encoding::Encoding> encoding,
                                         const std::vector<HeaderMap>& maps, std::string& line) {
    auto schedule = std::make_unique<Schedule>();
    if (!schedule->m_file.Open(path, encoding, line)) return nullptr;
    schedule->m_maps = maps;
    for (std::size_t i = 0; i < schedule->m_file.SheetCount(); ++i) {
        if (!schedule->m_file.IsWorksheet(i)) continue;
        Sheet sheet{i, schedule->m_file.SheetName(i), {}};
        std::string problem;
        sheet.recognition = schedule->Recognise(sheet, {}, problem);
        schedule->m_sheets.push_back(std::move(sheet));
    }
    return schedule;
}

std::string Schedule::Where(const Sheet& sheet) const {
    // A sheet's name is shown as a cell is: escaped where a terminal would mind it.
    if (!m_file.IsWorkbook() || sheet.name.empty()) return ShowPath(m_file.Name());
    return ShowPath(m_file.Name()) + "[" + ShowText(sheet.name) + "]";
}

Recognition Schedule::Recognise(const Sheet& sheet, const std::vector<Given>& given,
                                std::string& line) {
    const std::unique_ptr<table::Source> rows = m_file.Rows(sheet.index, line);
    if (!rows) {
        Recognition unread;
        unread.error = table::ReadError{0, line};
        return unread;
    }
    return batch::Recognise(*rows, m_maps, given);
}

Summary Schedule::Check(const Sheet& sheet, const batch::Check& check, const std::vector<Given>& given,
                        Sink& sink, const std::function<void(const std::string&)>& report,
                        const std::function<bool(const Progress&)>& progress) {
    std::string line;
    const std::unique_ptr<table::Source> rows = m_file.Rows(sheet.index, line);
    if (!rows) {
        report(line);
        Summary unread;
        unread.exitStatus = kInvalidInput;
        return unread;
    }
    CheckOptions options;
    options.maps = m_maps;
    options.given = given;
    options.where = Where(sheet);
    options.report = report;
    if (progress)
        options.progress = [&](std::size_t units) {
            return progress({units, m_file.Position(), m_file.Size()});
        };
    return CheckSchedule(check, *rows, sink, options);
}

Schedule::Written Schedule::Write(const std::vector<Plan>& plans, bool book,
                                  const WriterOptions& options, table::ByteSink& out,
                                  const std::function<void(const std::string&)>& report,
                                  const std::function<bool(const Sheet&, const Progress&)>& progress) {
    Written written;
    const auto check = [&](const Plan& plan, Sink& sink) {
        Sheet sheet = plan.sheet;
        if (!book) sheet.name.clear(); // a keyword's run names the file alone, as it always has
        const Summary summary =
            Check(sheet, *plan.check, plan.given, sink, report, [&](const Progress& done) {
                return !progress || progress(plan.sheet, done);
            });
        written.status = std::max(written.status, summary.exitStatus);
        for (std::size_t i = 0; i < 3; ++i)
            written.counts[i] += summary.counts[i];
        return summary;
    };
    if (!book) {
        const Plan* plan = nullptr;
        for (const Plan& each : plans) {
            if (each.check && !plan) plan = &each;
        }
        if (!plan) return written;
        WriterOptions single = options;
        single.check = plan->check;
        single.given = plan->given;
        const std::unique_ptr<Sink> writer = MakeWriter(single, out);
        written.complete = check(*plan, *writer).complete;
        if (!written.complete) written.failure = writer->Failure();
        return written;
    }
    const std::unique_ptr<Book> output = MakeBook(options, out);
    std::vector<SheetResult> results;
    for (const Plan& plan : plans) {
        SheetResult result{plan.sheet.name, plan.check, plan.why, {}};
        if (plan.check) {
            Sink* sink = output->BeginSheet({plan.sheet.name, plan.check, plan.given});
            if (!sink) {
                written.failure = output->Failure();
                return written;
            }
            const Summary summary = check(plan, *sink);
            if (!summary.complete || !output->EndSheet()) {
                written.failure = output->Failure();
                return written;
            }
            std::copy(std::begin(summary.counts), std::end(summary.counts), result.counts);
        }
        results.push_back(std::move(result));
    }
    written.complete = output->Finish(results);
    if (!written.complete) written.failure = output->Failure();
    return written;
}

} // namespace batch
