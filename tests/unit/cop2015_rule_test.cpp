/*
 * Checks the minimum COP looked up by chiller type, capacity, climate zone and compressor speed.
 * MinimumCop returns the table's value, the speed factor, their product as the minimum, and the
 * name of the cell, or nothing where the table has no row. The tests take these in turn: first the
 * band edges with the speed unstated, then the factor at a fixed capacity, and last the inputs
 * without a row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "checks/cop2015_rule.h"

namespace {

using cop2015::Speed;
using cop2015::Zone;

// Types as the chiller list orders them.
constexpr int kWaterPiston = 0, kWaterScrew = 1, kWaterCentrifugal = 2, kAirPiston = 3, kAirScrew = 4;

TEST(Cop2015Minimum, BandEdgesFallAsTheTableWritesThem) {
    struct Case {
        int type;
        double capacity;
        Zone zone;
        double table;
        const char* cell;
    };
    // The next double above each edge is the closest value that must fall in the following band,
    // so a comparison that is off by its equals sign is caught. Here the edge itself belongs to
    // the lower band.
    const double above528 = std::nextafter(528.0, 1000.0);
    const double above1163 = std::nextafter(1163.0, 2000.0);
    const double above2110 = std::nextafter(2110.0, 3000.0);
    const double above50 = std::nextafter(50.0, 100.0);
    const Case cases[] = {
        {kWaterPiston, 528, Zone::HotSummerWarmWinter, 4.40, "水冷/活塞式/涡旋式/CC≤528/夏热冬暖地区"},
        {kWaterScrew, 528, Zone::SevereColdAB, 4.60, "水冷/螺杆式/CC≤528/严寒A、B区"},
        {kWaterScrew, above528, Zone::SevereColdC, 5.00, "水冷/螺杆式/528<CC≤1163/严寒C区"},
        {kWaterScrew, 1163, Zone::Cold, 5.10, "水冷/螺杆式/528<CC≤1163/寒冷地区"},
        {kWaterScrew, above1163, Zone::Mild, 5.40, "水冷/螺杆式/CC>1163/温和地区"},
        {kWaterCentrifugal, 1163, Zone::HotSummerColdWinter, 5.30, "水冷/离心式/CC≤1163/夏热冬冷地区"},
        {kWaterCentrifugal, above1163, Zone::HotSummerColdWinter, 5.60, "水冷/离心式/1163<CC≤2110/夏热冬冷地区"},
        {kWaterCentrifugal, 2110, Zone::SevereColdC, 5.40, "水冷/离心式/1163<CC≤2110/严寒C区"},
        {kWaterCentrifugal, above2110, Zone::HotSummerWarmWinter, 5.90, "水冷/离心式/CC>2110/夏热冬暖地区"},
        {kAirPiston, 50, Zone::HotSummerColdWinter, 2.70, "风冷或蒸发冷却/活塞式/涡旋式/CC≤50/夏热冬冷地区"},
        {kAirPiston, above50, Zone::HotSummerWarmWinter, 2.90, "风冷或蒸发冷却/活塞式/涡旋式/CC>50/夏热冬暖地区"},
        {kAirScrew, 50, Zone::Cold, 2.80, "风冷或蒸发冷却/螺杆式/CC≤50/寒冷地区"},
        {kAirScrew, above50, Zone::SevereColdAB, 2.90, "风冷或蒸发冷却/螺杆式/CC>50/严寒A、B区"},
    };
    for (const Case& c : cases) {
        const auto limit = cop2015::MinimumCop(c.type, c.capacity, c.zone, Speed::Unstated);
        ASSERT_TRUE(limit) << c.cell;
        EXPECT_DOUBLE_EQ(limit->table, c.table) << c.cell;
        // With the speed unstated the factor is 1, so the minimum equals the table's value.
        EXPECT_DOUBLE_EQ(limit->minimum, c.table) << c.cell;
        EXPECT_EQ(limit->cell, c.cell);
    }
}

TEST(Cop2015Minimum, OnlyWaterCooledVariableSpeedCentrifugalAndScrewTakeAFactor) {
    struct Case {
        int type;
        Speed speed;
        double factor;
    };
    const Case cases[] = {
        {kWaterCentrifugal, Speed::Variable, 0.93}, {kWaterScrew, Speed::Variable, 0.95},
        {kWaterCentrifugal, Speed::Fixed, 1},       {kWaterScrew, Speed::Unstated, 1},
        {kWaterPiston, Speed::Variable, 1},         {kAirScrew, Speed::Variable, 1},
    };
    for (const Case& c : cases) {
        // 400 kW has a row for each type used here, so the factor is what differs between the
        // cases of one type.
        const auto limit = cop2015::MinimumCop(c.type, 400, Zone::Cold, c.speed);
        ASSERT_TRUE(limit);
        EXPECT_DOUBLE_EQ(limit->factor, c.factor) << c.type;
        EXPECT_DOUBLE_EQ(limit->minimum, limit->table * c.factor) << c.type;
    }
    // 5.80 × 0.93, the case the 2005 edition judged against 5.10.
    EXPECT_NEAR(cop2015::MinimumCop(kWaterCentrifugal, 2500, Zone::Cold, Speed::Variable)->minimum, 5.394, 1e-12);
}

TEST(Cop2015Minimum, HasNoRowWhereTheTableHasNone) {
    // Water-cooled piston units have a single band that ends at 528, so the next double above it
    // already has no row.
    EXPECT_FALSE(cop2015::MinimumCop(kWaterPiston, std::nextafter(528.0, 1000.0), Zone::Cold, Speed::Fixed));
    EXPECT_FALSE(cop2015::MinimumCop(kWaterPiston, 5000, Zone::Mild, Speed::Fixed));
    EXPECT_FALSE(cop2015::MinimumCop(kWaterScrew, 0, Zone::Mild, Speed::Fixed));
    EXPECT_FALSE(cop2015::MinimumCop(kAirScrew, -1, Zone::Mild, Speed::Fixed));
    // The types run from 0 to 4, so 5 and -1 lie just outside on either side.
    EXPECT_FALSE(cop2015::MinimumCop(5, 100, Zone::Mild, Speed::Fixed));
    EXPECT_FALSE(cop2015::MinimumCop(-1, 100, Zone::Mild, Speed::Fixed));
}

} // namespace
