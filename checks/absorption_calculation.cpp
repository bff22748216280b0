/*
 * Writes out the result of absorption::Judge as a Calculation. The deciding figure supplies the
 * value, minimum and source; with two figures the verdict text is then replaced by one that covers
 * both. Detail::Outcome stops there, while fuller detail adds the title, the inputs and the
 * working.
 */
#include "checks/absorption_calculation.h"

#include "checks/minimum_calculation.h"
#include "frame/number.h"
#include "hesklor/tables/gb50189_2015_tables.h"

namespace absorption {

bool Calculate(std::optional<double> cooling, std::optional<double> heating, Detail detail,
               std::span<const std::string> written, Calculation& calculation) {
    const std::optional<Outcome> outcome = Judge(cooling, heating);
    if (!outcome) return false;
    const Judgement& deciding = outcome->figures[outcome->deciding];
    const char* decidingName = FigureName(deciding.figure);
    SetMinimumOutcome(calculation, detail, decidingName, decidingName, deciding.value,
                      deciding.minimum,
                      std::string(hesklor::kStandard2015) + " 第4.2.19条 " + decidingName);
    const bool both = outcome->figures.size() > 1;
    // Must follow SetMinimumOutcome, which is given the deciding figure alone.
    if (both) calculation.verdict = VerdictText(*outcome);
    if (detail == Detail::Outcome) return true;
    calculation.title = kTitle;
    for (const Judgement& each : outcome->figures) {
        const std::string name = FigureName(each.figure);
        // The place in `written` is fixed by the kind of figure, not by its place in the outcome:
        // a unit with only a heating figure has it at figures[0] but still reads written[1].
        const std::size_t index = each.figure == Figure::Cooling ? 0 : 1;
        calculation.inputs.push_back(
            InputLine(name + "(W/W)：", WrittenInput(written, index, each.value)));
        if (both)
            calculation.formulas.push_back(name + "余量 = " + InputText(each.value) + " - " +
                                           InputText(each.minimum) + " = " +
                                           FormatFixed6(each.margin));
    }
    if (both) calculation.marginWorking += "（两者中较小者）";
    return true;
}

} // namespace absorption
