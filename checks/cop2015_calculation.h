// The COP check of GB 50189-2015 written out (frame/calculation.h): the 2005 check's inputs, the
// climate zone and the speed, the limit of Table 4.2.10 with its factor.
#pragma once

#include <span>
#include <string>

#include "checks/cop2015_rule.h"
#include "frame/calculation.h"

namespace cop2015 {

// Into `calculation`, whose room is reused; false where Table 4.2.10 has no row for the unit.
// `written`: how the type, capacity and COP came to their values (WrittenInput).
bool Calculate(int typeIndex, double capacity, double cop, Zone zone, Speed speed, Detail detail,
               std::span<const std::string> written, Calculation& calculation);

// What the results say of a speed: "变频", "定频", or "未注明变频，按定频".
const char* SpeedText(Speed speed);

} // namespace cop2015
