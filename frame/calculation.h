// One check's calculation as a reviewer reads it: the inputs under the dialog's captions, each
// formula with the values put in, the limit and where it comes from, the margin and the verdict.
// No toolkit: a dialog copies it for the user, the batch checker states the same facts per row;
// each check writes its own in checks/*_calculation.*.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The colours a verdict is shown in, 0xRRGGBB: dark green for 符合, red for 不符合.
inline constexpr std::uint32_t kCompliantRgb = 0x004200;
inline constexpr std::uint32_t kNonCompliantRgb = 0xFF0000;

struct Calculation {
    std::string title;                 // the check's dialog title
    std::vector<std::string> inputs;   // one line each: the dialog's caption and the value
    std::vector<std::string> formulas; // written out, the values put in, the result in "%f"
    std::string value;                 // the checked value, "%f"
    std::string limit;                 // the limit it is held against, "%f"
    std::string limitWorking;          // how the limit is reached ("EHR2 = 0.005466")
    std::string source;                // where the limit comes from
    std::string marginWorking;         // which way the margin is taken ("EHR2 - EHR1")
    std::string margin;                // positive on the compliant side, "%f"
    bool complies = false;
    std::string verdict; // the dialog's verdict sentence, 符合 or 不符合 in its words
};

// How much of a calculation is written out. A table of many units states only its outcome (the
// value, the limit, the margin, the source and the verdict), and is spared the rest, the title
// too.
enum class Detail { Outcome, Full };

// Sets the checked value and its limit, both in "%f", the margin (`marginWorking` says which
// way it is taken) and the verdict.
void SetOutcome(Calculation& calculation, double value, double limit, double margin, bool complies,
                std::string_view verdict);

// The block's lines. A unit's name heads it where it has one (a row of a schedule); without a
// name (a dialog) the check's title does.
std::vector<std::string> CalculationLines(const Calculation& calculation,
                                          std::string_view name = {});
// The lines joined with "\n", no line break after the last.
std::string CalculationText(const Calculation& calculation, std::string_view name = {});
// The same lines as an HTML fragment that keeps its look pasted into a word processor: one
// paragraph a line, every text escaped, the verdict in its colour; no script, no link. A unit's
// name heads it as a heading, so that a report's units can be found by it.
std::string CalculationHtml(const Calculation& calculation, std::string_view name = {});

// A block as CalculationHtml writes it, from its parts: a heading (a unit's name as a heading
// element, else a bold paragraph), the lines, and "结论：" with the verdict in its colour.
struct BlockVerdict {
    std::string_view text;
    std::string_view cssClass; // "compliant", "non-compliant", …
    std::string_view colour;   // "#004200"
};
std::string BlockHtml(std::string_view heading, bool unitHeading,
                      const std::vector<std::string>& body, const BlockVerdict& verdict);

// A colour as HTML writes it: 0x004200 as "#004200".
std::string HtmlColour(std::uint32_t rgb);

// `text` with the characters HTML gives a meaning to (& < > " ') written as references.
std::string HtmlEscaped(std::string_view text);

// How values enter the written-out formulas, so that each can be checked by hand:
// - an input is the shortest decimal that reads back to the same double, never with an
//   exponent ("5", "0.0092", "1163.0001");
// - a percentage is the fraction the formula multiplies by: the decimal point of that shortest
//   text moved two places left, with at least two decimals ("80" -> "0.80", "85.5" -> "0.855",
//   "100" -> "1.00");
// - a computed result is written as the dialog shows it, "%f" (FormatFixed6).
std::string InputText(double value);
// An input's value as its line writes it: how it came to the value, where the caller knows
// better than the value alone ("24 ft = 7.3152 m", a value made from others), else InputText.
// `written` lists the inputs in the order of the calculation's lines.
std::string WrittenInput(std::span<const std::string> written, std::size_t index, double value);
// The same for an input chosen from a list ("接风管" where the schedule wrote "风管送风式").
std::string WrittenInput(std::span<const std::string> written, std::size_t index, std::string_view value);
std::string FractionText(double percent);

// "caption value" as the dialog shows a field beside its caption: after a full-width colon
// directly, after an ASCII one with a blank, and with a full-width colon where the caption has
// none. A formula's symbol, where the caption does not name it, goes before the value: "H = 30".
std::string InputLine(std::string_view caption, std::string_view value);
std::string InputLine(std::string_view caption, std::string_view symbol, std::string_view value);

// Where a limit picked from a table comes from: its number and the cell's name
// ("表5.3.26 两管制定风量系统/办公建筑/粗效过滤"); every cell that holds the value picked, joined
// with " 或 ", where several do; the table's whole title where none is known.
std::string TableSource(std::string_view tableTitle, const std::vector<std::string>& cellNames);
