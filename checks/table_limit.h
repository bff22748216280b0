// A minimum picked from a table of GB 50189-2015: the row by a band of nominal capacity, the
// column by the climate zone, the value by the cell's name as the table's headers give it.
#pragma once

#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "checks/climate_zone.h"
#include "hesklor/tables/standard_table.h"

namespace table_limit {

// A row's capacity band as the table heads it, and its upper bound, inclusive as the table's ≤
// is; the last band of a type is open.
struct Band {
    const char* header;
    double upTo;
};
inline constexpr double kOpen = std::numeric_limits<double>::infinity();

// The minimum and the cell it comes from, by the table's headers ("风冷/接风管/CC>14.0/寒冷地区").
struct Limit {
    double minimum;
    std::string cell;
};

// A table's values by their cells' names, read once: a schedule of many units looks each up.
class Values {
public:
    explicit Values(const hesklor::StandardTable& table);
    // The cell of the row named `rowHeaders` ("风冷/接风管", empty where bands alone name the
    // rows), the capacity's band and the zone. Nothing outside the bands or the table.
    std::optional<Limit> Pick(std::string_view rowHeaders, std::span<const Band> bands,
                              double capacity, climate::Zone zone) const;

private:
    std::map<std::string, double> m_values;
};

} // namespace table_limit
