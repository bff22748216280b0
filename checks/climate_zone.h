// The building's climate zone, as GB 50189-2015 heads the columns of its tables by it. Every
// table with zones reads them in this order.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace climate {

enum class Zone { SevereColdAB, SevereColdC, Mild, Cold, HotSummerColdWinter, HotSummerWarmWinter };

// The zone a text names: its name as the tables head it ("夏热冬冷地区"), or a short form
// ("夏热冬冷", "严寒A区", "严寒B区", "严寒AB", "严寒C"); nothing for any other.
std::optional<Zone> ReadZone(std::string_view text);
// As the tables head it: "严寒A、B区", "夏热冬冷地区".
const char* ZoneName(Zone zone);
std::span<const Zone> Zones();
// The zones as a message lists them: "严寒A、B区、严寒C区、温和、寒冷、夏热冬冷、夏热冬暖".
std::string ZoneNames();

// The caption of the zone among a calculation's inputs.
inline constexpr char kZoneCaption[] = "气候区：";

} // namespace climate
