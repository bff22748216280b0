/*
 * Writes out a check's calculation as lines, as plain text and as HTML, and forms the numbers and
 * captions that go into it. CalculationLines fixes the order of the lines; CalculationText joins
 * them, and CalculationHtml takes the first as heading, the middle as body, and leaves the markup
 * to BlockHtml. The lines show what the struct holds at that moment, so SetOutcome has to run
 * before them. No function here keeps state between calls.
 */
#include "frame/calculation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "frame/number.h"

namespace {

constexpr std::string_view kFullWidthColon = "：";

std::string LimitLine(const Calculation& calculation) {
    return "限值：" + calculation.limitWorking + "（" + calculation.source + "）";
}

std::string MarginLine(const Calculation& calculation) {
    return "余量：" + calculation.marginWorking + " = " + calculation.margin;
}

// Used by both CalculationLines and BlockHtml, so that the verdict begins alike in text and HTML.
constexpr char kVerdictLead[] = "结论：";

// "表5.4.5" of the table title "表5.4.5 冷水(热泵)机组制冷性能系数".
std::string TableNumber(std::string_view tableTitle) {
    // A title without a blank is returned whole: find then gives npos, and substr takes all there
    // is.
    return std::string(tableTitle.substr(0, tableTitle.find(' ')));
}

} // namespace

// The margin and the compliance flag are taken as given, not worked out from value and limit, so
// the caller must pass figures that agree with each other.
void SetOutcome(Calculation& calculation, double value, double limit, double margin, bool complies,
                std::string_view verdict) {
    FormatFixed6(value, calculation.value);
    FormatFixed6(limit, calculation.limit);
    FormatFixed6(margin, calculation.margin);
    calculation.complies = complies;
    calculation.verdict = verdict;
}

std::vector<std::string> CalculationLines(const Calculation& calculation, std::string_view name) {
    std::vector<std::string> lines;
    // emplace_back rather than push_back, because a string is made from a string_view only by an
    // explicit constructor.
    lines.emplace_back(name.empty() ? std::string_view(calculation.title) : name);
    lines.insert(lines.end(), calculation.inputs.begin(), calculation.inputs.end());
    lines.insert(lines.end(), calculation.formulas.begin(), calculation.formulas.end());
    lines.push_back(LimitLine(calculation));
    lines.push_back(MarginLine(calculation));
    // Has to stay the last line: CalculationHtml cuts it off and lets BlockHtml write the verdict
    // again in its colour.
    lines.push_back(kVerdictLead + calculation.verdict);
    return lines;
}

std::string CalculationText(const Calculation& calculation, std::string_view name) {
    std::string text;
    for (const std::string& line : CalculationLines(calculation, name)) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::string CalculationHtml(const Calculation& calculation, std::string_view name) {
    const std::vector<std::string> lines = CalculationLines(calculation, name);
    // Heading, limit, margin and verdict are there even without inputs or formulas, so at least
    // four lines exist and cutting one off each end leaves a valid range.
    const std::vector<std::string> body(lines.begin() + 1, lines.end() - 1);
    // Kept in a variable because BlockVerdict holds only views; the string has to live until
    // BlockHtml returns.
    const std::string colour =
        HtmlColour(calculation.complies ? kCompliantRgb : kNonCompliantRgb);
    return BlockHtml(lines.front(), !name.empty(), body,
                     {calculation.verdict, calculation.complies ? "compliant" : "non-compliant",
                      colour});
}

// Heading, body lines and verdict text are escaped here, so callers pass them plain. The class and
// the colour go into their attributes as they are and must need no escaping.
std::string BlockHtml(std::string_view heading, bool unitHeading,
                      const std::vector<std::string>& body, const BlockVerdict& verdict) {
    // Each paragraph kept with the next: a word processor keeps the block on one page too.
    constexpr char kLine[] = "<p style=\"margin:0;page-break-after:avoid\">";
    std::string html = "<div class=\"calculation\">\n";
    html += unitHeading
                ? "<h3 style=\"margin:0;font-size:1em;font-weight:bold;page-break-after:avoid\">"
                : "<p style=\"margin:0;font-weight:bold;page-break-after:avoid\">";
    html += HtmlEscaped(heading);
    html += unitHeading ? "</h3>\n" : "</p>\n";
    for (const std::string& line : body) {
        html += kLine;
        html += HtmlEscaped(line);
        html += "</p>\n";
    }
    // No page-break-after here: the block's last paragraph need not stay with whatever follows it.
    html += "<p style=\"margin:0\">";
    html += kVerdictLead;
    html += "<span class=\"verdict ";
    html += verdict.cssClass;
    html += "\" style=\"color:";
    html += verdict.colour;
    html += ";font-weight:bold\">";
    html += HtmlEscaped(verdict.text);
    html += "</span></p>\n</div>\n";
    return html;
}

std::string HtmlColour(std::uint32_t rgb) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string html = "#";
    // One hex digit for each four bits, from bit 20 down to 0, so leading zeros stay: 0x004200
    // gives 0, 0, 4, 2, 0, 0. Bits above the lowest 24 are ignored.
    for (int shift = 20; shift >= 0; shift -= 4)
        html += kDigits[(rgb >> shift) & 0xF];
    return html;
}

std::string HtmlEscaped(std::string_view text) {
    std::string html;
    html.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        case '\'':
            html += "&#39;";
            break;
        default:
            html += c;
        }
    }
    return html;
}

std::string WrittenInput(std::span<const std::string> written, std::size_t index, double value) {
    // An index past the end counts like an empty entry, so a caller may pass a short list or none
    // at all.
    return index < written.size() && !written[index].empty() ? written[index] : InputText(value);
}

std::string WrittenInput(std::span<const std::string> written, std::size_t index, std::string_view value) {
    return index < written.size() && !written[index].empty() ? written[index] : std::string(value);
}

std::string InputText(double value) {
    // Fixed notation, as few digits as read back to the same double.
    std::array<char, 400> buffer{};
    // The error code needs no test: the largest doubles take 309 digits and the smallest fewer
    // than 340 characters, so 400 is enough for either.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

// Moves the point in the text instead of dividing by 100, since a division could round and show
// digits the user did not enter.
std::string FractionText(double percent) {
    const std::string text = InputText(percent);
    const bool negative = text.starts_with('-');
    // The sign is set aside so that positions count digits only; it is put back at the end.
    const std::string_view number = std::string_view(text).substr(negative ? 1 : 0);
    // These words have no point to move and go back as they are, with their sign.
    if (number == "inf" || number == "nan") return text;
    // The digits without the point, and where the point goes once moved two places left.
    const std::size_t point = std::min(number.find('.'), number.size());
    std::string digits(number.substr(0, point));
    if (point < number.size()) digits.append(number.substr(point + 1));
    // "1163.5" has its point at 4, so two digits stay whole and the result is "11.635". "85.5" has
    // it at 2, so none stay and a single 0 is written instead.
    const std::size_t wholeDigits = point > 2 ? point - 2 : 0;
    std::size_t start = 0; // leading zeros of the whole part go, its last digit stays
    while (start + 1 < wholeDigits && digits[start] == '0')
        ++start;
    const std::string whole =
        wholeDigits == 0 ? std::string(1, '0') : digits.substr(start, wholeDigits - start);
    // A point before the second digit needs zeros to fill the gap: "5" has it at 1, so one zero
    // goes before the 5 and the result is "0.05".
    std::string decimals(point > 2 ? 0 : 2 - point, '0');
    decimals.append(digits.substr(wholeDigits));
    if (decimals.size() < 2) decimals.resize(2, '0');
    return (negative ? "-" : "") + whole + "." + decimals;
}

std::string InputLine(std::string_view caption, std::string_view value) {
    std::string line(caption);
    // The full-width colon takes several bytes in UTF-8, so it is compared as a text, the ASCII
    // one as a single character.
    if (caption.ends_with(kFullWidthColon))
        line += value;
    else if (caption.ends_with(':'))
        line.append(" ").append(value);
    else
        line.append(kFullWidthColon).append(value);
    return line;
}

std::string InputLine(std::string_view caption, std::string_view symbol, std::string_view value) {
    // The symbol becomes part of the value, which leaves the choice of colon to the other
    // overload.
    return InputLine(caption, std::string(symbol) + " = " + std::string(value));
}

std::string TableSource(std::string_view tableTitle, const std::vector<std::string>& cellNames) {
    if (cellNames.empty()) return std::string(tableTitle);
    std::string source = TableNumber(tableTitle);
    for (std::size_t i = 0; i < cellNames.size(); ++i)
        source.append(i == 0 ? " " : " 或 ").append(cellNames[i]);
    return source;
}
