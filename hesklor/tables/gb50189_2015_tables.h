// GB 50189-2015's limits by climate zone: Table 4.2.10 (chillers' COP), 4.2.14 (unitary, ducted
// and rooftop units' EER), 4.2.17 (multi-split units' IPLV(C)), and 4.2.19 (direct-fired
// absorption units, no table).
#pragma once

#include "hesklor/tables/standard_table.h"

namespace hesklor {

extern const StandardTable kTable4210;
extern const StandardTable kTable4214;
extern const StandardTable kTable4217;

// A minimum the standard sets in a clause's text: the figure, the conditions it is rated at, the
// minimum.
struct ClauseMinimum {
    const char* figure;
    const char* conditions;
    double minimum;
};
// 4.2.19: 制冷性能系数 first, then 供热性能系数.
extern const ClauseMinimum kClause4219[2];

// Where the values come from, as the results cite them.
inline constexpr char kStandard2015[] = "GB 50189-2015";

} // namespace hesklor
