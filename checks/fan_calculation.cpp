/*
 * Writes out the fan check: the picked limit is raised by the ticked allowances, Ws is computed
 * and the two are compared. The outcome and the source text are set at both detail levels; the
 * title, inputs and formulas follow for Full alone. One table of allowances feeds both the source
 * and the limit's working, so they name the same additions.
 */
#include "checks/fan_calculation.h"

#include "checks/fan_rule.h"
#include "frame/number.h"
#include "res/dialogs.h"

namespace fan {

Calculation Calculate(const Inputs& in, Detail detail, std::span<const std::string> written) {
    Calculation calculation;
    Calculate(in, detail, written, calculation);
    return calculation;
}

void Calculate(const Inputs& in, Detail detail, std::span<const std::string> written, Calculation& calculation) {
    const double limit = EffectiveLimit(in.pickedLimit, in.preheatCoil, in.preheatAllowance,
                                        in.wetFilm, in.wetFilmAllowance);
    const double unitPower = UnitPower(in.pressure, in.efficiency);
    const bool complies = Complies(unitPower, limit);

    // Outcome keeps the record and its allocated room; Full clears it so that nothing from an
    // earlier calculation stays.
    if (detail == Detail::Full) calculation = Calculation{};
    SetOutcome(calculation, unitPower, limit, limit - unitPower, complies,
               complies ? std::string_view(kCompliantText) : std::string_view(kNonCompliantText));

    // The allowances of the ticked boxes raise the picked value, each named by its box.
    calculation.source = in.limitSource;
    // Listed in the order EffectiveLimit adds them, so the written sum follows the computed one.
    const struct {
        bool ticked;
        double allowance;
        int fieldId;
    } allowances[] = {{in.preheatCoil, in.preheatAllowance, IDC_PCL_PREHEAT_ALLOWANCE},
                      {in.wetFilm, in.wetFilmAllowance, IDC_PCL_WET_FILM_ALLOWANCE}};
    bool raised = false;
    // Appends to the source, which was assigned afresh above; without that, a reused record would
    // gather allowances from call to call. It runs before the Outcome return, so short results
    // name their allowances too.
    for (const auto& allowance : allowances) {
        if (!allowance.ticked) continue;
        raised = true;
        calculation.source += std::string("；") + CaptionOf(kPclDialog, allowance.fieldId) + " " +
                              InputText(allowance.allowance);
    }
    if (detail == Detail::Outcome) return;
    std::string sum = InputText(in.pickedLimit);
    for (const auto& allowance : allowances) {
        if (allowance.ticked) sum += " + " + InputText(allowance.allowance);
    }
    calculation.title = kPclDialog.title;

    calculation.inputs = {
        InputLine(CaptionOf(kPclDialog, IDC_PCL_PRESSURE), "P", WrittenInput(written, 0, in.pressure)),
        InputLine(CaptionOf(kPclDialog, IDC_PCL_EFFICIENCY), "ηt", WrittenInput(written, 1, in.efficiency)),
        kLimitPrefix + InputText(in.pickedLimit), // as the label shows the picked value
    };
    calculation.formulas = {"Ws = P / (3600·ηt) = " + InputText(in.pressure) + " / (3600 × " +
                            FractionText(in.efficiency) + ") = " + FormatFixed6(unitPower)};
    // With both boxes ticked, a picked 0.42 is written as the sum 0.42 + 0.035 + 0.053 and its
    // result, 0.508. With none ticked, the limit stands alone.
    calculation.limitWorking = raised ? sum + " = " + calculation.limit : calculation.limit;
    calculation.marginWorking = "限值 - Ws";
}

} // namespace fan
