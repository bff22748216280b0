#include "cli/arguments.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "checks/cop2015_rule.h"
#include "cli/help.h"
#include "schedule/check/batch.h"
#include "schedule/check/columns.h"
#include "schedule/system/system.h"
#include "schedule/text/escape.h"

namespace batch {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

// What went wrong on the command line, and where to read more.
int UsageError(const std::string& program, const std::string& message) {
    sys::WriteStandardError(program + ": " + message + "\n运行 “" + program +
                            " --help” 查看用法。\n");
    return kInvalidInput;
}

// A refusal of the run as asked, in one line.
int Refuse(const std::string& message) {
    sys::WriteStandardError(message + "\n");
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
    const std::string ending = sys::FileEnding(path);
    if (ending == "xlsx") return Format::Xlsx;
    if (ending == "json" || ending == "jsonl") return Format::JsonLines;
    if (ending == "html" || ending == "htm") return Format::Html;
    if (ending == "csv" || sys::FileName(path).rfind('.') == std::string::npos) return Format::Csv;
    return std::nullopt;
}

// Whether `key` is a column of `check`, or (with no check) of any.
bool KnownKey(const Check* check, const std::string& key, Standard standard) {
    const auto checks = Checks(standard);
    return std::any_of(checks.begin(), checks.end(), [&](const Check& each) {
        return (!check || check == &each) && HasColumn(each, key);
    });
}

// Every column key of `check`, or (with no check) of every check, for a message.
std::string KnownKeys(const Check* check, Standard standard) {
    std::vector<std::string> keys;
    for (const Check& each : Checks(standard)) {
        if (check && check != &each) continue;
        for (const auto& alternatives : each.requiredColumns)
            keys.insert(keys.end(), alternatives.begin(), alternatives.end());
        keys.insert(keys.end(), each.optionalColumns.begin(), each.optionalColumns.end());
    }
    std::string listed;
    for (const std::string& key : keys) {
        if (listed.find(" " + key + " ") == std::string::npos && listed.rfind(key + " ", 0) != 0)
            listed += key + " ";
    }
    if (!listed.empty()) listed.pop_back();
    return listed;
}

// KEY=表头 of --map, the key one of the check's columns.
std::optional<HeaderMap> ReadMap(const Check* check, const std::string& text, Standard standard) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return std::nullopt;
    const std::string key = Lower(std::string(Trimmed(text.substr(0, equals))));
    const std::string header(Trimmed(text.substr(equals + 1)));
    if (!KnownKey(check, key, standard) || header.empty()) return std::nullopt;
    return HeaderMap{key, header, {}};
}

// [SHEET:]KEY=VALUE of --set; the problem where it is none.
std::variant<Setting, std::string> ReadSetting(const Check* check, const std::string& text, Standard standard) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        return "--set “" + ShowText(text) + "” 应写作 [工作表:]列=值，如 delta_t=5";
    Setting setting;
    // A sheet's name cannot hold a colon, but may hold "=": the sheet ends at the colon that a
    // column's key and "=" follow.
    std::size_t keyAt = 0;
    std::size_t valueAt = equals;
    for (std::size_t colon = text.find(':'); colon != std::string::npos; colon = text.find(':', colon + 1)) {
        const std::size_t after = text.find('=', colon + 1);
        if (after == std::string::npos) break;
        if (KnownKey(check, Lower(std::string(Trimmed(text.substr(colon + 1, after - colon - 1)))), standard)) {
            setting.sheet = text.substr(0, colon);
            keyAt = colon + 1;
            valueAt = after;
            break;
        }
    }
    if (keyAt == 0 && text.find(':') < equals) {
        // "表:列=值" where the column is none of the checks': the sheet as far as the colon.
        keyAt = text.find(':') + 1;
        setting.sheet = text.substr(0, keyAt - 1);
    }
    setting.given.key = Lower(std::string(Trimmed(text.substr(keyAt, valueAt - keyAt))));
    setting.given.value = std::string(Trimmed(text.substr(valueAt + 1)));
    if (!KnownKey(check, setting.given.key, standard) || setting.given.key == "name") {
        if (setting.given.key == "zone" && standard == Standard::Gb2005)
            return "--set “" + ShowText(text) + "”：气候区只用于 GB 50189-2015 的冷水机组（请加 --standard 2015）";
        return "--set “" + ShowText(text) + "”：没有列 “" + ShowText(setting.given.key) +
               "”（可以给出：" + KnownKeys(check, standard) + "）";
    }
    if (setting.given.value.empty()) return "--set “" + ShowText(text) + "”：没有给出值";
    if (setting.given.key == "zone" && !cop2015::ReadZone(setting.given.value))
        return "--set “" + ShowText(text) + "”：气候区不明（可写 " + cop2015::ZoneNames() + "）";
    return setting;
}

// --sheet NAME or NAME=KEYWORD (a sheet's name may hold "=": only a keyword after the last one
// chooses a check).
SheetChoice ReadSheetChoice(const std::string& text, Standard standard) {
    const std::size_t equals = text.rfind('=');
    if (equals != std::string::npos) {
        if (const Check* check = FindCheck(Lower(text.substr(equals + 1)), standard))
            return {text.substr(0, equals), check};
    }
    return {text, nullptr};
}

std::string Listed(const std::vector<std::string>& words) {
    std::string listed;
    for (const std::string& word : words)
        listed += (listed.empty() ? "" : " ") + ShowText(word);
    return listed;
}

} // namespace

std::vector<Given> GivenFor(const std::vector<Setting>& settings, const std::string& sheet, const Check* check) {
    std::vector<Given> given;
    for (const Setting& setting : settings) {
        if (!setting.sheet.empty() && setting.sheet == sheet) given.push_back(setting.given);
    }
    const std::size_t own = given.size();
    for (const Setting& setting : settings) {
        if (!setting.sheet.empty()) continue;
        const bool overridden = std::any_of(given.begin(), given.begin() + static_cast<std::ptrdiff_t>(own),
                                            [&](const Given& mine) {
                                                return check ? SameColumn(*check, mine.key, setting.given.key)
                                                             : mine.key == setting.given.key;
                                            });
        if (overridden) continue;
        if (check && (!HasColumn(*check, setting.given.key) ||
                      (setting.given.key == "cell" && GivenValueProblem(*check, setting.given))))
            continue;
        given.push_back(setting.given);
    }
    return given;
}

std::variant<Options, int> ReadArguments(const std::vector<std::string>& arguments) {
    const std::string program =
        sys::ProgramName(arguments.empty() ? "zembrook-check" : arguments.front());
    CLI::App app{"按 GB 50189-2005 成批校核设备表，输出符合性结果表。", program};
    app.set_help_flag("-h,--help", "显示帮助并退出");
    app.require_subcommand(0, 1);
    app.allow_extras(); // reported below, in Chinese
    app.allow_windows_style_options(false); // "/tmp/a.csv" is a file, not an option

    Options options;
    std::string format;
    std::string encodingName;
    std::vector<std::string> maps;
    std::vector<std::string> sheets;
    std::vector<std::string> settings;
    std::string file;
    std::string subFile;
    std::string standardText;
    app.add_option("文件", file, "设备表（CSV 或 .xlsx）；- 为标准输入")->type_name("");
    app.add_option("-o,--output", options.output, "")->type_name("文件");
    app.add_option("--format", format, "")->type_name("csv|json|xlsx|html");
    app.add_option("--title", options.title, "")->type_name("项目名称");
    // Each takes one value, so that the file may come after them ("--set delta_t=5 表.xlsx").
    app.add_option("--sheet", sheets, "")->type_name("名称[=检查]")->allow_extra_args(false);
    app.add_option("--set", settings, "")->type_name("[表:]列=值")->allow_extra_args(false);
    app.add_option("--encoding", encodingName, "")->type_name("utf-8|gb18030");
    app.add_option("--map", maps, "")->type_name("KEY=表头")->allow_extra_args(false);
    app.add_flag("--bom", options.byteOrderMark, "");
    app.add_flag("--saved-maps", options.savedMaps, "");
    app.add_option("--standard", standardText, "")->type_name("2005|2015");
    for (const Check& check : Checks()) {
        CLI::App* sub = app.add_subcommand(check.keyword, std::string(check.title) +
                                                              "，GB 50189-2005 " + check.clause);
        sub->ignore_case();  // COP is cop
        sub->fallthrough();  // the options are the program's, before or after the keyword
        sub->add_option("文件", subFile, "设备表（CSV 或 .xlsx）；- 为标准输入")->type_name("");
    }

    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::CallForHelp&) {
        const std::vector<CLI::App*> chosen = app.get_subcommands();
        if (chosen.empty()) return WriteHelp(HelpText(program));
        // "--standard 2015 cop --help": the check as that standard has it.
        const Standard standard = ReadStandard(standardText).value_or(Standard::Gb2005);
        return WriteHelp(SubcommandHelp(program, *FindCheck(Lower(chosen.front()->get_name()), standard)));
    } catch (const CLI::ParseError& error) {
        return UsageError(program, ParseErrorMessage(error));
    }

    std::vector<std::string> extras = app.remaining(true);
    extras.erase(std::remove(extras.begin(), extras.end(), "--"), extras.end());
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    if (!extras.empty()) return UsageError(program, "多余的参数：" + Listed(extras));
    if (!file.empty() && !subFile.empty())
        return UsageError(program, "多余的参数：" + ShowText(subFile));
    options.input = file.empty() ? subFile : file;
    if (options.input.empty()) return UsageError(program, "请给出设备表文件（或用 - 读标准输入）");
    if (!standardText.empty()) {
        const std::optional<Standard> standard = ReadStandard(standardText);
        if (!standard)
            return UsageError(program, "--standard 只能是 2005 或 2015，不能是 “" + ShowText(standardText) + "”");
        options.standard = *standard;
    }
    if (!chosen.empty()) options.check = FindCheck(Lower(chosen.front()->get_name()), options.standard);

    if (format.empty()) {
        const std::optional<Format> named = FormatOfName(options.output);
        if (!named)
            return Refuse("无法写入 " + ShowPath(options.output) +
                          "：只能写 .csv、.json、.xlsx 或 .html 文件（或用 --format 指定格式）");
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
    std::string encodingKey = Lower(encodingName);
    encodingKey.erase(std::remove(encodingKey.begin(), encodingKey.end(), '-'), encodingKey.end());
    if (encodingKey == "utf8")
        options.encoding = encoding::Encoding::Utf8;
    else if (encodingKey == "gb18030" || encodingKey == "gbk")
        options.encoding = encoding::Encoding::Gb18030;
    else if (!encodingName.empty())
        return UsageError(program, "--encoding 只能是 utf-8 或 gb18030，不能是 “" +
                                       ShowText(encodingName) + "”");

    for (const std::string& map : maps) {
        const std::optional<HeaderMap> read = ReadMap(options.check, map, options.standard);
        if (!read)
            return UsageError(program, "--map “" + ShowText(map) + "” 应写作 KEY=表头，KEY 是 " +
                                           (options.check ? options.check->keyword : std::string("检查")) +
                                           " 的列名之一");
        options.maps.push_back(*read);
    }
    for (const std::string& text : settings) {
        auto setting = ReadSetting(options.check, text, options.standard);
        if (const std::string* problem = std::get_if<std::string>(&setting)) return Refuse(*problem);
        const Setting& read = std::get<Setting>(setting);
        // One value a column of a sheet: a second one would leave which to use to chance.
        for (const Setting& earlier : options.settings) {
            if (earlier.sheet != read.sheet) continue;
            const bool same = earlier.given.key == read.given.key;
            const bool pair = (earlier.given.key == "limit" && read.given.key == "cell") ||
                              (earlier.given.key == "cell" && read.given.key == "limit");
            if (same || pair)
                return Refuse("--set “" + ShowText(text) + "”：" +
                              (read.sheet.empty() ? std::string() : "工作表“" + ShowText(read.sheet) + "”的 ") +
                              (same ? read.given.key + " 已经给过一次" : std::string("limit 和 cell 只能给一个")));
        }
        options.settings.push_back(read);
    }
    for (const std::string& text : sheets) {
        const SheetChoice sheet = ReadSheetChoice(text, options.standard);
        // With a keyword, one sheet is read and its check is the keyword's.
        if (options.check && (sheet.check || sheets.size() > 1) &&
            !std::all_of(sheets.begin(), sheets.end(), [&](const std::string& each) { return each == text; }))
            return UsageError(program, "指定检查时只读一张工作表：--sheet 名称");
        // The same sheet twice is checked once; with two checks, which is meant is unclear.
        const auto named = std::find_if(options.sheets.begin(), options.sheets.end(),
                                        [&](const SheetChoice& earlier) { return earlier.name == sheet.name; });
        if (named != options.sheets.end()) {
            if (named->check != sheet.check)
                return UsageError(program, "--sheet “" + ShowText(sheet.name) + "” 指定了两种检查");
            continue;
        }
        options.sheets.push_back(sheet);
    }
    return options;
}

} // namespace batch
