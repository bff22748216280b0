/*
 * Looks up the minimum EER for the unit and zone, sets the outcome against it and, for full
 * detail, adds the title and input lines. The cell that supplied the limit becomes part of the
 * source text.
 */
#include "checks/eer_calculation.h"

#include "checks/minimum_calculation.h"
#include "hesklor/tables/gb50189_2015_tables.h"

namespace eer {

bool Calculate(Cooling cooling, Duct duct, double capacity, double eer, climate::Zone zone,
               Detail detail, std::span<const std::string> written, Calculation& calculation) {
    const std::optional<table_limit::Limit> limit = MinimumEer(cooling, duct, capacity, zone);
    // Returns before `calculation` is touched, so on false it still holds whatever the caller had
    // in it.
    if (!limit) return false;
    SetMinimumOutcome(calculation, detail, "能效比", "EER", eer, limit->minimum,
                      std::string(hesklor::kStandard2015) + " 表4.2.14 " + limit->cell);
    if (detail == Detail::Outcome) return true;
    calculation.title = kTitle;
    // The numbers index `written` and must keep its order; the zone has no entry there.
    calculation.inputs = {
        InputLine("冷却方式：", WrittenInput(written, 0, CoolingName(cooling))),
        InputLine("送风方式：", WrittenInput(written, 1, DuctName(duct))),
        InputLine("名义制冷量(kW)：", WrittenInput(written, 2, capacity)),
        InputLine("能效比EER(W/W)：", WrittenInput(written, 3, eer)),
        InputLine(climate::kZoneCaption, climate::ZoneName(zone)),
    };
    return true;
}

} // namespace eer
