#include "cli/help.h"

#include "schedule/check/checks.h"
#include "schedule/text/escape.h"
#include "schedule/check/headers.h"

namespace batch {

namespace {

class Formatter : public CLI::Formatter {
public:
    Formatter() {
        label("Usage", "用法");
        label("OPTIONS", "选项");
        label("SUBCOMMAND", "检查");
        label("Positionals", "参数");
        label("REQUIRED", "必填");
    }

    std::string make_usage(const CLI::App* app, std::string name) const override {
        if (app->get_parent() == nullptr)
            return get_label("Usage") + ": " + name +
                   " cop|ehr|fan|water 设备表.csv|.xlsx [-o 结果.csv|.xlsx] [--format csv|json|xlsx]"
                   " [--sheet 名称] [--encoding utf-8|gb18030] [--map KEY=表头] [--bom]\n";
        return CLI::Formatter::make_usage(app, name);
    }
    // The file is checked by the program itself, so that its message is ours; it is not optional.
    std::string make_option_usage(const CLI::Option* option) const override {
        return make_option_name(option, true);
    }
    std::string make_option(const CLI::Option* option, bool positional) const override {
        return Line(make_option_name(option, positional) + make_option_opts(option),
                    make_option_desc(option));
    }
    std::string make_subcommand(const CLI::App* sub) const override {
        return Line(sub->get_display_name(true), sub->get_description());
    }

private:
    std::string Line(const std::string& name, const std::string& description) const {
        std::string line = "  " + name;
        const std::size_t width = DisplayWidth(line);
        const std::size_t column = get_column_width();
        line += width < column ? std::string(column - width, ' ') : "\n" + std::string(column, ' ');
        return line + description + "\n";
    }
};

std::string Indented(std::string text) {
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 3)
        text.replace(at, 1, "\n  ");
    return "  " + text;
}

} // namespace

std::shared_ptr<CLI::Formatter> ChineseFormatter() {
    return std::make_shared<Formatter>();
}

std::string ColumnsHelp(const Check& check) {
    std::string text = "列：\n" + Indented(check.help) + "\n列名也可以写作：\n" +
                       Indented(AcceptedNames(check));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string HelpFooter() {
    std::string text =
        "\n设备表可以是 CSV 文件（UTF-8，可带 BOM，或 GB18030/GBK，自动识别，--encoding 可指定；"
        "CRLF 或 LF 换行，字段可加引号；文件写作 - 时读标准输入），也可以是 .xlsx 工作簿"
        "（第一张工作表，或 --sheet 指定的；数值单元格按存储的值，公式按计算结果，合并单元格按其左上角"
        "的值；日期、逻辑值和错误值不是数值）。\n"
        "表头是前 20 行里第一行列出全部必需列的行，它上面的行（标题）原样写入结果；之后每行一台设备，"
        "空行和只有逗号的行略过。列名不计空格、全角半角和末尾的冒号，英文列名不分大小写；"
        "也可以用对话框里的名称（见下）或用 --map 指定。可加名称列（如 CH-1），其它列原样带到结果里；"
        "已有的结果列（再次校核结果表时）换成这次的结果。\n"
        "数值按对话框的读数规则读取，但更严格：空白、非数值、不大于0的功率/负荷/温差/压力/扬程/"
        "制冷量/COP、负的长度、效率超出 0~100、结果不是有限数的行记为“输入无效”，并给出原因和列，"
        "不给结论。\n"
        "结果表：输入的各列，计算值（%f 格式），所用限值，余量（限值 − 计算值；COP 为 实际值 − 限值），"
        "与对话框相同的结论文字，限值来源（表号和单元格，或“" + std::string(kGivenSource) +
        "”），以及无效的原因和列。"
        "CSV 按输入的编码写出（输入带 BOM 则带 BOM；来自工作簿时为带 BOM 的 UTF-8）；"
        ".xlsx 结果的结论格填绿色（符合）、红色（不符合）或黄色（输入无效），另有“汇总”工作表。\n"
        "-o：结果全部写好后才替换这个文件，出错时它保持原样；不能是输入文件本身。\n"
        "退出码：0 全部符合，1 有不符合的，2 有无效的行或文件无法读写（标准错误上每个问题一行："
        "文件:行:列: 原因）。\n";
    for (const Check& check : Checks()) {
        text += "\n" + std::string(check.keyword) + "  " + check.title + "（GB 50189-2005 " +
                check.clause + "）\n";
        text += Indented(check.help) + "\n";
        text += "  列名也可以写作：\n" + Indented(Indented(AcceptedNames(check)));
        text.erase(text.find_last_not_of(' ') + 1);
    }
    return text;
}

} // namespace batch
