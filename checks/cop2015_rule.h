// Chiller (heat pump) coefficient of performance, GB 50189-2015 4.2.10: the minimum of Table
// 4.2.10 by the unit's cooling, compressor, nominal capacity and the building's climate zone;
// water-cooled variable-speed centrifugal machines 0.93 of it, screw machines 0.95.
#pragma once

#include <optional>
#include <string>

#include "checks/climate_zone.h"

namespace cop2015 {

// The zones are the climate zones every table of the edition is headed by.
using Zone = climate::Zone;
using climate::ReadZone;
using climate::ZoneName;
using climate::ZoneNames;
using climate::Zones;

enum class Speed { Unstated, Fixed, Variable };

// A limit of Table 4.2.10: the table's value, the factor for the speed (1 where none), the
// minimum (their product) and the cell it comes from, by the table's headers
// ("水冷/离心式/1163<CC≤2110/夏热冬冷地区").
struct Limit {
    double table;
    double factor;
    double minimum;
    std::string cell;
};
// `typeIndex` as cop::TypeTexts() lists the types. Nothing where the table has no row: a
// water-cooled piston or scroll machine above 528 kW, an unknown type, a capacity of 0 or less.
std::optional<Limit> MinimumCop(int typeIndex, double capacity, Zone zone, Speed speed);
// Whether the speed changes the limit for this type (water-cooled centrifugal and screw).
bool SpeedMatters(int typeIndex);

inline constexpr char kNoSuchRow[] = "表4.2.10 无此规格";

} // namespace cop2015
