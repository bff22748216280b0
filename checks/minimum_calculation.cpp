/*
 * Fills a calculation for a value with a lower limit: the outcome and source at every detail
 * level, the working texts only beyond Detail::Outcome.
 */
#include "checks/minimum_calculation.h"

#include <utility>

#include "checks/minimum_verdict.h"

void SetMinimumOutcome(Calculation& calculation, Detail detail, std::string_view figure,
                       std::string_view symbol, double value, double minimum, std::string source) {
    const bool complies = MeetsMinimum(value, minimum);
    // Clearing has to come before SetOutcome, which would otherwise be wiped.
    if (detail == Detail::Full) calculation = Calculation{};
    SetOutcome(calculation, value, minimum, value - minimum, complies,
               MinimumVerdict(figure, minimum, complies));
    calculation.source = std::move(source);
    if (detail == Detail::Outcome) return;
    calculation.limitWorking = calculation.limit;
    calculation.marginWorking = std::string(symbol) + " - 限值";
}
