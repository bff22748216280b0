#include "checks/eer_rule.h"

#include "hesklor/tables/gb50189_2015_tables.h"

namespace eer {

namespace {

using table_limit::Band;

// Every type has the same two bands; below the first the table says nothing.
const Band kBands[] = {{"7.1<CC≤14.0", 14.0}, {"CC>14.0", table_limit::kOpen}};

} // namespace

const char* CoolingName(Cooling cooling) {
    return cooling == Cooling::Water ? "水冷" : "风冷";
}

const char* DuctName(Duct duct) {
    return duct == Duct::Ducted ? "接风管" : "不接风管";
}

std::optional<table_limit::Limit> MinimumEer(Cooling cooling, Duct duct, double capacity,
                                             climate::Zone zone) {
    if (!(capacity > kSmallestCapacity)) return std::nullopt;
    static const table_limit::Values kValues(hesklor::kTable4214);
    return kValues.Pick(std::string(CoolingName(cooling)) + "/" + DuctName(duct), kBands, capacity,
                        zone);
}

} // namespace eer
