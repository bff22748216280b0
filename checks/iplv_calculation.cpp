/*
 * Looks up the minimum IPLV(C) by capacity and zone, records the outcome with the table cell as
 * its source and, for full detail, adds the title and input lines.
 */
#include "checks/iplv_calculation.h"

#include "checks/minimum_calculation.h"
#include "hesklor/tables/gb50189_2015_tables.h"

namespace iplv {

bool Calculate(double capacity, double iplv, climate::Zone zone, Detail detail,
               std::span<const std::string> written, Calculation& calculation) {
    const std::optional<table_limit::Limit> limit = MinimumIplv(capacity, zone);
    // `calculation` is left untouched here, so the caller must test the result before showing it.
    if (!limit) return false;
    SetMinimumOutcome(calculation, detail, "IPLV(C)", "IPLV(C)", iplv, limit->minimum,
                      std::string(hesklor::kStandard2015) + " 表4.2.17 " + limit->cell);
    if (detail == Detail::Outcome) return true;
    calculation.title = kTitle;
    // Entries 0 and 1 of `written` belong to the capacity and IPLV(C); the zone has none.
    calculation.inputs = {
        InputLine("名义制冷量(kW)：", WrittenInput(written, 0, capacity)),
        InputLine("综合部分负荷性能系数IPLV(C)：", WrittenInput(written, 1, iplv)),
        InputLine(climate::kZoneCaption, climate::ZoneName(zone)),
    };
    return true;
}

} // namespace iplv
