/*
 * Reads a schedule file into a CheckedSchedule for the window, and later writes its results to
 * another file. CheckScheduleFile first plans a check for each sheet, from its header or from
 * values given for it, then fills a UnitTable for each planned sheet; one that breaks on the way
 * keeps its reason and loses its check. WriteCheckedSchedule reads the file again rather than
 * using the kept units, so it relies on the path, stamp, choices, standard, checks and values
 * stored by the first pass. Both take a progress function that stops the work by returning false.
 */
#include "schedule_window/checked_schedule.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "schedule/check/columns.h"
#include "schedule/text/escape.h"
#include "schedule/write/book.h"
#include "schedule/write/output.h"

namespace {

using batch::Given;
using batch::Schedule;

// Columns that one value can supply for a whole sheet. Plan tries to fill a header's gaps only
// when all the missing keys are in this list.
constexpr std::array<std::string_view, 5> kSheetWideColumns = {"delta_t", "length", "limit", "cell", "zone"};

// The values kept for a sheet that stand for columns it lacks: those a run gives it, the
// project's climate zone where the sheet was given none of its own.
std::vector<Given> ValuesFor(CheckedSheet& sheet, const std::vector<SheetValues>& given, const std::string& zone) {
    // Matched by sheet name. With no entry, kept is the end iterator, which the loop below tests
    // before reading through it.
    const auto kept = std::find_if(given.begin(), given.end(),
                                   [&](const SheetValues& values) { return values.sheet == sheet.sheet.name; });
    std::vector<Given> values;
    sheet.zoneFromProject = false;
    // A value given for the sheet wins over the project's zone. With delta_t and zone wanted,
    // delta_t given and the project's zone set, both are returned and zoneFromProject is true;
    // without delta_t the result is empty, whatever the zone.
    for (const std::string& key : sheet.wanted) {
        const Given* value = nullptr;
        for (std::size_t i = 0; kept != given.end() && !value && i < kept->values.size(); ++i) {
            if (batch::SameColumn(*sheet.wanting, kept->values[i].key, key)) value = &kept->values[i];
        }
        if (value) {
            values.push_back(*value);
        } else if (key == "zone" && !zone.empty()) {
            values.push_back({key, zone});
            sheet.zoneFromProject = true;
        } else {
            sheet.zoneFromProject = false;
            return {}; // one missing: none of them counts
        }
    }
    return values;
}

// A sheet as the window takes it: its check by its header, or by the values given for it; a
// hidden one left alone, one whose header cannot be read as its check's said so.
CheckedSheet Plan(Schedule& schedule, const Schedule::Sheet& sheet, const std::vector<SheetValues>& given,
                  const std::string& zone) {
    CheckedSheet entry;
    entry.sheet = sheet;
    if (sheet.hidden) {
        entry.why = batch::kHiddenWhy;
        return entry;
    }
    const batch::Recognition& recognition = sheet.recognition;
    if (recognition.check && recognition.problem) {
        batch::Summary summary;
        summary.unreadable = recognition.problem;
        summary.unreadableLine = recognition.headerLine;
        entry.why = batch::UnreadableWhy(*recognition.check, summary);
        entry.unreadable = true;
        return entry;
    }
    if (recognition.check) {
        entry.check = recognition.check;
        return entry;
    }
    // Stays set even if the values below give the sheet its check, so whether a sheet is checked
    // is told by check, not by why.
    entry.why = recognition.Why();
    // The test for empty lackingKeys is needed because all_of is true of an empty list.
    const bool sheetWide = recognition.nearest && !recognition.error && !recognition.lackingKeys.empty() &&
                           std::all_of(recognition.lackingKeys.begin(), recognition.lackingKeys.end(),
                                       [](const std::string& key) { return IsSheetWideColumn(key); });
    if (!sheetWide) return entry;
    // ValuesFor reads wanting and wanted, so both are set before it is called. They stay set when
    // values are missing, which marks the sheet as one that values could complete.
    entry.wanting = recognition.nearest;
    entry.wanted = recognition.lackingKeys;
    const std::vector<Given> values = ValuesFor(entry, given, zone);
    if (values.empty()) return entry;
    std::string line;
    // The header is recognised again with the values in place and has to come out as the same
    // check. Otherwise the values are dropped, and with them the zone mark ValuesFor may have set.
    if (schedule.Recognise(sheet, values, line).check == entry.wanting) {
        entry.check = entry.wanting;
        entry.given = values;
    } else {
        entry.zoneFromProject = false;
    }
    return entry;
}

// The first text of a sheet's first rows, above its header where it has one.
std::string FirstText(Schedule& schedule, const CheckedSheet& sheet) {
    std::string line;
    const std::unique_ptr<table::Source> rows = schedule.File().Rows(sheet.sheet.index, line);
    table::Record record;
    const int headerLine = sheet.sheet.recognition.headerLine;
    while (rows && rows->Next(record) && record.line <= batch::kHeaderRows &&
           (headerLine == 0 || record.line < headerLine)) {
        for (const table::Cell& cell : record.Cells()) {
            const std::string text = batch::OneLine(batch::Trimmed(record.TextOf(cell)));
            if (!text.empty()) return text;
        }
    }
    return {};
}

RunProgress ProgressOf(const Schedule::Sheet& sheet, std::size_t index, std::size_t count,
                       const batch::Progress& done) {
    RunProgress progress;
    progress.sheet = index;
    progress.sheets = count;
    progress.sheetName = sheet.name;
    progress.units = done.units;
    progress.bytes = done.bytes;
    progress.size = done.size;
    progress.workbook = !sheet.name.empty() || count > 1;
    return progress;
}

} // namespace

bool IsSheetWideColumn(std::string_view key) {
    return std::find(kSheetWideColumns.begin(), kSheetWideColumns.end(), key) != kSheetWideColumns.end();
}

std::size_t CheckedSchedule::Units() const {
    std::size_t units = 0;
    // units is null for a sheet that was not checked or that broke while being read; it counts as
    // 0.
    for (const CheckedSheet& sheet : sheets)
        units += sheet.units ? sheet.units->Count() : 0;
    return units;
}

std::size_t CheckedSchedule::Count(batch::Outcome::Status status) const {
    std::size_t count = 0;
    for (const CheckedSheet& sheet : sheets)
        count += sheet.units ? sheet.units->counts[static_cast<std::size_t>(status)] : 0;
    return count;
}

std::vector<SheetValues> CheckedSchedule::Given() const {
    std::vector<SheetValues> given;
    for (const CheckedSheet& sheet : sheets) {
        // Left in, the project's zone would come back as a given value on the next run, and
        // ValuesFor would prefer it to a zone changed in the project since.
        SheetValues values{sheet.sheet.name, sheet.given};
        // The project's zone is the project's: a sheet keeps only its own.
        if (sheet.zoneFromProject)
            std::erase_if(values.values, [](const batch::Given& value) { return value.key == "zone"; });
        if (!values.values.empty()) given.push_back(std::move(values));
    }
    return given;
}

RunResult CheckScheduleFile(const std::string& path, const std::vector<SheetValues>& given,
                            const std::vector<batch::ColumnChoice>& choices, const settings::Project& project,
                            const RunProgressFunction& progress) {
    RunResult result;
    auto checked = std::make_unique<CheckedSchedule>();
    checked->path = path;
    checked->choices = choices;
    checked->project = project;
    // Taken before the file is opened: if the file changes while it is being read, this stamp is
    // the older one, and WriteCheckedSchedule refuses to write.
    checked->stamp = sys::StampOf(path);
    std::string line;
    // An empty RunProgress just asks whether to go on. Without a progress function this is always
    // false.
    const auto stopped = [&] { return progress && !progress(RunProgress{}); };
    const std::unique_ptr<Schedule> schedule =
        Schedule::Open(path, std::nullopt, {}, choices, line, stopped, project.standard);
    if (!schedule) {
        // No schedule and no message means a cancellation if the run was told to stop; a message
        // makes it a failure.
        result.cancelled = line.empty() && stopped();
        result.failure = line;
        return result;
    }
    checked->workbook = schedule->File().IsWorkbook();
    if (schedule->Sheets().empty()) {
        result.failure = "无法读取工作簿 " + batch::ShowPath(path) + "：工作簿里没有工作表";
        return result;
    }

    // Each sheet that no value can make checkable says why, as zembrook-check does; where none
    // is left to check, to give values for or to choose columns for, those lines are the failure.
    std::string unchecked;
    std::size_t toCheck = 0;
    bool anyWanting = false;
    for (const Schedule::Sheet& sheet : schedule->Sheets()) {
        CheckedSheet entry = Plan(*schedule, sheet, given, project.zone);
        if (entry.check) ++toCheck;
        if (entry.wanting || (!sheet.hidden && !sheet.recognition.captions.empty())) anyWanting = true;
        if (!entry.check && !entry.wanting && !sheet.hidden)
            unchecked += (unchecked.empty() ? "" : "\n") + schedule->Where(sheet) + ": " +
                         (entry.unreadable ? entry.why : std::string(batch::kNotRecognised) + "（" + entry.why + "）");
        checked->sheets.push_back(std::move(entry));
    }
    if (toCheck == 0 && !anyWanting) {
        // Here every visible sheet has added a line, having neither a check nor one it wants
        // values for, so an empty text means that all the sheets are hidden.
        result.failure = unchecked.empty()
                             ? "无法读取工作簿 " + batch::ShowPath(path) + "：工作簿里只有隐藏的工作表"
                             : unchecked;
        return result;
    }
    const auto shown = std::find_if(checked->sheets.begin(), checked->sheets.end(),
                                    [](const CheckedSheet& sheet) { return !sheet.sheet.hidden; });
    if (shown != checked->sheets.end()) checked->title = FirstText(*schedule, *shown);

    std::size_t index = 0;
    for (CheckedSheet& sheet : checked->sheets) {
        if (!sheet.check) continue;
        sheet.units = std::make_unique<UnitTable>(*sheet.check);
        const batch::Summary summary = schedule->Check(
            sheet.sheet, *sheet.check, sheet.given, *sheet.units, [](const std::string&) {},
            [&](const batch::Progress& done) {
                return !progress || progress(ProgressOf(sheet.sheet, index, toCheck, done));
            });
        // A check that ended early after a stop was asked for is a cancellation, not a broken
        // sheet. The whole result is dropped, sheets already done included.
        if (summary.cancelled || (stopped() && !summary.complete)) {
            result.cancelled = true;
            return result;
        }
        if (!summary.complete) {
            // This sheet cannot be read to its end: said in its row of the list, the others stay.
            sheet.why = summary.unreadable ? batch::UnreadableWhy(*sheet.check, summary) : "无法读取";
            // Cleared after the reason, which is built from *sheet.check. Dropping the units keeps
            // those read before the break out of Units() and Count().
            sheet.check = nullptr;
            sheet.unreadable = true;
            sheet.units.reset();
        }
        ++index;
    }
    // A schedule is returned even if sheets broke on the way, and even if all of them did; the
    // reasons are in the sheets.
    result.schedule = std::move(checked);
    return result;
}

WriteResult WriteCheckedSchedule(const CheckedSchedule& checked, const std::string& target,
                                 batch::Format format, const std::string& title,
                                 const RunProgressFunction& progress) {
    WriteResult result;
    if (sys::SameFile(checked.path, target)) {
        result.failure = batch::ShowPath(target) + " 就是设备表：结果会覆盖设备表，请另选一个文件";
        return result;
    }
    // A file gone says why, as any unreadable file; one changed since is not what was shown.
    std::string line;
    const auto stopped = [&] { return progress && !progress(RunProgress{}); };
    const std::unique_ptr<Schedule> schedule =
        Schedule::Open(checked.path, std::nullopt, {}, checked.choices, line, stopped, checked.project.standard);
    if (!schedule) {
        result.cancelled = line.empty() && stopped();
        result.failure = line;
        return result;
    }
    if (sys::StampOf(checked.path) != checked.stamp) {
        result.failure = kChangedSinceChecked;
        return result;
    }
    // The sheets as the window checked them: each with its check and the values given for it.
    std::vector<Schedule::Plan> plans;
    std::size_t toCheck = 0;
    // Sheets are matched by index and take the check decided earlier as it stands; Plan is not run
    // again.
    for (const Schedule::Sheet& sheet : schedule->Sheets()) {
        Schedule::Plan plan;
        plan.sheet = sheet;
        for (const CheckedSheet& shown : checked.sheets) {
            if (shown.sheet.index != sheet.index) continue;
            plan.check = shown.check;
            plan.why = shown.why;
            plan.given = shown.given;
            plan.unreadable = shown.unreadable;
        }
        if (plan.check) ++toCheck;
        plans.push_back(std::move(plan));
    }

    batch::Output output;
    if (!output.Open(target, result.failure, true)) return result;
    batch::WriterOptions options;
    options.format = format;
    options.inputName = schedule->File().Name();
    options.title = title;
    options.date = sys::Today();
    options.standard = checked.project.standard;
    std::string last;
    std::size_t index = 0;
    // The largest size_t stands for no sheet yet. index goes up when the reported sheet changes:
    // reports for sheets 0, 0 and 3 give 0, 0 and 1.
    std::size_t lastSheet = static_cast<std::size_t>(-1);
    Schedule::Written written;
    for (;;) {
        written = schedule->Write(
            plans, checked.workbook, options, output, [&](const std::string& said) { last = said; },
            [&](const Schedule::Sheet& sheet, const batch::Progress& done) {
                if (sheet.index != lastSheet && lastSheet != static_cast<std::size_t>(-1)) ++index;
                lastSheet = sheet.index;
                if (!progress || progress(ProgressOf(sheet, index, toCheck, done))) return true;
                result.cancelled = true;
                return false;
            });
        // A sheet that broke since it was checked is written without, as the others are.
        if (!written.unreadable || result.cancelled) break;
        // written.unreadable is an index into plans. With its check cleared, the sheet is passed
        // over as unreadable when the whole output is written again from the start.
        Schedule::Plan& failed = plans[*written.unreadable];
        failed.check = nullptr;
        failed.unreadable = true;
        failed.why = written.unreadableWhy;
        // The next pass reports from the first sheet again, so the count starts afresh.
        index = 0;
        lastSheet = static_cast<std::size_t>(-1);
        if (!output.Restart(result.failure)) {
            output.Abandon();
            return result;
        }
    }
    if (!written.complete) {
        if (!result.cancelled) {
            // The output's own failure comes first, then the one Write returned, then the last
            // message said. A cancelled run skips this and leaves failure empty.
            if (const std::optional<std::string> failure = output.Failure()) result.failure = *failure;
            else if (!written.failure.empty()) result.failure = written.failure;
            else result.failure = last;
        }
        output.Abandon();
        return result;
    }
    // Reached only when Write completed; once the output is open, the other ways out abandon it.
    result.written = output.Finish(result.failure);
    return result;
}
