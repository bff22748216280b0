/*
 * Writes out the 2005 COP check. The overload returning an optional builds a new Calculation and
 * passes it to the other, which fills one supplied by the caller and can so be used for many units
 * in turn. When the table has no limit, that one returns false before touching the caller's
 * object.
 */
#include "checks/cop_calculation.h"

#include "checks/cop_rule.h"
#include "res/dialogs.h"

namespace cop {

std::optional<Calculation> Calculate(int typeIndex, double capacity, double cop, Detail detail,
                                     std::span<const std::string> written) {
    Calculation calculation;
    if (!Calculate(typeIndex, capacity, cop, detail, written, calculation)) return std::nullopt;
    return calculation;
}

bool Calculate(int typeIndex, double capacity, double cop, Detail detail, std::span<const std::string> written,
               Calculation& calculation) {
    const std::optional<double> minimum = MinimumCop(typeIndex, capacity);
    if (!minimum) return false;
    const bool complies = Complies(cop, *minimum);

    if (detail == Detail::Full) calculation = Calculation{};
    SetOutcome(calculation, cop, *minimum, cop - *minimum, complies,
               VerdictText(complies, *minimum));
    // TableCell is dereferenced without a test, so it must yield a cell wherever MinimumCop yields
    // a limit.
    calculation.source = TableSource(kTableTitle, {*TableCell(typeIndex, capacity)});
    if (detail == Detail::Outcome) return true;
    calculation.title = kCopDialog.title;

    calculation.inputs = {
        InputLine(CaptionOf(kCopDialog, IDC_COP_TYPE),
                  TypeTexts()[static_cast<std::size_t>(typeIndex)]),
        InputLine(CaptionOf(kCopDialog, IDC_COP_CAPACITY), WrittenInput(written, 1, capacity)),
        InputLine(CaptionOf(kCopDialog, IDC_COP_VALUE), WrittenInput(written, 2, cop)),
    };
    // Copied from the text already in the calculation, so this has to come after SetOutcome.
    calculation.limitWorking = calculation.limit;
    calculation.marginWorking = "COP - 限值";
    return true;
}

} // namespace cop
