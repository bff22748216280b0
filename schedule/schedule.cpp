/*
 * Opens a schedule file, matches its worksheets to checks, and runs those checks into a writer.
 * Open stores the maps, choices and standard before it recognises the sheets, since Recognise
 * takes them from the object. Recognise and Check each ask m_file for their own row source. Write
 * sends its checks through one local function, which calls Check and adds the status and counts to
 * the result.
 */
#include "schedule/schedule.h"

#include <algorithm>
#include <iterator>

#include "schedule/text/escape.h"

namespace batch {

namespace {

// The summary an earlier run wrote into a checked workbook (汇总, 汇总 (2)): its first column
// names the schedule and the standard.
bool IsOurSummary(ScheduleFile& file, std::size_t sheet) {
    // The name alone is not proof, as a user's sheet may begin the same way. It is left out only
    // if both labels turn up in the first eight rows, so one with 设备表 but no 依据 is still listed,
    // as is one whose rows cannot be had.
    if (file.SheetName(sheet).rfind(kSummarySheetName, 0) != 0) return false;
    std::string line;
    const std::unique_ptr<table::Source> rows = file.Rows(sheet, line);
    table::Record record;
    bool schedule = false, standard = false;
    for (int i = 0; rows && i < 8 && rows->Next(record); ++i) {
        const std::string_view first = Trimmed(record.Field(0));
        schedule = schedule || first == "设备表";
        standard = standard || first == "依据";
    }
    return schedule && standard;
}

} // namespace

std::unique_ptr<Schedule> Schedule::Open(const std::string& path,
                                         std::optional<encoding::Encoding> encoding,
                                         const std::vector<HeaderMap>& maps,
                                         std::vector<ColumnChoice> choices, std::string& line,
                                         const std::function<bool()>& stop, Standard standard) {
    auto schedule = std::make_unique<Schedule>();
    if (!schedule->m_file.Open(path, encoding, line, stop)) return nullptr;
    schedule->m_maps = maps;
    schedule->m_choices = std::move(choices);
    schedule->m_standard = standard;
    for (std::size_t i = 0; i < schedule->m_file.SheetCount(); ++i) {
        // Asked before each sheet; the empty line tells the caller of a stop rather than a
        // failure.
        if (stop && stop()) {
            line.clear();
            return nullptr;
        }
        if (!schedule->m_file.IsWorksheet(i) || IsOurSummary(schedule->m_file, i)) continue;
        // The index is the sheet's place in the file, not in m_sheets: with a chart sheet at 0 and
        // a worksheet at 1, the first listed sheet has index 1.
        Sheet sheet{i, schedule->m_file.SheetName(i), {}, schedule->m_file.IsHidden(i)};
        std::string problem;
        // A sheet without rows does not fail Open: the text dropped with `problem` is also in the
        // recognition's error.
        if (!sheet.hidden) sheet.recognition = schedule->Recognise(sheet, {}, problem);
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
    // Qualified, because the member of the same name hides the free function.
    return batch::Recognise(*rows, m_maps, given, m_choices, m_standard);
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
    // The columns chosen for its header count only for the check they were chosen for.
    const bool chosen = sheet.recognition.chosen && sheet.recognition.chosen->check == check.keyword;
    options.maps = chosen ? MapsFor(m_maps, sheet.recognition) : m_maps;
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
                                  const std::function<bool(const Sheet&, const Progress&)>& progress,
                                  std::size_t quietBefore) {
    Written written;
    // Runs plan `at`, whose check must not be null, and adds to `written` even when the check did
    // not reach its end.
    const auto check = [&](std::size_t at, Sink& sink) {
        const Plan& plan = plans[at];
        // A copy, so that clearing the name changes what Where prints but not the sheet passed to
        // `progress`.
        Sheet sheet = plan.sheet;
        if (!book) sheet.name.clear(); // a keyword's run names the file alone, as it always has
        const auto said = [&](const std::string& line) {
            // With quietBefore 3, plans 0 to 2 are checked and counted again in silence, and plan
            // 3 is the first that may report.
            if (at >= quietBefore) report(line);
        };
        const Summary summary =
            Check(sheet, *plan.check, plan.given, sink, said, [&](const Progress& done) {
                return !progress || progress(plan.sheet, done);
            });
        written.status = std::max(written.status, summary.exitStatus);
        for (std::size_t i = 0; i < 3; ++i)
            written.counts[i] += summary.counts[i];
        return summary;
    };
    if (!book) {
        // A single table holds one check: the first plan that has one is written and the others
        // are passed over. With none, the result stays incomplete and has no failure text.
        std::optional<std::size_t> first;
        for (std::size_t i = 0; i < plans.size() && !first; ++i) {
            if (plans[i].check) first = i;
        }
        if (!first) return written;
        const Plan& plan = plans[*first];
        WriterOptions single = options;
        single.check = plan.check;
        single.given = plan.given;
        const std::unique_ptr<Sink> writer = MakeWriter(single, out);
        written.complete = check(*first, *writer).complete;
        if (!written.complete) written.failure = writer->Failure();
        return written;
    }
    const std::unique_ptr<Book> output = MakeBook(options, out);
    std::vector<SheetResult> results;
    bool anyUnreadable = false;
    for (std::size_t at = 0; at < plans.size(); ++at) {
        const Plan& plan = plans[at];
        SheetResult result{plan.sheet.name, plan.check, plan.why, {}, plan.sheet.hidden};
        anyUnreadable = anyUnreadable || plan.unreadable;
        if (plan.check) {
            Sink* sink = output->BeginSheet({plan.sheet.name, plan.check, plan.given});
            if (!sink) {
                written.failure = output->Failure();
                return written;
            }
            const Summary summary = check(at, *sink);
            // Tested before completeness, so that a bad sheet is told apart from a failed writer.
            // A sink failure is left to the next test, since writing again without this sheet
            // would not cure it. The sheet's counts are already in `written`, so the totals are
            // not final here.
            if (summary.unreadable && !summary.sinkFailed) {
                // This sheet cannot be read to its end: the others are written without it.
                written.unreadable = at;
                written.unreadableWhy = UnreadableWhy(*plan.check, summary);
                return written;
            }
            // EndSheet is called only after a complete check.
            if (!summary.complete || !output->EndSheet()) {
                written.failure = output->Failure();
                return written;
            }
            std::copy(std::begin(summary.counts), std::end(summary.counts), result.counts);
        }
        // A sheet without a check is listed too, so that the summary has its reason.
        results.push_back(std::move(result));
    }
    written.complete = output->Finish(results);
    if (!written.complete) written.failure = output->Failure();
    // Set last and over any other status, because a plan marked unreadable may have no check and
    // would then add no status of its own.
    if (anyUnreadable) written.status = kInvalidInput;
    return written;
}

std::string UnreadableWhy(const Check& check, const Summary& summary) {
    std::string why = std::string("无法校核") + check.title + "：第" + std::to_string(summary.unreadableLine) + "行";
    if (summary.unreadable && !summary.unreadable->column.empty()) why += " " + summary.unreadable->column;
    return why + " " + (summary.unreadable ? summary.unreadable->reason : std::string());
}

} // namespace batch
