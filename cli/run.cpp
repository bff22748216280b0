#include "cli/run.h"

#include <algorithm>

#include "cli/arguments.h"
#include "cli/terminal.h"
#include "schedule/check/batch.h"
#include "schedule/check/columns.h"
#include "schedule/check/recognition.h"
#include "schedule/schedule.h"
#include "schedule/settings/settings.h"
#include "schedule/system/system.h"
#include "schedule/text/escape.h"
#include "schedule/write/book.h"
#include "schedule/write/output.h"

namespace batch {

namespace {

// The encoding of a CSV table: the input's, unless the options say otherwise. A terminal
// shows text, not a file for Excel: UTF-8 there, without the mark.
void ChooseTableEncoding(const Options& options, const encoding::Detected* input,
                         WriterOptions& writer) {
    const bool toTerminal = (options.output.empty() || options.output == "-") &&
                            sys::StandardOutputIsTerminal();
    if (toTerminal) {
        writer.encoding = encoding::Encoding::Utf8;
        writer.byteOrderMark = false;
        return;
    }
    writer.encoding = options.encoding.value_or(input ? input->encoding : encoding::Encoding::Utf8);
    // A workbook's table gets the mark that spreadsheet programs look for; so does --bom.
    writer.byteOrderMark = options.byteOrderMark || (input ? input->byteOrderMark : !options.encoding);
    if (options.byteOrderMark) writer.encoding = encoding::Encoding::Utf8;
    if (writer.encoding != encoding::Encoding::Utf8) writer.byteOrderMark = false;
    // A GBK schedule's table goes back to Excel on a Chinese Windows: its euro sign as it came.
    writer.euroAsByte = writer.encoding == encoding::Encoding::Gb18030 && input && input->gbk;
}

// A sheet as the run goes through it: the library's plan, and its header as recognised.
struct Plan : Schedule::Plan {
    // The check's columns its header names (key, header text), where known, and its line.
    std::vector<std::pair<std::string, std::string>> headerColumns;
    int headerLine = 0;
};

class Runner {
public:
    Runner(const Options& options, Schedule& schedule)
        : m_options(options), m_schedule(schedule), m_file(schedule.File()),
          m_terminal(m_file, TableOnTerminal(options)) {}

    int Run() {
        std::vector<Plan> plans;
        if (!m_options.sheets.empty() && !m_file.IsWorkbook()) {
            Report(ShowPath(m_file.Name()) + " 是 CSV 文件，没有工作表：去掉 --sheet");
            return kInvalidInput;
        }
        if (m_options.check) {
            const std::optional<Plan> plan = KeywordPlan();
            if (!plan) return kInvalidInput;
            plans.push_back(*plan);
        } else if (!Recognise(plans)) {
            return kInvalidInput;
        }
        if (!GiveSettings(plans)) return kInvalidInput;
        const std::size_t checked = static_cast<std::size_t>(
            std::count_if(plans.begin(), plans.end(), [](const Plan& plan) { return plan.check; }));
        const bool anyUnreadable =
            std::any_of(plans.begin(), plans.end(), [](const Plan& plan) { return plan.unreadable; });
        if (checked == 0) return kInvalidInput; // each sheet said why
        if (checked > 1 && m_options.format == Format::Csv) {
            Report("这张工作簿有 " + std::to_string(checked) +
                   " 张工作表要校核，CSV 只能写一张表：请用 -o 结果.xlsx、-o 计算书.html 或 --format json");
            return kInvalidInput;
        }

        WriterOptions writerOptions;
        writerOptions.format = m_options.format;
        writerOptions.inputName = m_file.Name();
        writerOptions.title = m_options.title;
        writerOptions.date = sys::Today();
        writerOptions.standard = m_options.standard;
        ChooseTableEncoding(m_options, m_file.Detected() ? &*m_file.Detected() : nullptr, writerOptions);
        // A keyword's run, and a CSV file's, write one table as they always have; a workbook's
        // sheets, recognised, each their part of one output, which starts again without a
        // sheet that cannot be read to its end: one sheet never costs the others.
        const bool book = !m_options.check && m_file.IsWorkbook();
        Output output;
        std::string message;
        if (!output.Open(m_options.output, message, book)) {
            Report(message);
            return kInvalidInput;
        }
        std::size_t quietBefore = 0;
        for (;;) {
            const std::vector<Schedule::Plan> planned(plans.begin(), plans.end());
            const Schedule::Written written = m_schedule.Write(
                planned, book, writerOptions, output, [this](const std::string& line) { Report(line); },
                [this](const Schedule::Sheet& sheet, const Progress& progress) {
                    m_terminal.Sheet(sheet.name);
                    m_terminal.Progress(progress.units);
                    return true;
                },
                quietBefore);
            if (written.unreadable) {
                Plan& failed = plans[*written.unreadable];
                failed.check = nullptr;
                failed.unreadable = true;
                failed.why = written.unreadableWhy;
                quietBefore = std::max(quietBefore, *written.unreadable + 1);
                if (std::none_of(plans.begin(), plans.end(), [](const Plan& plan) { return plan.check; })) {
                    output.Abandon();
                    return kInvalidInput;
                }
                if (!output.Restart(message)) {
                    Report(message);
                    output.Abandon();
                    return kInvalidInput;
                }
                continue;
            }
            if (!written.complete) {
                // Reading or writing stopped half-way: no output file is changed.
                if (const std::optional<std::string> failure = output.Failure()) Report(*failure);
                else if (!written.failure.empty()) Report(written.failure);
                output.Abandon();
                return kInvalidInput;
            }
            if (!output.Finish(message)) {
                Report(message);
                return kInvalidInput;
            }
            m_terminal.Written(m_options.output, written.counts);
            return anyUnreadable || std::any_of(plans.begin(), plans.end(), [](const Plan& plan) { return plan.unreadable; })
                       ? kInvalidInput
                       : written.status;
        }
    }

private:
    // Whether the table is shown on the terminal the progress line would be written to.
    static bool TableOnTerminal(const Options& options) {
        return (options.output.empty() || options.output == "-") && sys::StandardOutputIsTerminal();
    }

    void Report(const std::string& line) { m_terminal.Report(line); }

    // A keyword's sheet: a CSV file's table, a workbook's first sheet in sight or the one named.
    std::optional<Plan> KeywordPlan() {
        Plan plan;
        plan.check = m_options.check;
        if (m_file.IsWorkbook()) {
            std::string line;
            const auto& sheets = m_schedule.Sheets();
            const auto visible = std::find_if(sheets.begin(), sheets.end(),
                                              [](const Schedule::Sheet& sheet) { return !sheet.hidden; });
            if (!m_options.sheets.empty()) {
                const std::optional<std::size_t> found = m_file.FindSheet(m_options.sheets.front().name, line);
                if (!found) {
                    Report(line);
                    return std::nullopt;
                }
                plan.sheet = {*found, m_file.SheetName(*found), {}, m_file.IsHidden(*found)};
                for (const Schedule::Sheet& sheet : sheets) {
                    if (sheet.index == *found) plan.sheet.recognition = sheet.recognition;
                }
            } else if (visible == sheets.end()) {
                Report("无法读取工作簿 " + ShowPath(m_file.Name()) + "：工作簿里没有工作表");
                return std::nullopt;
            } else {
                plan.sheet = *visible;
            }
        } else if (!m_schedule.Sheets().empty()) {
            plan.sheet = m_schedule.Sheets().front();
        }
        ReportChosen(plan.sheet, plan.check);
        plan.given = GivenFor(m_options.settings, plan.sheet.name);
        return plan;
    }

    // Every worksheet in sight, or those --sheet names, each with its check: chosen, or
    // recognised by its header. A sheet with none is said so, and no error while another is
    // checked; one whose header cannot be read as its check's is said so too, and costs only
    // itself.
    bool Recognise(std::vector<Plan>& plans) {
        std::vector<std::pair<Schedule::Sheet, const Check*>> sheets;
        if (m_options.sheets.empty()) {
            for (const Schedule::Sheet& sheet : m_schedule.Sheets())
                sheets.emplace_back(sheet, nullptr);
        } else {
            for (const SheetChoice& choice : m_options.sheets) {
                std::string line;
                const std::optional<std::size_t> found = m_file.FindSheet(choice.name, line);
                if (!found) {
                    Report(line);
                    return false;
                }
                const auto& all = m_schedule.Sheets();
                const auto known = std::find_if(all.begin(), all.end(), [&](const Schedule::Sheet& sheet) {
                    return sheet.index == *found;
                });
                Schedule::Sheet sheet = known != all.end() ? *known : Schedule::Sheet{*found, choice.name, {}};
                // Named, a hidden sheet is checked like any other.
                if (sheet.hidden) {
                    sheet.hidden = false;
                    std::string ignored;
                    sheet.recognition = m_schedule.Recognise(sheet, {}, ignored);
                }
                sheets.emplace_back(sheet, choice.check);
            }
        }
        if (sheets.empty()) {
            Report("无法读取工作簿 " + ShowPath(m_file.Name()) + "：工作簿里没有工作表");
            return false;
        }
        for (auto& [sheet, chosen] : sheets) {
            Plan plan;
            plan.sheet = sheet;
            plan.check = chosen;
            plan.given = GivenFor(m_options.settings, sheet.name);
            if (sheet.hidden) {
                plan.why = kHiddenWhy;
                Report(m_schedule.Where(sheet) + ": " + kNotCheckedHidden);
                plans.push_back(std::move(plan));
                continue;
            }
            // Values given for the sheet count for its recognition where its header alone fits
            // no check (whether they may be given is for GiveSettings to say).
            std::string line;
            const std::vector<Given> given = GivenFor(m_options.settings, sheet.name, nullptr);
            const Recognition recognition = given.empty() || sheet.recognition.check
                                                ? sheet.recognition
                                                : m_schedule.Recognise(sheet, given, line);
            if (!plan.check) {
                plan.check = recognition.check;
                plan.why = recognition.Why();
            }
            ReportChosen(sheet, plan.check);
            if (plan.check && (plan.check == recognition.check || plan.check == recognition.nearest)) {
                plan.headerColumns = recognition.headerColumns;
                plan.headerLine = recognition.headerLine;
            }
            // A value given for a column the header has is for GiveSettings to refuse, by name.
            if (plan.check && plan.check == recognition.check && recognition.problem &&
                recognition.problem->reason != kGivenAndInHeader) {
                // The sheet is its check's, but its header cannot be read as it stands.
                const Problem& problem = *recognition.problem;
                Report(m_schedule.Where(sheet) + ":" + std::to_string(recognition.headerLine) +
                       (problem.column.empty() ? "" : ":" + ShowText(problem.column)) + ": " + problem.reason);
                Summary summary;
                summary.unreadable = problem;
                summary.unreadableLine = recognition.headerLine;
                plan.why = UnreadableWhy(*plan.check, summary);
                plan.check = nullptr;
                plan.unreadable = true;
            } else if (!plan.check) {
                std::string said = m_schedule.Where(sheet) + ": " + kNotRecognised + "（" + plan.why + "）";
                if (Ambiguous(plan.why)) said += "：请用 --sheet 名称=检查 指定";
                Report(said);
            }
            plans.push_back(std::move(plan));
        }
        return true;
    }

    // A header read with the columns chosen for it in the window (--saved-maps) says so.
    void ReportChosen(const Schedule::Sheet& sheet, const Check* check) {
        const std::optional<ColumnChoice>& chosen = sheet.recognition.chosen;
        if (check && chosen && chosen->check == check->keyword)
            Report(m_schedule.Where(sheet) + ": 按记住的指定列读取表头，校核 " + CheckLabel(*check));
    }

    static bool Ambiguous(const std::string& why) {
        return why.rfind("表头同时符合", 0) == 0;
    }

    // The values given for whole sheets, before anything is written. A value for one sheet
    // goes to that sheet, which must exist and be checked by a check that reads it; a value for
    // every sheet goes to each checked sheet whose check reads it (and whose table has the cell
    // it names). Each must be readable as its cells would be, and never stands in for a column
    // the sheet has. Every message names the sheet.
    bool GiveSettings(std::vector<Plan>& plans) {
        for (const Setting& setting : m_options.settings) {
            const std::string text = "--set " + ShowText((setting.sheet.empty() ? "" : setting.sheet + ":") +
                                                         setting.given.key + "=" + setting.given.value);
            if (!setting.sheet.empty()) {
                if (!m_file.IsWorkbook()) {
                    Report(text + "：" + ShowPath(m_file.Name()) + " 是 CSV 文件，没有工作表");
                    return false;
                }
                std::string line;
                if (!m_file.FindSheet(setting.sheet, line)) {
                    Report(line);
                    return false;
                }
            }
            bool used = false;
            for (const Plan& plan : plans) {
                if (!plan.check || !HasColumn(*plan.check, setting.given.key) ||
                    (!setting.sheet.empty() && setting.sheet != plan.sheet.name))
                    continue;
                const std::string where = m_schedule.Where(plan.sheet);
                const std::optional<std::string> problem = GivenValueProblem(*plan.check, setting.given);
                // A cell of another check's table is no value for this one.
                if (setting.sheet.empty() && problem && setting.given.key == "cell") continue;
                used = true;
                for (const auto& [key, header] : plan.headerColumns) {
                    if (SameColumn(*plan.check, key, setting.given.key)) {
                        Report(where + ":" + std::to_string(plan.headerLine) + ":" + ShowText(header) +
                               ": 表头已有这一列，" + text + " 不能再给出它的值" +
                               (setting.sheet.empty() ? "（只给一张表：--set 表名:" + setting.given.key + "=…）" : ""));
                        return false;
                    }
                }
                if (problem) {
                    Report(where + ": " + text + "：" + *problem);
                    return false;
                }
            }
            if (!used) {
                Report(text + "：没有要校核的工作表用到列 " + setting.given.key);
                return false;
            }
        }
        // Each sheet's values: its own, then those for every sheet that its check reads.
        for (Plan& plan : plans)
            plan.given = GivenFor(m_options.settings, plan.sheet.name, plan.check);
        return true;
    }

    const Options& m_options;
    Schedule& m_schedule;
    ScheduleFile& m_file;
    Terminal m_terminal;
};

} // namespace

int Run(const std::vector<std::string>& arguments) {
    const auto parsed = ReadArguments(arguments);
    if (const int* status = std::get_if<int>(&parsed)) return *status;
    const Options& options = std::get<Options>(parsed);

    if (!options.output.empty() && options.output != "-" &&
        sys::SameFile(options.input, options.output)) {
        sys::WriteStandardError("-o 给出的 " + ShowPath(options.output) +
                                " 就是输入文件：结果会覆盖设备表，请另选一个文件\n");
        return kInvalidInput;
    }
    if (options.format == Format::Xlsx && (options.output.empty() || options.output == "-") &&
        sys::StandardOutputIsTerminal()) {
        sys::WriteStandardError("工作簿不能显示在终端上：请用 -o 给出 .xlsx 文件\n");
        return kInvalidInput;
    }
    // The columns chosen in the window for headers, only where asked for.
    std::vector<ColumnChoice> choices;
    if (options.savedMaps) {
        std::string problem;
        choices = settings::LoadColumnChoices(problem);
        if (!problem.empty()) {
            sys::WriteStandardError("--saved-maps：无法读取记住的指定列：" + problem + "\n");
            return kInvalidInput;
        }
        if (choices.empty())
            sys::WriteStandardError("--saved-maps：还没有记住的指定列（" +
                                    ShowPath(settings::PathOf(settings::kColumnChoicesFile)) + "）\n");
    }
    std::string line;
    const std::unique_ptr<Schedule> schedule =
        Schedule::Open(options.input, options.encoding, options.maps, std::move(choices), line, {}, options.standard);
    if (!schedule) {
        sys::WriteStandardError(line + "\n");
        return kInvalidInput;
    }
    return Runner(options, *schedule).Run();
}

} // namespace batch
