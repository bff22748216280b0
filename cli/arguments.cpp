#include "cli/arguments.h"

#include <algorithm>

#include "cli/batch.h"
#include "cli/escape.h"
#include "cli/help.h"
#include "cli/system.h"

namespace batch {

namespace {

// What went wrong on the command line, and where to read more.
int UsageError(const std::string& program, const std::string& message) {
    sys::WriteStandardError(program + ": " + message + "\n运行 “" + program +
                            " --help” 查看用法。\n");
    return kInvalidInput;
}

int WriteHelp(const std::string& text) {
    std::string reason;
    if (sys::WriteStandardOutput(text, reason) && sys::FinishStandardOutput(reason)) return 0;
    sys::WriteStandardError("无法写入标准输出：" + reason + "\n");
    return kInvalidInput;
}

// The library's own message names the option first ("--output: 1 required TEXT missing").
std::string ParseErrorMessage(const CLI::ParseError& error) {
    const std::string what = error.what();
    const std::size_t colon = what.find(':');
    const std::string option =
        what.rfind('-', 0) == 0 && colon != std::string::npos ? what.substr(0, colon) : "";
    if (option.empty()) return "命令行参数有误";
    if (error.get_name() == "ArgumentMismatch") return "选项 " + ShowText(option) + " 后面缺少值";
    return "选项 " + ShowText(option) + " 的值无效";
}

std::string Listed(const std::vector<std::string>& words) {
    std::string listed;
    for (const std::string& word : words)
        listed += (listed.empty() ? "" : " ") + ShowText(word);
    return listed;
}

} // namespace

std::variant<Options, int> ReadArguments(const std::vector<std::string>& arguments) {
    const std::string program =
        sys::ProgramName(arguments.empty() ? "zembrook-check" : arguments.front());
    CLI::App app{"按 GB 50189-2005 成批校核设备表，输出符合性结果表。", program};
    app.formatter(ChineseFormatter());
    app.option_defaults()->group("选项");
    app.set_help_flag("-h,--help", "显示帮助并退出");
    app.footer(HelpFooter());
    app.require_subcommand(0, 1);
    app.allow_extras(); // reported below, in Chinese

    Options options;
    std::string format = "csv";
    for (const Check& check : Checks()) {
        CLI::App* sub = app.add_subcommand(check.keyword, std::string(check.title) +
                                                              "，GB 50189-2005 " + check.clause);
        sub->group("检查");
        sub->get_help_ptr()->group("选项");
        sub->add_option("文件", options.input, "设备表（CSV）；- 为标准输入")->type_name("");
        sub->add_option("-o,--output", options.output, "写到这个文件（写完才替换），而不是标准输出")
            ->type_name("文件");
        sub->add_option("--format", format, "csv（默认）或 json（每行一个 JSON 对象）")
            ->type_name("csv|json");
        sub->add_flag("--bom", options.byteOrderMark, "CSV 前加 UTF-8 BOM，便于电子表格程序识别");
        sub->footer(ColumnsHelp(check.help));
    }

    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        return WriteHelp(app.help());
    } catch (const CLI::ParseError& error) {
        return UsageError(program, ParseErrorMessage(error));
    }

    std::vector<std::string> extras = app.remaining(true);
    extras.erase(std::remove(extras.begin(), extras.end(), "--"), extras.end());
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    if (chosen.empty() && !extras.empty())
        return UsageError(program, "没有这个检查：" + ShowText(extras.front()) +
                                       "（可选 cop、ehr、fan、water）");
    if (chosen.empty()) return UsageError(program, "请指定检查：cop、ehr、fan 或 water");
    if (!extras.empty()) return UsageError(program, "多余的参数：" + Listed(extras));
    if (options.input.empty()) return UsageError(program, "请给出设备表文件（或用 - 读标准输入）");
    if (format == "json")
        options.format = Format::JsonLines;
    else if (format != "csv")
        return UsageError(program,
                          "--format 只能是 csv 或 json，不能是 “" + ShowText(format) + "”");
    options.check = FindCheck(chosen.front()->get_name());
    return options;
}

} // namespace batch
