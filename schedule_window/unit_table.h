// One checked sheet's units as the window lists them: zembrook-check's table for the sheet,
// kept as its texts in one buffer, and the columns the list shows of it: 设备, the check's inputs
// under the dialog's captions, the computed value and its limit, 余量, 结论.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"
#include "schedule/check/checks.h"
#include "schedule/write/sink.h"

class UnitTable : public batch::Sink {
public:
    struct Column {
        std::string title;
        int width;         // average characters
        bool number;       // sorted as numbers, shown right-aligned
        std::size_t field; // its column of the checked table; see kName and kVerdict
        bool computed = false; // converted or made from others: shown as results are, "%f"
    };
    static constexpr std::size_t kName = static_cast<std::size_t>(-1);
    static constexpr std::size_t kVerdict = static_cast<std::size_t>(-2);

    explicit UnitTable(const batch::Check& check);

    // The checked table, as the checker writes it.
    bool Title(const table::Record&) override { return true; }
    bool Header(const batch::TableHeader& header) override;
    bool Add(const batch::Unit& unit) override;
    bool NamesUnits() const override { return true; }
    // A check without a dialog of its own keeps each unit's calculation to show instead.
    Detail CalculationDetail() const override { return m_keepsCalculations ? Detail::Full : Detail::Outcome; }
    // Every unit in: each column as wide as its first units' texts need.
    bool Finish() override;

    const batch::Check& Check() const { return m_check; }
    const std::vector<Column>& Columns() const { return m_columns; }
    std::size_t Count() const { return m_statuses.size(); }
    std::string Text(std::size_t unit, std::size_t column) const;
    // The text colour of a cell with one: the verdict's.
    std::optional<COLORREF> Colour(std::size_t unit, std::size_t column) const;
    batch::Outcome::Status Status(std::size_t unit) const { return m_statuses[unit]; }
    // A column's value as a number, for sorting; nothing where it is none.
    std::optional<double> Number(std::size_t unit, std::size_t column) const;
    // The unit's text in the check's column `key` ("" where it has none): its dialog's inputs.
    std::string_view Input(std::size_t unit, std::string_view key) const;
    // Where the unit's limit comes from, as the table writes it.
    std::string_view LimitSource(std::size_t unit) const;
    // What a judged unit's type and allowances were read as.
    const batch::ReadChoices& Choices(std::size_t unit) const { return m_choices[unit]; }
    // An invalid unit's problem: the reason, the column as the schedule names it, and the
    // check's input it lies in ("" where none is).
    std::string_view Reason(std::size_t unit) const;
    std::string_view ProblemColumn(std::size_t unit) const;
    std::string_view ProblemKey(std::size_t unit) const;
    // A unit's calculation as the 计算书 writes it (an invalid one's reason), as text and as
    // HTML; kept only for a check without a dialog: "" otherwise.
    std::string_view CalculationText(std::size_t unit) const;
    std::string_view CalculationHtml(std::size_t unit) const;

    std::size_t counts[3] = {}; // by Outcome::Status

private:
    std::string_view Field(std::size_t unit, std::size_t field) const;

    const batch::Check& m_check;
    batch::TableHeader m_header;
    std::size_t m_outcomeFields[4] = {}; // where kOutcomeColumns stand: verdict, source, reason, column
    std::vector<Column> m_columns;
    std::size_t m_width = 0; // fields a unit has: the table's, then its name
    std::string m_text;      // every unit's fields, end to end
    std::vector<std::uint32_t> m_ends; // where each field ends, m_width a unit
    std::vector<batch::Outcome::Status> m_statuses;
    std::vector<batch::ReadChoices> m_choices;
    std::vector<std::string> m_problemKeys; // of the invalid units, by m_problemIndex
    std::vector<std::uint32_t> m_problemIndex; // a unit's place in m_problemKeys, or none
    bool m_keepsCalculations = false;
    std::string m_calculations; // each unit's text, then its HTML
    std::vector<std::size_t> m_calculationEnds;
};

// The colour an invalid unit's verdict, and a count of such units, is written in: the tables'.
COLORREF InvalidColour();
// An invalid unit's verdict as the list shows it: "输入无效：不是数值（额定制冷量(kW)）".
std::string InvalidText(std::string_view reason, std::string_view column);

// Texts in the order a reader expects: numbers within them by their value ("AHU-2" before
// "AHU-10", "第9行" before "第10行"), the rest by their characters.
bool NaturalLess(std::string_view a, std::string_view b);

// The order a unit list shows a sheet's units in: all of them or only those that fail (不符合
// and 输入无效), by a column, ascending or not; by the schedule's order where no column is chosen.
class UnitOrder {
public:
    void Build(const UnitTable& table, bool failingOnly, std::optional<std::size_t> column,
               bool ascending);
    std::size_t Count() const { return m_rows.size(); }
    std::size_t Unit(std::size_t row) const { return m_rows[row]; }

private:
    std::vector<std::uint32_t> m_rows;
};
