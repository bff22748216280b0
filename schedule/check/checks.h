// The four checks as the batch checker runs them: their columns, and a row's outcome by the same
// rules, and in the same words, as the dialogs: each judged row's calculation comes from
// checks/*_calculation.*, and every text the table or the report states is taken from it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/check/row.h"
#include "frame/calculation.h"

namespace batch {

// What a judged row's text cells were read as, for its dialog: the type's row of the list, and
// the allowances' boxes ("是" ticks one as "1" does).
struct ReadChoices {
    int type = -1;
    bool preheatCoil = false;
    bool wetFilm = false;
};

struct Outcome {
    enum class Status { Complies, NonCompliant, Invalid };
    Status status = Status::Invalid;
    // A judged row's calculation, written out: kept by whoever evaluated the row, and reused.
    const Calculation* calculation = nullptr;
    Problem problem; // why the row is invalid
    ReadChoices choices;
};

// A computed column of the table: its name (CSV and JSON), its heading in a workbook (as the
// 计算书's closing table heads it), and the figure of the calculation it holds.
struct ResultColumn {
    const char* name;
    const char* heading;
    std::string Calculation::*figure;
};

// A column a check reads, by its key (as --map, --set and JSON name it), and what it holds:
// a term of the vocabulary (its words, unit and range; vocabulary.h).
struct CheckInput {
    const char* key;
    const char* term;
};

// An input taken from others where the sheet has no column of its own for it: COP from the
// capacity and the input power, a pump's shaft power from its flow, head and efficiency. An
// alias reads another column as the input itself (the type from the unit's name).
struct Derivation {
    const char* key;
    std::vector<const char*> needs;    // columns it takes, every one
    std::vector<const char*> optional; // and these where the sheet has them
    // The input from the values (in their standard units), needs then optional (NaN: absent).
    double (*compute)(std::span<const double> values) = nullptr;
    const char* formula = nullptr; // as the 计算书 writes it: "制冷量 / 输入功率"; null: an alias
    // The formula with the values put in: "1500 / 300".
    std::string (*expression)(std::span<const double> values) = nullptr;
};

// The edition of the standard a run checks against. GB 50189-2015 changes the chillers' limits
// (Table 4.2.10, by climate zone); the other three checks stay those of 2005.
enum class Standard { Gb2005, Gb2015 };
inline constexpr char kStandard2005[] = "GB 50189-2005";

struct Check {
    const char* keyword;
    const char* title;                                     // the dialog's title
    const char* clause;                                    // of its standard
    const char* limitTable; // the standard's table whose cells the `cell` column names; null: none
    const char* help;                                      // the columns, for --help
    std::vector<std::vector<std::string>> requiredColumns; // each entry: one of these
    std::vector<std::string> optionalColumns;              // read where the file has them
    std::vector<CheckInput> inputs;                        // every column above, with its term
    std::vector<Derivation> derivations;                   // in the order they are tried
    std::vector<ResultColumn> resultColumns;               // the computed values
    const char* valueHeading;                              // the checked value in a report
    const char* limitHeading;                              // and its limit
    // A row's outcome, into `outcome`; a judged row's calculation written out to `detail` into
    // `calculation`, which the caller keeps from row to row so that its room is reused.
    void (*evaluate)(Row& row, Detail detail, Calculation& calculation, Outcome& outcome);
    const char* standard = kStandard2005; // whose clause and limits these are
};

// The four checks in one order under either standard (a check's place is the same in both).
std::span<const Check> Checks(Standard standard = Standard::Gb2005);
const Check* FindCheck(std::string_view keyword, Standard standard = Standard::Gb2005);
// "GB 50189-2015"; and what --standard takes: "2005", "2015".
const char* StandardName(Standard standard);
// Whether the check is one of the program's dialogs (those of GB 50189-2005).
bool HasDialog(const Check& check);
std::optional<Standard> ReadStandard(std::string_view text);

// The term of one of the check's columns; null for a key the check does not read.
const struct Term* TermOf(const Check& check, std::string_view key);

// Why a value given for every unit (--set) can give no verdict, read as the check reads the
// column's cells ("必须大于0", "表中没有这个单元格：…"); nothing where it can.
std::optional<std::string> GivenValueProblem(const Check& check, const Given& given);
// Why values given together cannot stand: both a limit and a cell, a key twice.
std::optional<std::string> GivenValuesProblem(const Check& check, const std::vector<Given>& given);

// After the result columns of every check; and their headings in a workbook.
inline constexpr const char* kOutcomeColumns[] = {"verdict", "source", "reason", "column"};
inline constexpr const char* kOutcomeHeadings[] = {"结论", "依据", "原因", "所在列"};

inline constexpr char kInvalidVerdict[] = "输入无效";
// The source of a limit the schedule gives as a number of its own.
inline constexpr char kGivenSource[] = "设备表给定";

} // namespace batch
