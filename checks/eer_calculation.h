// The EER check of GB 50189-2015 written out (frame/calculation.h): the unit's cooling, duct,
// nominal capacity, EER and the climate zone, the limit of Table 4.2.14 by its cell.
#pragma once

#include <span>
#include <string>

#include "checks/eer_rule.h"
#include "frame/calculation.h"

namespace eer {

inline constexpr char kTitle[] = "单元式空调机能效比(EER)";

// Into `calculation`, whose room is reused; false at 7.1 kW and less (kBelowTable), where the
// table has no row. `written`: how the cooling, duct, capacity and EER came to their values, in
// that order (WrittenInput).
bool Calculate(Cooling cooling, Duct duct, double capacity, double eer, climate::Zone zone,
               Detail detail, std::span<const std::string> written, Calculation& calculation);

} // namespace eer
