/*
 * Holds iplv::MinimumIplv against the separate printed table, for capacities on and just beside
 * each band edge in each climate zone. The expected row is found by its band header, then both the
 * cell name and the limit are compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "checks/iplv_rule.h"
#include "printed_2015_tables.h"

namespace {

// Each band of Table 4.2.17 in each zone, at its edges: 28 and 84 kW close their bands.
TEST(IplvMinimum, PicksThePrintedCellAtEveryBandEdgeInEveryZone) {
    struct Edge {
        double capacity;
        const char* band; // nullptr: no limit
    };
    // nextafter gives the closest double beyond an edge: 28 must fall in CC≤28 and the very next
    // double in 28<CC≤84.
    const Edge edges[] = {
        {-5, nullptr},
        {0, nullptr},
        {std::numeric_limits<double>::quiet_NaN(), nullptr},
        {std::nextafter(0.0, 1.0), "CC≤28"},
        {28, "CC≤28"},
        {std::nextafter(28.0, 29.0), "28<CC≤84"},
        {84, "28<CC≤84"},
        {std::nextafter(84.0, 85.0), "CC>84"},
        {1e6, "CC>84"},
    };
    for (const Edge& edge : edges) {
        // One index serves climate::Zones(), printed::kZones and row->values, so the three must
        // keep the same order.
        for (std::size_t zone = 0; zone < climate::Zones().size(); ++zone) {
            const auto limit = iplv::MinimumIplv(edge.capacity, climate::Zones()[zone]);
            if (!edge.band) {
                EXPECT_FALSE(limit) << edge.capacity;
                continue;
            }
            const printed::Row* row = printed::Find(printed::kTable4217, edge.band);
            ASSERT_TRUE(row) << edge.band;
            ASSERT_TRUE(limit) << edge.capacity;
            EXPECT_EQ(limit->cell, std::string(edge.band) + "/" + printed::kZones[zone]);
            EXPECT_DOUBLE_EQ(limit->minimum, row->values[zone]) << limit->cell;
        }
    }
}

} // namespace
