/*
 * Judges a unit on whichever of its two figures are given. Names, minimums and rating conditions
 * all come from the clause table through ClauseOf, so the limit checked and the limit printed are
 * the same entry. Judge collects one Judgement per figure and picks the deciding one, and
 * VerdictText turns that outcome into a sentence.
 */
#include "checks/absorption_rule.h"

#include "checks/minimum_verdict.h"
#include "hesklor/tables/gb50189_2015_tables.h"

namespace absorption {

namespace {

const hesklor::ClauseMinimum& ClauseOf(Figure figure) {
    // Relies on the table holding cooling at index 0 and heating at index 1.
    return hesklor::kClause4219[figure == Figure::Heating ? 1 : 0];
}

Judgement Judged(Figure figure, double value) {
    const double minimum = Minimum(figure);
    return {figure, value, minimum, value - minimum, MeetsMinimum(value, minimum)};
}

} // namespace

const char* FigureName(Figure figure) {
    return ClauseOf(figure).figure;
}

double Minimum(Figure figure) {
    return ClauseOf(figure).minimum;
}

const char* Conditions(Figure figure) {
    return ClauseOf(figure).conditions;
}

std::optional<Outcome> Judge(std::optional<double> cooling, std::optional<double> heating) {
    Outcome outcome{{}, 0, true, 0};
    if (cooling) outcome.figures.push_back(Judged(Figure::Cooling, *cooling));
    if (heating) outcome.figures.push_back(Judged(Figure::Heating, *heating));
    if (outcome.figures.empty()) return std::nullopt;
    for (std::size_t i = 0; i < outcome.figures.size(); ++i) {
        // Strictly less, so equal margins keep the earlier figure. With minimums of 1.20 and 0.90,
        // cooling 1.25 leaves 0.05 and heating 0.92 leaves 0.02, so heating decides.
        if (outcome.figures[i].margin < outcome.figures[outcome.deciding].margin)
            outcome.deciding = i;
        outcome.complies = outcome.complies && outcome.figures[i].complies;
    }
    outcome.margin = outcome.figures[outcome.deciding].margin;
    return outcome;
}

std::string VerdictText(const Outcome& outcome) {
    std::vector<std::string> clauses;
    for (const Judgement& each : outcome.figures)
        clauses.push_back(MinimumClause(FigureName(each.figure), each.minimum, each.complies));
    return MinimumVerdict(clauses, outcome.complies);
}

} // namespace absorption
