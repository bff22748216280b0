// Chiller (heat pump) coefficient of performance, GB 50189-2015 4.2.10: the minimum of Table
// 4.2.10 by the unit's cooling, compressor, nominal capacity and the building's climate zone;
// water-cooled variable-speed centrifugal machines 0.93 of it, screw machines 0.95.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cop2015 {

enum class Zone { SevereColdAB, SevereColdC, Mild, Cold, HotSummerColdWinter, HotSummerWarmWinter };

// The zone a text names: its name as the table heads it ("夏热冬冷地区"), or a short form
// ("夏热冬冷", "严寒A区", "严寒B区", "严寒AB", "严寒C"); nothing for any other.
std::optional<Zone> ReadZone(std::string_view text);
// As the table heads it: "严寒A、B区", "夏热冬冷地区".
const char* ZoneName(Zone zone);
std::span<const Zone> Zones();
// The zones as a message lists them: "严寒A、B区、严寒C区、温和、寒冷、夏热冬冷、夏热冬暖".
std::string ZoneNames();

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
