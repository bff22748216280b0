/*
 * Holds the units of one checked sheet and puts them in order for a list. Header must come first,
 * as it finds the outcome fields and lays out the columns; Add then appends each unit, and Finish
 * sets the column widths from what was added. All cells lie end to end in one string with their
 * end offsets beside it, and Field cuts them out again for Text, Number and Input. UnitOrder keeps
 * row numbers alone and reads the table for its filter and sort keys.
 */
#include "schedule_window/unit_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frame/check_dialog.h"
#include "frame/number.h"
#include "schedule/check/columns.h"
#include "schedule/check/vocabulary.h"
#include "schedule/text/escape.h"
#include "schedule/write/html_report.h"
#include "schedule/write/outcome_style.h"

namespace {

using batch::Outcome;

// The check's inputs in the order the dialog has them, and its allowances: what its fields
// show. The columns an input is made from stay in the schedule.
std::vector<std::string> InputKeys(const batch::Check& check) {
    // Every alternative of a required column is listed, whether or not the sheet has it; Header
    // drops those it finds no field for. Of the optional columns, just the flags are taken.
    std::vector<std::string> keys;
    for (const auto& alternatives : check.requiredColumns)
        keys.insert(keys.end(), alternatives.begin(), alternatives.end());
    for (const std::string& key : check.optionalColumns) {
        const batch::Term* term = batch::TermOf(check, key);
        if (term && term->quantity == batch::Quantity::Flag) keys.push_back(key);
    }
    return keys;
}

// Columns are as wide as the texts of this many units need at most: a list's first screens.
constexpr std::size_t kUnitsMeasured = 500;
constexpr int kWidestColumn = 48;

int WidthOf(std::string_view text) {
    // Two to spare and never under 6: a text 3 wide gives 6, one 10 wide gives 12.
    return std::max(6, static_cast<int>(batch::DisplayWidth(text)) + 2);
}

} // namespace

std::string InvalidText(std::string_view reason, std::string_view column) {
    // The reason and the column at fault, as the table has them.
    std::string text = std::string(batch::StyleOf(Outcome::Status::Invalid).word) + "：" + std::string(reason);
    if (!column.empty()) text += "（" + batch::OneLine(column) + "）";
    return text;
}

COLORREF InvalidColour() {
    return ColourOf(batch::StyleOf(batch::Outcome::Status::Invalid).font);
}

// Orders names as people number them: "AHU-2" comes before "AHU-10", because the runs 2 and 10 are
// compared as numbers and not digit by digit.
bool NaturalLess(std::string_view a, std::string_view b) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            // A run of digits against a run of digits: by their numbers, leading zeros aside.
            std::size_t endA = i, endB = j;
            while (endA < a.size() && digit(a[endA])) ++endA;
            while (endB < b.size() && digit(b[endB])) ++endB;
            // Leading zeros go but the last digit stays, so "007" becomes "7" and "000" becomes
            // "0".
            std::string_view x = a.substr(i, endA - i), y = b.substr(j, endB - j);
            while (x.size() > 1 && x.front() == '0') x.remove_prefix(1);
            while (y.size() > 1 && y.front() == '0') y.remove_prefix(1);
            // With the zeros gone, the longer run is the larger number, and runs of equal length
            // compare as text. Nothing is converted, so a run of any length cannot overflow.
            if (x.size() != y.size()) return x.size() < y.size();
            if (x != y) return x < y;
            i = endA, j = endB;
            continue;
        }
        // Compared as unsigned, so that bytes of 0x80 and up, as in UTF-8 Chinese text, sort after
        // ASCII even where char is signed.
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i, ++j;
    }
    // One name has run out: the one with less left goes first, "AHU" before "AHU-1". "01" and "1"
    // both end here with nothing left, so neither is less and they count as equal.
    return a.size() - i < b.size() - j;
}

UnitTable::UnitTable(const batch::Check& check) : m_check(check), m_keepsCalculations(!batch::HasDialog(check)) {}

bool UnitTable::Header(const batch::TableHeader& header) {
    m_header = header;
    // The verdict, its source, the reason and the column at fault, found by their keys.
    for (std::size_t role = 0; role < std::size(batch::kOutcomeColumns); ++role) {
        // The search starts at the results, so an input column with the same key cannot be taken
        // for an outcome. If one is missing, Header fails before any column is added.
        const auto at = std::find(header.keys.begin() + static_cast<std::ptrdiff_t>(header.resultsFrom), header.keys.end(),
                                  batch::kOutcomeColumns[role]);
        if (at == header.keys.end()) return false;
        m_outcomeFields[role] = static_cast<std::size_t>(at - header.keys.begin());
    }
    // With 9 names m_width is 10: fields 0 to 8 are the row's and field 9 is the name.
    m_width = header.names.size() + 1; // and the unit's name, as the 计算书 names it
    m_columns.push_back({"设备", 12, false, kName});
    for (const std::string& key : InputKeys(m_check)) {
        // Only the first input field with the key gets a column, and a key without a field gets
        // none.
        for (std::size_t field = 0; field < header.resultsFrom; ++field) {
            if (header.checkKeys[field] != key) continue;
            // An input converted to the standard's unit, or made from others, under the caption
            // the results give its column ("轴功率(kW)（计算）"); one read as it stands, the dialog's.
            std::string caption = batch::GivenCaption(m_check, key);
            bool computed = false;
            for (const std::string_view mark : {batch::kConvertedMark, batch::kDerivedMark}) {
                if (!std::string_view(header.names[field]).ends_with(mark)) continue;
                caption = header.names[field];
                computed = true;
            }
            m_columns.push_back({caption, WidthOf(caption), batch::IsNumberColumn(m_check, key), field, computed});
            break;
        }
    }
    // Relies on the results standing in the check's own order from resultsFrom on.
    for (std::size_t i = 0; i < m_check.resultColumns.size(); ++i) {
        const batch::ResultColumn& result = m_check.resultColumns[i];
        m_columns.push_back({result.heading, 10, true, header.resultsFrom + i});
    }
    m_columns.push_back({"结论", 40, false, kVerdict});
    return true;
}

bool UnitTable::Add(const batch::Unit& unit) {
    const table::Record& row = unit.row;
    // Stops one short of m_width, as the name pushed below is the last field. Each unit must add
    // exactly m_width ends, or Field would be out of step for all the units after it.
    for (std::size_t field = 0; field + 1 < m_width; ++field) {
        m_text += row.Field(field);
        m_ends.push_back(static_cast<std::uint32_t>(m_text.size()));
    }
    m_text += unit.name;
    m_ends.push_back(static_cast<std::uint32_t>(m_text.size()));
    m_statuses.push_back(unit.outcome.status);
    m_choices.push_back(unit.outcome.choices);
    // Taken before the push, so an invalid unit points at its own key. For valid, invalid, valid,
    // invalid the indexes are 0, 0, 1, 1 with two keys stored; a valid unit's index means nothing,
    // which is why ProblemKey tests the status first.
    m_problemIndex.push_back(static_cast<std::uint32_t>(m_problemKeys.size()));
    if (unit.outcome.status == Outcome::Status::Invalid) m_problemKeys.emplace_back(unit.problemKey);
    ++counts[static_cast<std::size_t>(unit.outcome.status)];
    if (m_keepsCalculations) {
        // Null where there is no calculation to show; the unit's invalid lines and block are
        // stored instead, so every unit still adds its two ends. The leading :: reaches the free
        // functions, which the members of the same name hide.
        const Calculation* calculation = unit.outcome.calculation;
        if (calculation) {
            m_calculations += ::CalculationText(*calculation, unit.name);
        } else {
            m_calculations += unit.name;
            for (const std::string& line : batch::InvalidLines(unit)) m_calculations += "\n" + line;
            m_calculations += std::string("\n结论：") + batch::StyleOf(Outcome::Status::Invalid).word;
        }
        m_calculationEnds.push_back(m_calculations.size());
        m_calculations += calculation ? ::CalculationHtml(*calculation, unit.name) : batch::InvalidBlock(unit);
        m_calculationEnds.push_back(m_calculations.size());
    }
    return true;
}

std::string_view UnitTable::CalculationText(std::size_t unit) const {
    // Unit u's text ends at entry 2u and its HTML at 2u + 1. For unit 3 the text runs from end 5
    // to end 6 and the HTML from 6 to 7. Where no calculations are kept the list is empty, and so
    // is the answer.
    if (2 * unit + 1 >= m_calculationEnds.size()) return {};
    const std::size_t start = unit == 0 ? 0 : m_calculationEnds[2 * unit - 1];
    return std::string_view(m_calculations).substr(start, m_calculationEnds[2 * unit] - start);
}

std::string_view UnitTable::CalculationHtml(std::size_t unit) const {
    if (2 * unit + 1 >= m_calculationEnds.size()) return {};
    const std::size_t start = m_calculationEnds[2 * unit];
    return std::string_view(m_calculations).substr(start, m_calculationEnds[2 * unit + 1] - start);
}

bool UnitTable::Finish() {
    for (std::size_t column = 0; column < m_columns.size(); ++column) {
        int width = WidthOf(m_columns[column].title);
        // Replaces the widths Header set. Only the first 500 units are measured, so a longer text
        // further down may be cut off, and no column goes beyond 48.
        for (std::size_t unit = 0; unit < std::min(Count(), kUnitsMeasured); ++unit)
            width = std::max(width, WidthOf(Text(unit, column)));
        m_columns[column].width = std::min(width, kWidestColumn);
    }
    return true;
}

std::string_view UnitTable::Field(std::size_t unit, std::size_t field) const {
    // With m_width 10, field 3 of unit 2 is entry 23 and runs from end 22 to end 23. Both indexes
    // must be in range. The view points into m_text, so a later Add can leave it dangling.
    const std::size_t at = unit * m_width + field;
    const std::uint32_t start = at == 0 ? 0 : m_ends[at - 1];
    return std::string_view(m_text).substr(start, m_ends[at] - start);
}

std::string UnitTable::Text(std::size_t unit, std::size_t column) const {
    const Column& shown = m_columns[column];
    // kName and kVerdict are markers and not field numbers, so both are dealt with before
    // shown.field is passed to Field.
    if (shown.field == kName) return std::string(Field(unit, m_width - 1));
    if (shown.field == kVerdict) {
        if (m_statuses[unit] != Outcome::Status::Invalid) return std::string(Field(unit, m_outcomeFields[0]));
        return InvalidText(Reason(unit), ProblemColumn(unit));
    }
    // A value the program worked out is shown as its results are; the dialog and the sort take
    // it whole.
    if (shown.computed) {
        if (const std::optional<double> value = ReadWholeNumber(Field(unit, shown.field))) return FormatFixed6(*value);
    }
    return batch::OneLine(Field(unit, shown.field));
}

std::optional<COLORREF> UnitTable::Colour(std::size_t unit, std::size_t column) const {
    if (m_columns[column].field != kVerdict) return std::nullopt;
    switch (m_statuses[unit]) {
    case Outcome::Status::Complies:
        return kColourCompliant;
    case Outcome::Status::NonCompliant:
        return kColourNonCompliant;
    case Outcome::Status::Invalid:
        break;
    }
    return InvalidColour();
}

std::optional<double> UnitTable::Number(std::size_t unit, std::size_t column) const {
    const Column& shown = m_columns[column];
    // The name and verdict columns are not numeric, so their markers stop here and never reach
    // Field.
    if (!shown.number) return std::nullopt;
    return ReadWholeNumber(Field(unit, shown.field));
}

// An absent column and an empty cell both give an empty view.
std::string_view UnitTable::Input(std::size_t unit, std::string_view key) const {
    for (std::size_t field = 0; field < m_header.resultsFrom; ++field) {
        if (m_header.checkKeys[field] == key) return batch::Trimmed(Field(unit, field));
    }
    return {};
}

std::string_view UnitTable::LimitSource(std::size_t unit) const {
    // The index is a place in batch::kOutcomeColumns, as Header filled it: 0 the verdict, 1 its
    // source, 2 the reason, 3 the column at fault.
    return Field(unit, m_outcomeFields[1]);
}

std::string_view UnitTable::Reason(std::size_t unit) const {
    return Field(unit, m_outcomeFields[2]);
}

std::string_view UnitTable::ProblemColumn(std::size_t unit) const {
    return Field(unit, m_outcomeFields[3]);
}

std::string_view UnitTable::ProblemKey(std::size_t unit) const {
    if (m_statuses[unit] != Outcome::Status::Invalid) return {};
    return m_problemKeys[m_problemIndex[unit]];
}

void UnitOrder::Build(const UnitTable& table, bool failingOnly, std::optional<std::size_t> column,
                      bool ascending) {
    m_rows.clear();
    for (std::size_t unit = 0; unit < table.Count(); ++unit) {
        // failingOnly drops just the units that comply, so invalid ones stay in the list.
        if (!failingOnly || table.Status(unit) != Outcome::Status::Complies)
            m_rows.push_back(static_cast<std::uint32_t>(unit));
    }
    // Without a column the rows keep the order in which they were added.
    if (!column) return;
    const std::size_t by = *column;
    if (table.Columns()[by].number) {
        // A unit without a number there (an invalid one) counts as the lowest: 余量 ascending
        // puts the worst first.
        std::vector<double> keys(table.Count());
        // Indexed by unit and not by place in m_rows, so the keys stay right while the rows move;
        // each is read once, not at every comparison.
        for (const std::uint32_t unit : m_rows)
            keys[unit] = table.Number(unit, by).value_or(-std::numeric_limits<double>::infinity());
        // Stable, so units with equal keys keep the table's order, descending too.
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](std::uint32_t a, std::uint32_t b) {
            return ascending ? keys[a] < keys[b] : keys[a] > keys[b];
        });
        return;
    }
    std::vector<std::string> texts(table.Count());
    for (const std::uint32_t unit : m_rows)
        texts[unit] = table.Text(unit, by);
    // Descending swaps the arguments and does not negate the result: a negated test would call
    // equal texts less than each other, which std::stable_sort does not allow.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](std::uint32_t a, std::uint32_t b) {
        return ascending ? NaturalLess(texts[a], texts[b]) : NaturalLess(texts[b], texts[a]);
    });
}
