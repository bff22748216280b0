#include "cli/help.h"

#include "cli/checks.h"
#include "cli/escape.h"
#include "cli/headers.h"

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
                   " cop|ehr|fan|water 文件.csv [-o 结果.csv] [--format csv|json] [--bom]\n";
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

std::string ColumnsHelp(const char* columns) {
    return "列：\n" + Indented(columns);
}

std::string HelpFooter() {
    std::string text =
        "\n每个检查读一个 UTF-8 的 CSV 文件（可带 BOM，CRLF 或 LF 换行，字段可加引号；文件写作 - "
        "时读标准输入）："
        "第一行是列名（不计前后空格，英文列名不分大小写），之后每行一台设备，空行和只有逗号的行略过"
        "。"
        "可加 name 列（如 "
        "CH-1），其它列原样带到结果里；已有的结果列（再次校核结果表时）换成这次的结果。\n"
        "数值按对话框的读数规则读取，但更严格：空白、非数值、不大于0的功率/负荷/温差/压力/扬程/"
        "制冷量/COP、"
        "负的长度、效率超出 0~100、结果不是有限数的行记为“输入无效”，并给出原因和列，不给结论。\n"
        "结果表：输入的各列，计算值（%f 格式），所用限值，余量（限值 − 计算值；COP 为 实际值 − "
        "限值），"
        "与对话框相同的结论文字，限值来源（表号和单元格，或 given），以及无效的原因和列。\n"
        "-o：结果全部写好后才替换这个文件，出错时它保持原样；不能是输入文件本身。\n"
        "退出码：0 全部符合，1 有不符合的，2 "
        "有无效的行或文件无法读写（标准错误上每个问题一行：文件:行:列: 原因）。\n";
    for (const Check& check : Checks()) {
        text += "\n" + std::string(check.keyword) + "  " + check.title + "（GB 50189-2005 " +
                check.clause + "）\n";
        text += Indented(check.help) + "\n";
    }
    return text;
}

} // namespace batch
