// Unitary, ducted (风管送风式) and rooftop (屋顶式) air conditioners' energy efficiency ratio, GB
// 50189-2015 4.2.14: the minimum of Table 4.2.14 by the unit's cooling, whether it is ducted, its
// nominal capacity above 7.1 kW and the building's climate zone.
#pragma once

#include <optional>
#include <string>

#include "checks/climate_zone.h"
#include "checks/table_limit.h"

namespace eer {

enum class Cooling { Air, Water };
enum class Duct { Free, Ducted };

// As the table heads them: "风冷", "水冷"; "不接风管", "接风管".
const char* CoolingName(Cooling cooling);
const char* DuctName(Duct duct);

// The minimum EER and its cell ("风冷/接风管/CC>14.0/寒冷地区"). Nothing at 7.1 kW and less (or a
// capacity that is no number): the table starts above it.
std::optional<table_limit::Limit> MinimumEer(Cooling cooling, Duct duct, double capacity,
                                             climate::Zone zone);

inline constexpr double kSmallestCapacity = 7.1; // kW, the lower bound the table leaves out
inline constexpr char kBelowTable[] = "名义制冷量CC≤7.1kW，不在表4.2.14之内";

} // namespace eer
