/*
 * Judges a value against a minimum within a tolerance and words the verdict, a single figure going
 * through the same joining code as several.
 */
#include "checks/minimum_verdict.h"

#include "frame/number.h"
#include "frame/tolerance.h"

bool MeetsMinimum(double value, double minimum) {
    // A shortfall smaller than kEpsilon still passes.
    return !(value - minimum <= -kEpsilon);
}

std::string MinimumClause(std::string_view figure, double minimum, bool meets) {
    std::string clause(figure);
    clause += "限值为" + FormatFixed6(minimum) + "，实际";
    clause += figure;
    clause += meets ? "大于或等于限值" : "小于限值";
    return clause;
}

std::string MinimumVerdict(std::span<const std::string> clauses, bool complies) {
    std::string verdict;
    for (const std::string& clause : clauses)
        verdict += (verdict.empty() ? "" : "；") + clause;
    return verdict + (complies ? "，符合！" : "，不符合！");
}

std::string MinimumVerdict(std::string_view figure, double minimum, bool complies) {
    const std::string clause = MinimumClause(figure, minimum, complies);
    // The span views the local clause, which lives until the joined string has been built.
    return MinimumVerdict(std::span(&clause, 1), complies);
}
