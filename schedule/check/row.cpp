/*
 * Reads one record's cells as the numbers, texts and flags a check asks for, the numbers in
 * standard units. Positive, NotNegative and Percentage go through Read, which parses and converts
 * a cell, or has Derived compute the value from other columns by these same methods. A Row
 * remembers the first problem met and the values read, the latter under the `shown` index of their
 * place. Shown and Written give back those stored values, so they have something to tell once the
 * column has been read.
 */
#include "schedule/check/row.h"

#include <cmath>
#include <limits>

#include "frame/calculation.h"
#include "frame/number.h"
#include "frame/tolerance.h"
#include "schedule/check/checks.h"
#include "schedule/check/columns.h"

namespace batch {

namespace {

// How a yes/no column may be filled in.
constexpr std::string_view kYes[] = {"1", "是", "有", "y", "Y", "yes", "Yes", "YES", "√", "✓", "✔"};
// A dash or a slash says no, as an empty cell does in Flag. Words match whole and in the case
// listed: "yES" is in neither list.
constexpr std::string_view kNo[] = {"0", "否", "无", "n", "N", "no", "No", "NO", "×", "-", "—", "/"};

// N is deduced from the array, so the two lists may differ in length.
template <std::size_t N>
bool OneOf(std::string_view text, const std::string_view (&words)[N]) {
    for (const std::string_view word : words) {
        if (text == word) return true;
    }
    return false;
}

std::string RangeProblem(const Term& term) {
    return "超出合理范围 " + RangeText(term) + "，请检查单位";
}

} // namespace

// Takes off ASCII white space alone; a full-width space stays, unlike in NormalizedHeader. The
// result is a view into `text` and must not outlive it.
std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

Row::Row(const Check& check, const Layout& layout, const table::Record& record)
    : m_check(check), m_layout(layout), m_record(record) {}

bool Row::Has(std::string_view column) const {
    return m_layout.Has(column);
}

// A missing column and a derived one both give empty text, as neither has a cell to show.
std::string_view Row::View(const InputPlace* place) const {
    if (!place || place->from == InputPlace::From::Derived) return {};
    return Trimmed(FieldText(m_layout, m_record, place->field));
}

std::string Row::Text(std::string_view column) const {
    return std::string(View(m_layout.Find(column)));
}

std::optional<double> Row::Number(std::string_view column) {
    return Number(column, m_layout.Find(column));
}

// Tests neither sign nor range, so zero and negative numbers pass; a caller that minds uses
// Positive, NotNegative or Percentage.
std::optional<double> Row::Number(std::string_view column, const InputPlace* place) {
    double value = 0;
    if (!Read(column, place, value)) return std::nullopt;
    return value;
}

// False means that a reason has been recorded: here for a cell, by the sources' own reading for a
// derived value. A column without a place is rejected as an empty cell.
bool Row::Read(std::string_view column, const InputPlace* place, double& value) {
    if (place && place->from == InputPlace::From::Derived) {
        const std::optional<double> derived = Derived(*place);
        value = derived.value_or(0);
        return derived.has_value();
    }
    const std::string_view text = View(place);
    if (text.empty()) {
        Reject(kEmptyCell, column);
        return false;
    }
    if (!ReadWholeNumber(text, value)) {
        Reject(kNotANumber, column);
        return false;
    }
    if (place) {
        // Converted before it is stored, so Shown and the range tests work in the standard unit.
        if (!place->unit.IsStandard()) value = place->unit.ToStandard(value);
        if (place->shown < kMaxShown) m_shown[place->shown] = value;
    }
    return true;
}

std::optional<double> Row::Derived(const InputPlace& place) {
    const Derivation& derivation = *place.derivation;
    // Room for six sources, which `needs` and `optional` together must not exceed. Their order
    // here is the order in which compute gets them.
    std::array<double, 6> values{};
    std::size_t count = 0;
    bool read = true;
    const auto readSource = [&](const char* key, bool optional) {
        const Term* term = TermOf(m_check, key);
        if (optional && (!Has(key) || View(m_layout.Find(key)).empty())) {
            // NaN holds the place of an optional source that is not given, so those after it keep
            // their index; compute has to allow for it. One that is filled in but cannot be read
            // fails the whole value.
            values[count++] = std::numeric_limits<double>::quiet_NaN();
            return;
        }
        std::optional<double> value;
        if (term && term->quantity == Quantity::Percent) {
            const std::string message = std::string("非法输入，请检查") + term->name + "值(0~100)";
            // The message lives until the end of this block, which is enough because Reject copies
            // the reason.
            value = Percentage(key, message.c_str());
        } else {
            value = Positive(key, kNotPositive);
        }
        // A failed source does not stop the loop: the others are still read, so their values are
        // stored and a watched column among them gets its own problem.
        read = read && value.has_value();
        values[count++] = value.value_or(0);
    };
    for (const char* key : derivation.needs)
        readSource(key, false);
    for (const char* key : derivation.optional)
        readSource(key, true);
    if (!read) return std::nullopt;
    const double value = derivation.compute(std::span<const double>(values.data(), count));
    if (place.shown < kMaxShown) m_shown[place.shown] = value;
    return value;
}

void Row::CheckRange(std::string_view column, const InputPlace* place, double value) {
    // The place's own term goes before the check's. The bounds themselves are accepted.
    const Term* term = place && place->term ? place->term : TermOf(m_check, column);
    // Infinite values are out of every range.
    if (term && term->HasRange() && (!std::isfinite(value) || value < term->low || value > term->high))
        Reject(RangeProblem(*term), column);
}

// A value that is rejected is still returned; an empty result means it could not be read. Callers
// must therefore look at the row's problem as well. Derived computes even with a source of 0, but
// the source's rejection came first and stays the row's problem.
std::optional<double> Row::Positive(std::string_view column, const char* reason) {
    const InputPlace* place = m_layout.Find(column);
    double value = 0;
    if (!Read(column, place, value)) return std::nullopt;
    // Written as a negation so that NaN is rejected too.
    if (!(value > 0))
        Reject(reason, column);
    else
        CheckRange(column, place, value);
    return value;
}

std::optional<double> Row::NotNegative(std::string_view column) {
    const InputPlace* place = m_layout.Find(column);
    double value = 0;
    if (!Read(column, place, value)) return std::nullopt;
    if (value < 0)
        Reject(kNegative, column);
    else
        CheckRange(column, place, value);
    return value;
}

std::optional<double> Row::Percentage(std::string_view column, const char* message) {
    const InputPlace* place = m_layout.Find(column);
    double value = 0;
    if (!Read(column, place, value)) return std::nullopt;
    if (!EfficiencyAccepted(value)) Reject(message, column);
    // The dialogs take a little below 0 as 0; a negative efficiency would give a negative
    // ratio, and a verdict of 符合.
    else if (value < 0)
        Reject(kNegative, column);
    else
        CheckRange(column, place, value);
    return value;
}

// An empty cell or a missing column is a no and not a problem, unlike for numbers; other text
// outside both lists is rejected.
std::optional<bool> Row::Flag(std::string_view column) {
    const std::string_view text = View(m_layout.Find(column));
    if (text.empty() || OneOf(text, kNo)) return false;
    if (OneOf(text, kYes)) return true;
    Reject(kNotAFlag, column);
    return std::nullopt;
}

// The first reason stays, and later ones do not replace it. The watched column keeps its first
// reason apart: if head fails and then a watched delta_t, m_problem names head and
// m_watchedProblem delta_t.
void Row::Reject(std::string_view reason, std::string_view column) {
    if (!m_problem) m_problem = Problem{std::string(reason), std::string(column)};
    if (!m_watchedProblem && !m_watched.empty() && column == m_watched)
        m_watchedProblem = Problem{std::string(reason), std::string(column)};
}

std::optional<double> Row::Shown(std::size_t index) const {
    return index < kMaxShown ? m_shown[index] : std::nullopt;
}

// Empty unless the column was read and its value stored. A column gives its cell's text and unit,
// then the standard value; a derived one its formula, the formula with numbers, then the value.
// "%" follows its number without a space.
std::string Row::Written(std::string_view column) const {
    const InputPlace* place = m_layout.Find(column);
    if (!place || place->shown >= kMaxShown || !m_shown[place->shown]) return {};
    const double value = *m_shown[place->shown];
    const Term* term = TermOf(m_check, column);
    const std::string unit = term ? StandardUnitName(term->quantity) : "";
    const std::string after = unit.empty() || unit == "%" ? unit : " " + unit;
    if (place->from == InputPlace::From::Column)
        return std::string(View(place)) + " " + place->unit.name + " = " + InputText(value) + after;
    // The sources as read, each in its standard unit.
    const Derivation& derivation = *place->derivation;
    std::array<double, 6> values{};
    std::size_t count = 0;
    // Reads the sources again from their cells, without rejecting: one that is missing or no
    // number becomes NaN. The order must be that of Derived, needs before optional, as expression
    // takes them by position.
    const auto add = [&](const char* key) {
        const InputPlace* source = m_layout.Find(key);
        std::optional<double> number = source ? ReadWholeNumber(View(source)) : std::nullopt;
        if (number && !source->unit.IsStandard()) number = source->unit.ToStandard(*number);
        values[count++] = number.value_or(std::numeric_limits<double>::quiet_NaN());
    };
    for (const char* key : derivation.needs)
        add(key);
    for (const char* key : derivation.optional)
        add(key);
    return std::string(derivation.formula) + " = " +
           derivation.expression(std::span<const double>(values.data(), count)) + " = " + InputText(value) + after;
}

} // namespace batch
