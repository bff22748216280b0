/*
 * Builds the console help as plain strings and returns them; nothing here prints or keeps state.
 * The full help and the single-check help share the same option table, exit-status line and column
 * blocks, so a change to one of these shows in both. Column blocks come from the Check records and
 * AcceptedNames, while usage, examples and rules are literals here that must be edited by hand
 * when the behaviour they describe changes.
 */
#include "cli/help.h"

#include <algorithm>

#include "schedule/check/checks.h"
#include "schedule/text/escape.h"
#include "schedule/check/headers.h"
#include "schedule/check/vocabulary.h"

namespace batch {

namespace {

// Puts two spaces before every line, blank ones included. A final line break also gets them:
// "a\nb\n" becomes "  a\n  b\n  ", which is why Columns() trims its end.
std::string Indented(std::string text) {
    // The step of 3 passes the line break and the two spaces just put in; a step of 0 would find
    // the same break again without end.
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 3)
        text.replace(at, 1, "\n  ");
    text.insert(0, "  ");
    return text;
}


// The options, one line each.
std::string OptionLines() {
    // Each entry adds a line to the first screen that HelpText() lays out for 24 lines.
    const std::pair<const char*, const char*> options[] = {
        {"-o, --output 文件", "写到这个文件，写完才替换；格式按扩展名"},
        {"--format 格式", "csv（默认）、json、xlsx 或 html（计算书）"},
        {"--sheet 表[=检查]", "只校核这张工作表（可多次），=检查 指定检查"},
        {"--set [表:]列=值", "表头没有的列，整张表用这个值，如 delta_t=5"},
        {"--map 列=表头", "这一列，如 capacity=冷量；重名时按列号：efficiency=@E"},
        {"--encoding 编码", "CSV 的编码：utf-8 或 gb18030（默认自动识别）"},
        {"--bom", "写带 BOM 的 UTF-8 CSV"},
        {"--saved-maps", "用“设备表校核”里记住的指定列读表头"},
        {"--standard 年份", "2005（默认）或 2015：冷水机组按 GB 50189-2015"},
        {"--title 名称", "计算书上的项目名称"},
        {"-h, --help", "显示帮助；“cop --help”只看 cop 的列"},
    };
    std::string text = "选项：\n";
    for (const auto& [option, meaning] : options) {
        std::string line(2, ' ');
        line += option;
        // Pads by display width, since the Chinese placeholders take more bytes than columns. "
        // --bom" is 7 wide and gets 15 spaces, so meanings start after column 22. The cap of 21
        // keeps the unsigned subtraction from wrapping and leaves at least one space after a long
        // option.
        line.append(22 - std::min<std::size_t>(21, DisplayWidth(line)), ' ');
        text += line;
        text += meaning;
        text += '\n';
    }
    return text;
}

// A check's columns and the names they may have.
std::string Columns(const Check& check) {
    // The leading line break sets the block apart from the text before it; HelpText() cuts it off
    // with substr(1) where the 2015 block continues a line.
    std::string text(1, '\n');
    text += check.keyword;
    text += "  ";
    text += check.title;
    text += "（";
    text += check.standard;
    text += " ";
    text += check.clause;
    text += "）\n";
    text += Indented(check.help);
    text += '\n';
    // Indented twice, the names sit four spaces in, below their two-space heading.
    text += "  列名也可以写作：\n" + Indented(Indented(AcceptedNames(check)));
    // Drops the spaces Indented() leaves after a final line break, so that whatever is appended
    // next starts at the margin.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Must agree with the statuses Run() returns.
constexpr char kExitStatus[] = "退出码：0 全部符合，1 有不符合的，2 有无效的行或文件无法读写。\n";

} // namespace

std::string SubcommandHelp(const std::string& program, const Check& check) {
    return "用法: " + program + " " + check.keyword + " 设备表.xlsx|.csv [-o 结果] [选项]\n" +
           "按 " + check.standard + " " + check.clause + " 校核" + check.title + "。\n\n" + OptionLines() +
           kExitStatus + Columns(check);
}

std::string HelpText(const std::string& program) {
    // The first screen of a console (80 columns, 24 lines): how to run it, then every option.
    std::string text =
        "用法: " + program + " [检查] 设备表.xlsx|.csv [-o 结果.xlsx|.html|.csv] [选项]\n"
        "按 GB 50189-2005 成批校核设备表：每台设备一行，写出每台的结论。\n"
        "\n"
        "例如：\n"
        "  " + program + " 项目设备表.xlsx -o 校核结果.xlsx\n"
        "      每张工作表按表头识别检查，每张一个结果表，另有汇总\n"
        "  " + program + " ehr 热水泵.csv -o 计算书.html --title 某办公楼\n"
        "  " + program + " 水泵.xlsx --set delta_t=5 --set cell=空调冷水管道\n"
        "\n"
        "检查（可省略）：";
    for (const Check& check : Checks())
        text += std::string(check.keyword) + " ";
    text += "（见下；不分大小写）\n";
    // Ten lines so far, twelve from OptionLines() and this status line make 23 of the console's
    // 24, provided none wraps; the long column blocks therefore come after.
    text += OptionLines() + kExitStatus;
    // Checks() without an argument leaves out the 2015 columns, which are added below from the
    // first entry of that standard's list; that list must not be empty and must keep the chillers
    // first.
    for (const Check& check : Checks())
        text += Columns(check);
    // What --standard 2015 changes: the chillers' columns.
    text += "\n--standard 2015 时：" + Columns(Checks(Standard::Gb2015).front()).substr(1);
    text += "\n单位：列名里括号（()（）[]【】{}）中、逗号后、斜杠后（扬程/kPa）、空格后（FLOW GPM、温差 °F）"
            "或表头下面单位行里的单位，换算成上面的单位再校核；列名没有单位时就是上面的单位。"
            "写了而不认得的单位、一列写了两个单位，都不读这一列，并说明。“(小数)”“(-)”的效率乘以 100。\n" +
            UnitsHelp();
    text += "\n合理范围：超出时这一行记为“输入无效”，请检查单位。\n" + RangesHelp();
    text +=
        "\n说明：\n"
        "设备表可以是 CSV 文件（UTF-8，可带 BOM，或 GB18030/GBK，自动识别；文件写作 - 时读标准输入），"
        "也可以是 .xlsx 工作簿（数值单元格按存储的值，显示为百分数的效率按显示的百分数，公式按计算结果，"
        "合并单元格按其左上角的值；日期、逻辑值和错误值不是数值）。\n"
        "不指定检查时，CSV 文件和工作簿的每张工作表按表头识别检查；认不出的工作表在标准错误上说明，"
        "不校核。指定检查时只读 CSV 文件或工作簿的第一张（或 --sheet 指定的）工作表。\n"
        "表头在前 20 行里，可以有一到四行：上面是跨几列合并的分组名（如 冷冻水、冷却水），下面是各列的"
        "列名，再下面可以是单位行（没有单位的列写 台、-、见说明 也可以），向下合并的列名跨过这几行；"
        "一列的列名是分组名加它自己的列名（如“冷冻水 流量(m³/h)”）。"
        "表头上面的行（标题）原样写入结果；之后每行一台设备，空行略过。\n"
        "列名是名称加单位。名称按上面的词识别，不计空格、换行、全角半角和末尾的冒号，英文不分大小写；"
        "含有这些词的列名也算，只要它的单位是这个量的单位（“MIN. CAPACITY TURNDOWN (%)”不是制冷量），"
        "括号里的 MAX.、单台、一用一备 等说明不影响。改变量的词另算：制热、供热的值不是制冷的 COP 和输入功率，"
        "综合、部分负荷、IPLV 不是额定 COP，机外余压、ESP 不是全压，传动效率不是电机和传动效率，"
        "名称、曲线、型号等文字列不是数值。"
        "设备编号、编号、TAG 等给出设备的名称，设备名称是它的说明（可以给出机组类型）。"
        "两列都可能是同一个输入时不猜，标准错误上说明这两列和用哪个 --map 选定；"
        "检查不读的列重名无妨。也可以用对话框里的名称或 --map 指定。\n"
        "换算或计算出来的输入（如 RT 换成 kW，COP = 制冷量 / 输入功率，水泵轴功率 = ρ·g·G·H / η，"
        "总效率 = 风机效率 × 电机效率）在结果里各写一列，列名是上面的名称和单位，带“（换算）”或"
        "“（计算）”；计算书写出每一步。其它列原样带到结果里；已有的结果列（再次校核结果表时）"
        "换成这次的结果。\n"
        "--standard 2015：冷水机组按 GB 50189-2015 第4.2.10条表4.2.10 校核，限值随气候区（气候区列，"
        "或整张表 --set zone=夏热冬冷）和是否变频（变频列：水冷变频离心式 ×0.93，螺杆式 ×0.95；"
        "没有这一列时按定频，结果里注明）；表中没有的规格（水冷活塞式/涡旋式 528 kW 以上）记为输入无效。"
        "其余三项仍按 GB 50189-2005。不加 --standard 时与 2005 版相同。\n"
        "--set 给出的值写在结果里它自己的一列（列名是对话框的名称），计算书里写在表名下；"
        "表头已有这一列时拒绝。选项写在文件前后都可以，每个选项跟一个值。\n"
        "数值按对话框的规则读取：空白、非数值、不大于0的功率/负荷/温差/压力/扬程/制冷量/COP、"
        "负的长度、效率超出 0~100、超出合理范围、结果不是有限数的行记为“输入无效”，给出原因和列，"
        "不给结论。\n"
        "结果：输入的各列，计算值（%f 格式），所用限值，余量，与对话框相同的结论文字，限值来源"
        "（表号和单元格，或“" + std::string(kGivenSource) + "”），以及无效的原因和列。"
        "CSV 按输入的编码写出；.xlsx 的结论格填绿色、红色或黄色，另有“汇总”工作表；"
        "几张工作表的结果只能写成 .xlsx、.html 或 --format json。\n"
        "-o：结果全部写好后才替换这个文件，出错时它保持原样；不能是输入文件本身。"
        "标准错误上每个问题一行：文件[工作表]:行:列: 原因。\n";
    return text;
}

} // namespace batch
