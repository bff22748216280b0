// The multi-split IPLV(C) check of GB 50189-2015 written out (frame/calculation.h): the unit's
// nominal capacity, IPLV(C) and the climate zone, the limit of Table 4.2.17 by its cell.
#pragma once

#include <span>
#include <string>

#include "checks/iplv_rule.h"
#include "frame/calculation.h"

namespace iplv {

inline constexpr char kTitle[] = "多联机综合部分负荷性能系数 IPLV(C)";

// Into `calculation`, whose room is reused; false for a capacity of 0 or less
// (kNonPositiveCapacity). `written`: how the capacity and IPLV(C) came to their values, in that
// order (WrittenInput).
bool Calculate(double capacity, double iplv, climate::Zone zone, Detail detail,
               std::span<const std::string> written, Calculation& calculation);

} // namespace iplv
