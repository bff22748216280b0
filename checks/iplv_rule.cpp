#include "checks/iplv_rule.h"

#include "hesklor/tables/gb50189_2015_tables.h"

namespace iplv {

namespace {

// The bands alone name the table's rows.
const table_limit::Band kBands[] = {{"CC≤28", 28}, {"28<CC≤84", 84}, {"CC>84", table_limit::kOpen}};

} // namespace

std::optional<table_limit::Limit> MinimumIplv(double capacity, climate::Zone zone) {
    if (!(capacity > 0)) return std::nullopt;
    static const table_limit::Values kValues(hesklor::kTable4217);
    return kValues.Pick("", kBands, capacity, zone);
}

} // namespace iplv
