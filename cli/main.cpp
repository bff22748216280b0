// zembrook-check: checks every unit of an equipment schedule (CSV) against GB 50189-2005 by the
// same rules as the dialogs, and writes the compliance table.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "cli/batch.h"

namespace {

std::string HelpFooter() {
    std::string text =
        "\n每个检查读一个 UTF-8 的 CSV 文件（可带 BOM，CRLF 或 LF 换行，字段可加引号）：第一行是列名，"
        "之后每行一台设备；可加 name 列（如 CH-1），其它列原样带到结果里。\n"
        "数值按对话框的读数规则读取，但更严格：空白、非数值、效率超出 0~100、结果不是有限数的行"
        "记为“输入无效”，并给出原因和列，不给结论。\n"
        "结果表：输入的各列，计算值（%f 格式），所用限值，余量（限值 − 计算值；COP 为 实际值 − 限值），"
        "与对话框相同的结论文字，限值来源（表号和单元格，或 given），以及无效的原因和列。\n"
        "退出码：0 全部符合，1 有不符合的，2 有无效的行或文件无法读取（标准错误上每个问题一行：文件:行:列: 原因）。\n";
    for (const batch::Check& check : batch::Checks()) {
        text += "\n" + std::string(check.keyword) + "  " + check.title + "（GB 50189-2005 " + check.clause + "）\n";
        std::string columns = check.help;
        for (std::size_t at = 0; (at = columns.find('\n', at)) != std::string::npos; at += 3)
            columns.replace(at, 1, "\n  ");
        text += "  " + columns + "\n";
    }
    return text;
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"zembrook-check：按 GB 50189-2005 成批校核设备表，输出符合性结果表。\n"
                 "用法：zembrook-check cop|ehr|fan|water 文件.csv [-o 结果.csv] [--format csv|json]"};
    app.footer(HelpFooter());
    app.require_subcommand(1);

    std::string inputPath;
    std::string outputPath;
    std::string format = "csv";
    bool byteOrderMark = false;
    for (const batch::Check& check : batch::Checks()) {
        CLI::App* sub = app.add_subcommand(check.keyword, std::string(check.title) + "，GB 50189-2005 " + check.clause);
        sub->add_option("file", inputPath, "设备表（CSV）")->required();
        sub->add_option("-o,--output", outputPath, "写到这个文件，而不是标准输出");
        sub->add_option("--format", format, "csv（默认）或 json（每行一个 JSON 对象）")
            ->check(CLI::IsMember({"csv", "json"}));
        sub->add_flag("--bom", byteOrderMark, "CSV 前加 UTF-8 BOM，便于电子表格程序识别");
        sub->footer(std::string("列：\n  ") + check.help);
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? 0 : batch::kInvalidInput;
    }

    const batch::Check* check = batch::FindCheck(app.get_subcommands().front()->get_name());
    std::string text;
    if (!ReadFile(inputPath, text)) {
        std::cerr << inputPath << ": 无法读取文件\n";
        return batch::kInvalidInput;
    }
    const batch::Format outputFormat = format == "json" ? batch::Format::JsonLines : batch::Format::Csv;
    const batch::Report report = batch::CheckSchedule(*check, inputPath, text, outputFormat);
    for (const std::string& error : report.errors)
        std::cerr << error << '\n';
    if (report.table.empty())
        return report.exitStatus;

    const std::string bom = byteOrderMark && outputFormat == batch::Format::Csv ? "\xEF\xBB\xBF" : "";
    if (outputPath.empty()) {
        std::cout << bom << report.table << std::flush;
    } else {
        std::ofstream out(outputPath, std::ios::binary);
        out << bom << report.table;
        if (!out.flush()) {
            std::cerr << outputPath << ": 无法写入文件\n";
            return batch::kInvalidInput;
        }
    }
    return report.exitStatus;
}
