#include "cli/run.h"

#include <algorithm>

#include "cli/arguments.h"
#include "cli/terminal.h"
#include "schedule/check/batch.h"
#include "schedule/check/columns.h"
#include "schedule/check/recognition.h"
#include "schedule/schedule.h"
#include "schedule/system/system.h"
#include "schedule/text/escape.h"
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
        : m_options(options), m_schedule(schedule), m_file(schedule.File()), m_terminal(m_file) {}

    int Run() {
        std::vector<Plan> plans;
        if (m_options.check) {
            const std::optional<Plan> plan = KeywordPlan();
            if (!plan) return kInvalidInput;
            plans.push_back(*plan);
        } else if (!Recognise(plans)) {
            return kInvalidInput;
        }
        if (!CheckSettings(plans)) return kInvalidInput;
        const std::size_t checked = static_cast<std::size_t>(
            std::count_if(plans.begin(), plans.end(), [](const Plan& plan) { return plan.check; }));
        if (checked == 0) return kInvalidInput; // each sheet said why
        if (checked > 1 && m_options.format == Format::Csv) {
            Report("这张工作簿有 " + std::to_string(checked) +
                   " 张工作表要校核，CSV 只能写一张表：请用 -o 结果.xlsx、-o 计算书.html 或 --format json");
            return kInvalidInput;
        }

        Output output;
        std::string message;
        if (!output.Open(m_options.output, message)) {
            Report(message);
            return kInvalidInput;
        }
        WriterOptions writerOptions;
        writerOptions.format = m_options.format;
        writerOptions.inputName = m_file.Name();
        writerOptions.title = m_options.title;
        writerOptions.date = sys::Today();
        ChooseTableEncoding(m_options, m_file.Detected() ? &*m_file.Detected() : nullptr, writerOptions);
        // A keyword's run, and a CSV file's, write one table as they always have; a workbook's
        // sheets, recognised, each their part of one output.
        const bool book = !m_options.check && m_file.IsWorkbook();
        const std::vector<Schedule::Plan> planned(plans.begin(), plans.end());
        const Schedule::Written written = m_schedule.Write(
            planned, book, writerOptions, output, [this](const std::string& line) { Report(line); },
            [this](const Schedule::Sheet& sheet, const Progress& progress) {
                m_terminal.Sheet(sheet.name);
                m_terminal.Progress(progress.units);
                return true;
            });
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
        return written.status;
    }

private:
    void Report(const std::string& line) { m_terminal.Report(line); }

    // A keyword's sheet: a CSV file's table, a workbook's first worksheet or the one named.
    std::optional<Plan> KeywordPlan() {
        Plan plan;
        plan.check = m_options.check;
        if (m_file.IsWorkbook()) {
            std::string line;
            if (!m_options.sheets.empty()) {
                const std::optional<std::size_t> found = m_file.FindSheet(m_options.sheets.front().name, line);
                if (!found) {
                    Report(line);
                    return std::nullopt;
                }
                plan.sheet = {*found, m_file.SheetName(*found), {}};
            } else if (m_schedule.Sheets().empty()) {
                Report("无法读取工作簿 " + ShowPath(m_file.Name()) + "：工作簿里没有工作表");
                return std::nullopt;
            } else {
                plan.sheet = m_schedule.Sheets().front();
            }
        }
        plan.given = GivenFor(m_options.settings, plan.sheet.name);
        return plan;
    }

    // Every worksheet, or those --sheet names, each with its check: chosen, or recognised by its
    // header. A sheet with none is said so, and no error while another is checked.
    bool Recognise(std::vector<Plan>& plans) {
        std::vector<std::pair<Schedule::Sheet, const Check*>> sheets;
        if (m_options.sheets.empty() || !m_file.IsWorkbook()) {
            for (const Schedule::Sheet& sheet : m_schedule.Sheets())
                sheets.emplace_back(sheet, nullptr);
            if (!m_options.sheets.empty() && !sheets.empty())
                sheets.front().second = m_options.sheets.front().check;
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
                sheets.emplace_back(known != all.end() ? *known : Schedule::Sheet{*found, choice.name, {}},
                                    choice.check);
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
            // Values given for the sheet count for its recognition.
            std::string line;
            const Recognition recognition =
                plan.given.empty() ? sheet.recognition : m_schedule.Recognise(sheet, plan.given, line);
            if (!plan.check) {
                plan.check = recognition.check;
                plan.why = recognition.Why();
            }
            if (plan.check && (plan.check == recognition.check || plan.check == recognition.nearest)) {
                plan.headerColumns = recognition.headerColumns;
                plan.headerLine = recognition.headerLine;
            }
            if (!plan.check) {
                std::string said = m_schedule.Where(sheet) + ": " + kNotRecognised + "（" + plan.why + "）";
                if (Ambiguous(plan.why)) said += "：请用 --sheet 名称=检查 指定";
                Report(said);
            }
            plans.push_back(std::move(plan));
        }
        return true;
    }

    static bool Ambiguous(const std::string& why) {
        return why.rfind("表头同时符合", 0) == 0;
    }

    // The values given for whole sheets, before anything is written: each for a sheet that
    // exists, checked by a check that reads it, whose header lacks the column, and readable as
    // its cells would be.
    bool CheckSettings(const std::vector<Plan>& plans) {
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
                used = true;
                for (const auto& [key, header] : plan.headerColumns) {
                    if (SameColumn(*plan.check, key, setting.given.key)) {
                        Report(m_schedule.Where(plan.sheet) + ":" + std::to_string(plan.headerLine) + ":" +
                               ShowText(header) + ": 表头已有这一列，" + text + " 不能再给出它的值" +
                               (setting.sheet.empty() ? "（只给一张表：--set 表名:" + setting.given.key + "=…）" : ""));
                        return false;
                    }
                }
                if (const auto problem = GivenValueProblem(*plan.check, setting.given)) {
                    Report(text + "：" + *problem);
                    return false;
                }
            }
            if (!used) {
                Report(text + "：没有要校核的工作表用到列 " + setting.given.key);
                return false;
            }
        }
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
    std::string line;
    const std::unique_ptr<Schedule> schedule =
        Schedule::Open(options.input, options.encoding, options.maps, line);
    if (!schedule) {
        sys::WriteStandardError(line + "\n");
        return kInvalidInput;
    }
    return Runner(options, *schedule).Run();
}

} // namespace batch
