// The COP check's calculation, written out (frame/calculation.h).
#pragma once

#include <span>
#include <string>

#include <optional>

#include "frame/calculation.h"

namespace cop {

// Nothing where Table 5.4.5 has no band: an unknown type, or a water-cooled capacity of 0 or less.
// `written`: how the type, capacity and COP came to their values (WrittenInput).
std::optional<Calculation> Calculate(int typeIndex, double capacity, double cop,
                                     Detail detail = Detail::Full, std::span<const std::string> written = {});
// The same into `calculation`, whose room is reused; false where the table has no band.
bool Calculate(int typeIndex, double capacity, double cop, Detail detail, std::span<const std::string> written,
               Calculation& calculation);

} // namespace cop
