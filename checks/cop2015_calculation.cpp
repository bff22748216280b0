/*
 * Writes out the 2015 COP check for one unit. MinimumCop finds the limit and its speed factor,
 * SetOutcome records the judgement, and the source line then names the table cell and how the
 * speed was treated. Detail::Outcome ends at that point; otherwise the inputs and the working
 * follow.
 */
#include "checks/cop2015_calculation.h"

#include "checks/cop_rule.h"
#include "frame/number.h"
#include "hesklor/tables/gb50189_2015_tables.h"
#include "res/dialogs.h"

namespace cop2015 {

const char* SpeedText(Speed speed) {
    switch (speed) {
    case Speed::Variable:
        return "变频";
    case Speed::Fixed:
        return "定频";
    // Unstated leaves the switch for the text below, which says that the unit is treated as fixed
    // speed; MinimumCop likewise applies the factor to Variable only.
    case Speed::Unstated:
        break;
    }
    return "未注明变频，按定频";
}

bool Calculate(int typeIndex, double capacity, double cop, Zone zone, Speed speed, Detail detail,
               std::span<const std::string> written, Calculation& calculation) {
    const std::optional<Limit> limit = MinimumCop(typeIndex, capacity, zone, speed);
    if (!limit) return false;
    const bool complies = cop::Complies(cop, limit->minimum);

    // Full detail starts from an empty calculation so that nothing of an earlier unit remains; an
    // outcome alone skips this and leaves the title and inputs as they were.
    if (detail == Detail::Full) calculation = Calculation{};
    SetOutcome(calculation, cop, limit->minimum, cop - limit->minimum, complies,
               cop::VerdictText(complies, limit->minimum));
    // The standard, the table's row and zone, and what the speed did to it.
    calculation.source = std::string(hesklor::kStandard2015) + " 表4.2.10 " + limit->cell;
    // A variable-speed screw machine gets its factor of 0.95 here, a fixed or unstated one gets
    // the speed in brackets, and a type whose limit ignores speed gets neither.
    if (limit->factor != 1) calculation.source += " ×" + InputText(limit->factor);
    else if (SpeedMatters(typeIndex)) calculation.source += std::string("（") + SpeedText(speed) + "）";
    if (detail == Detail::Outcome) return true;
    calculation.title = kCopDialog.title;

    calculation.inputs = {
        InputLine(CaptionOf(kCopDialog, IDC_COP_TYPE), cop::TypeTexts()[static_cast<std::size_t>(typeIndex)]),
        InputLine(CaptionOf(kCopDialog, IDC_COP_CAPACITY), WrittenInput(written, 1, capacity)),
        InputLine(CaptionOf(kCopDialog, IDC_COP_VALUE), WrittenInput(written, 2, cop)),
        InputLine(climate::kZoneCaption, ZoneName(zone)),
    };
    if (SpeedMatters(typeIndex)) calculation.inputs.push_back(InputLine("变频：", SpeedText(speed)));
    calculation.limitWorking = limit->factor != 1 ? InputText(limit->table) + " × " + InputText(limit->factor) +
                                                        " = " + calculation.limit
                                                  : calculation.limit;
    calculation.marginWorking = "COP - 限值";
    return true;
}

} // namespace cop2015
