// Table 4.2.10 of GB 50189-2015, the chillers' COP by climate zone.
#pragma once

#include "hesklor/tables/standard_table.h"

namespace hesklor {

extern const StandardTable kTable4210;
// Where the values come from, as the results cite them.
inline constexpr char kStandard2015[] = "GB 50189-2015";

} // namespace hesklor
