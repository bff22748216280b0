/*
 * Checks the EER minimum for each pairing of cooling, duct, capacity edge and climate zone against
 * a separate printed copy of the table. The loops build the row's header text, look the row up in
 * that copy, and compare both the cell name and the value with what MinimumEer returns. Capacities
 * outside the table must give no limit at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "checks/eer_rule.h"
#include "printed_2015_tables.h"

namespace {

using eer::Cooling;
using eer::Duct;

// Each row of Table 4.2.14 in each zone, at its band's edges: the table starts above 7.1 kW, and
// 14.0 kW is the first band's.
TEST(EerMinimum, PicksThePrintedCellAtEveryBandEdgeInEveryZone) {
    struct Edge {
        double capacity;
        const char* band; // nullptr: outside the table
    };
    // Comparisons with NaN are false, so a lookup that ends in a plain else could hand it the last
    // band; it is expected to have no limit.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Edge edges[] = {
        {-1, nullptr},         {0, nullptr},
        {7.1, nullptr},        {std::nextafter(7.1, 8.0), "7.1<CC≤14.0"},
        {14.0, "7.1<CC≤14.0"}, {std::nextafter(14.0, 15.0), "CC>14.0"},
        {5000, "CC>14.0"},     {nan, nullptr},
    };
    const std::pair<Cooling, const char*> coolings[] = {{Cooling::Air, "风冷"},
                                                        {Cooling::Water, "水冷"}};
    const std::pair<Duct, const char*> ducts[] = {{Duct::Free, "不接风管"},
                                                  {Duct::Ducted, "接风管"}};
    for (const auto& [cooling, coolingText] : coolings) {
        for (const auto& [duct, ductText] : ducts) {
            for (const Edge& edge : edges) {
                // One index serves the zone list, the printed zone names and the row's values, so
                // the three must keep the same order.
                for (std::size_t zone = 0; zone < climate::Zones().size(); ++zone) {
                    const auto limit =
                        eer::MinimumEer(cooling, duct, edge.capacity, climate::Zones()[zone]);
                    const std::string what = std::string(coolingText) + "/" + ductText + " " +
                                             std::to_string(edge.capacity);
                    if (!edge.band) {
                        EXPECT_FALSE(limit) << what;
                        continue;
                    }
                    const std::string headers =
                        std::string(coolingText) + "/" + ductText + "/" + edge.band;
                    const printed::Row* row = printed::Find(printed::kTable4214, headers);
                    // Both lookups are asserted before they are dereferenced, so a missing row
                    // ends the test with its header shown.
                    ASSERT_TRUE(row) << headers;
                    ASSERT_TRUE(limit) << what;
                    EXPECT_EQ(limit->cell, headers + "/" + printed::kZones[zone]);
                    EXPECT_DOUBLE_EQ(limit->minimum, row->values[zone]) << limit->cell;
                }
            }
        }
    }
}

} // namespace
