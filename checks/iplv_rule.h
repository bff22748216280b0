// Multi-split air conditioners' (heat pumps') integrated part-load value, GB 50189-2015 4.2.17:
// the minimum IPLV(C) of Table 4.2.17 by the unit's nominal capacity and the building's climate
// zone.
#pragma once

#include <optional>
#include <string>

#include "checks/climate_zone.h"
#include "checks/table_limit.h"

namespace iplv {

// The minimum IPLV(C) and its cell ("28<CC≤84/寒冷地区"); nothing for a capacity of 0 or less (or
// no number).
std::optional<table_limit::Limit> MinimumIplv(double capacity, climate::Zone zone);

inline constexpr char kNonPositiveCapacity[] = "名义制冷量必须大于0";

} // namespace iplv
