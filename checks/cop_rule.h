// Chiller (heat pump) coefficient of performance, GB 50189-2005 Table 5.4.5.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace cop {

// The unit types in list order: the index is the row of the limit table.
std::span<const char* const> TypeTexts();

// The minimum COP (W/W) for a type index and a rated cooling capacity (kW); nothing where the
// table has no band: an unknown index, or a water-cooled type with a capacity of 0 or less.
std::optional<double> MinimumCop(int typeIndex, double capacity);
// The capacity band of that minimum: water-cooled 0 (< 528 kW), 1 (528 to 1163), 2 (> 1163);
// air-cooled or evaporative 0 (<= 50 kW), 1 (> 50).
std::optional<int> Band(int typeIndex, double capacity);
bool IsWaterCooled(int typeIndex);
// The cell of Table 5.4.5 that holds that minimum, named by its headers as the table viewer
// names it ("水冷/活塞式/涡旋式/528~1163"); nothing where there is no band.
std::optional<std::string> TableCell(int typeIndex, double capacity);

// Non-compliant when COP - minimum <= -eps.
bool Complies(double cop, double minimum);
// The verdict sentence with the minimum in "%f".
std::string VerdictText(bool complies, double minimum);

inline constexpr char kTableTitle[] = "表5.4.5 冷水(热泵)机组制冷性能系数";
inline constexpr char kUnknownTypeText[] = "出错啦~~  未知机组类型";
inline constexpr char kNonPositiveCapacityMessage[] = "额定制冷量必须大于0";

} // namespace cop
