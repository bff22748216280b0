// The direct-fired absorption check of GB 50189-2015 written out (frame/calculation.h): the
// figures given, and where both are, each against its minimum; the limit, margin and source are
// the deciding figure's (the smaller margin), the verdict speaks of each.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "checks/absorption_rule.h"
#include "frame/calculation.h"

namespace absorption {

inline constexpr char kTitle[] = "直燃型溴化锂吸收式机组性能系数";

// Into `calculation`, whose room is reused; false where neither figure is given (kNoFigure).
// `written`: how the 制冷性能系数 and the 供热性能系数 came to their values, in that order
// (WrittenInput).
bool Calculate(std::optional<double> cooling, std::optional<double> heating, Detail detail,
               std::span<const std::string> written, Calculation& calculation);

} // namespace absorption
