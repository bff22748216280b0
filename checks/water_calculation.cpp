/*
 * Turns the water-system inputs into a calculation: ratio and verdict first, then, beyond
 * Detail::Outcome, the title, input lines, formula and working texts. The ratio and its judgement
 * come from the functions in water_rule, so the written formula ends in the same number that was
 * judged.
 */
#include "checks/water_calculation.h"

#include "checks/water_rule.h"
#include "frame/number.h"
#include "res/dialogs.h"

namespace water {

Calculation Calculate(const Inputs& in, Detail detail, std::span<const std::string> written) {
    Calculation calculation;
    Calculate(in, detail, written, calculation);
    return calculation;
}

void Calculate(const Inputs& in, Detail detail, std::span<const std::string> written, Calculation& calculation) {
    const double ratio = TransportRatio(in.head, in.deltaT, in.efficiency);
    const bool complies = Complies(ratio, in.maximum);

    // Only Detail::Full starts from an empty calculation; otherwise what this function does not
    // write is left to the caller's object.
    if (detail == Detail::Full) calculation = Calculation{};
    // The margin is maximum minus ratio, positive when there is room: H 30, Δt 5 and η 70 give
    // about 0.020074, so a maximum of 0.0241 leaves about 0.004026.
    SetOutcome(calculation, ratio, in.maximum, in.maximum - ratio, complies,
               complies ? std::string_view(kCompliantText) : std::string_view(kNonCompliantText));
    calculation.source = in.limitSource;
    if (detail == Detail::Outcome) return;
    calculation.title = kWstEERDialog.title;

    // The indexes 0, 1 and 2 fix the order of `written` as H, Δt, η.
    calculation.inputs = {
        InputLine(CaptionOf(kWstEERDialog, IDC_WST_HEAD), "H", WrittenInput(written, 0, in.head)),
        InputLine(CaptionOf(kWstEERDialog, IDC_WST_DELTA_T), "△t", WrittenInput(written, 1, in.deltaT)),
        InputLine(CaptionOf(kWstEERDialog, IDC_WST_EFFICIENCY), "η", WrittenInput(written, 2, in.efficiency)),
        kLimitPrefix + InputText(in.maximum), // as the label shows the picked value
    };
    calculation.formulas = {"ER = 0.002342·H / (△t·η) = 0.002342 × " + InputText(in.head) + " / (" +
                            InputText(in.deltaT) + " × " + FractionText(in.efficiency) +
                            ") = " + FormatFixed6(ratio)};
    calculation.limitWorking = calculation.limit;
    calculation.marginWorking = "限值 - ER";
}

} // namespace water
