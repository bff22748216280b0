#include "cli/arguments.h"

#include <algorithm>

#include "schedule/check/batch.h"
#include "schedule/text/escape.h"
#include "cli/help.h"
#include "schedule/check/row.h"
#include "schedule/system/system.h"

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

// The format -o's file name asks for, where --format does not say: .xlsx a workbook, .json or
// .jsonl JSON lines, .html or .htm a report, .csv or a name without an ending CSV. Nothing for
// another ending (.xls, .ods, .txt): no format of ours would be what its name promises.
std::optional<Format> FormatOfName(const std::string& path) {
    const std::string name = sys::FileName(path);
    const std::size_t dot = name.rfind('.');
    std::string ending = dot == std::string::npos ? "" : name.substr(dot + 1);
    std::transform(ending.begin(), ending.end(), ending.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    if (ending == "xlsx") return Format::Xlsx;
    if (ending == "json" || ending == "jsonl") return Format::JsonLines;
    if (ending == "html" || ending == "htm") return Format::Html;
    if (ending == "csv" || dot == std::string::npos) return Format::Csv;
    return std::nullopt;
}

// KEY=表头 of --map, the key one of the check's columns.
std::optional<HeaderMap> ReadMap(const Check& check, const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return std::nullopt;
    std::string key(Trimmed(text.substr(0, equals)));
    std::transform(key.begin(), key.end(), key.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    const std::string header(Trimmed(text.substr(equals + 1)));
    bool known = std::find(check.optionalColumns.begin(), check.optionalColumns.end(), key) !=
                 check.optionalColumns.end();
    for (const auto& alternatives : check.requiredColumns)
        known = known || std::find(alternatives.begin(), alternatives.end(), key) != alternatives.end();
    if (!known || header.empty()) return std::nullopt;
    return HeaderMap{key, header};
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
    app.allow_windows_style_options(false); // "/tmp/a.csv" is a file, not an option

    Options options;
    std::string format;
    std::string encodingName;
    std::vector<std::string> maps;
    for (const Check& check : Checks()) {
        CLI::App* sub = app.add_subcommand(check.keyword, std::string(check.title) +
                                                              "，GB 50189-2005 " + check.clause);
        sub->group("检查");
        sub->get_help_ptr()->group("选项");
        sub->add_option("文件", options.input, "设备表（CSV 或 .xlsx）；- 为标准输入")
            ->type_name("");
        sub->add_option("-o,--output", options.output,
                        "写到这个文件（写完才替换），而不是标准输出；.xlsx 结尾时写工作簿，"
                        ".html 结尾时写计算书")
            ->type_name("文件");
        sub->add_option("--format", format,
                        "csv（默认）、json（每行一个 JSON 对象）、xlsx（Excel 工作簿）"
                        "或 html（可打印的计算书）")
            ->type_name("csv|json|xlsx|html");
        sub->add_option("--title", options.title, "计算书上的项目名称")->type_name("项目名称");
        sub->add_option("--sheet", options.sheet, "读工作簿的这张工作表（默认第一张）")
            ->type_name("名称");
        sub->add_option("--encoding", encodingName,
                        "CSV 的编码，读和写都用它（默认自动识别，按输入的编码写）")
            ->type_name("utf-8|gb18030");
        sub->add_option("--map", maps, "这个表头就是列 KEY（可多次使用），如 --map capacity=冷量")
            ->type_name("KEY=表头");
        sub->add_flag("--bom", options.byteOrderMark,
                      "写带 BOM 的 UTF-8 CSV，便于电子表格程序识别");
        sub->footer(ColumnsHelp(check));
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
    if (format.empty()) {
        const std::optional<Format> named = FormatOfName(options.output);
        if (!named) {
            sys::WriteStandardError("无法写入 " + ShowPath(options.output) +
                                    "：只能写 .csv、.json、.xlsx 或 .html 文件（或用 --format 指定格式）\n");
            return kInvalidInput;
        }
        options.format = *named;
    } else if (format == "json")
        options.format = Format::JsonLines;
    else if (format == "xlsx")
        options.format = Format::Xlsx;
    else if (format == "html")
        options.format = Format::Html;
    else if (format != "csv")
        return UsageError(program, "--format 只能是 csv、json、xlsx 或 html，不能是 “" +
                                       ShowText(format) + "”");
    std::string encodingKey = encodingName;
    encodingKey.erase(std::remove(encodingKey.begin(), encodingKey.end(), '-'), encodingKey.end());
    std::transform(encodingKey.begin(), encodingKey.end(), encodingKey.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    if (encodingKey == "utf8")
        options.encoding = encoding::Encoding::Utf8;
    else if (encodingKey == "gb18030" || encodingKey == "gbk")
        options.encoding = encoding::Encoding::Gb18030;
    else if (!encodingName.empty())
        return UsageError(program, "--encoding 只能是 utf-8 或 gb18030，不能是 “" +
                                       ShowText(encodingName) + "”");
    options.check = FindCheck(chosen.front()->get_name());
    for (const std::string& map : maps) {
        const std::optional<HeaderMap> read = ReadMap(*options.check, map);
        if (!read)
            return UsageError(program, "--map “" + ShowText(map) + "” 应写作 KEY=表头，KEY 是 " +
                                           options.check->keyword + " 的列名之一");
        options.maps.push_back(*read);
    }
    return options;
}

} // namespace batch
