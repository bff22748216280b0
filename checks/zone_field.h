// A check dialog's climate zone, for the tables of GB 50189-2015: the drop-down list of zones, and
// a cell picked from such a table in the viewer, which names its row and its zone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "checks/climate_zone.h"
#include "platform/wnd.h"

namespace zone_field {

inline constexpr char kChooseZoneMessage[] = "请选择气候区";
// The list's first item: a unit is never judged in a zone nobody chose.
inline constexpr char kNoZoneItem[] = "（未选）";

// kNoZoneItem, chosen, then the zones in the tables' order.
void Fill(CComboBox& list);
void Select(CComboBox& list, climate::Zone zone);
// The zone chosen; nothing, after kChooseZoneMessage with the list focused, where none is.
std::optional<climate::Zone> Read(CComboBox& list);

// A value cell of such a table, picked in the viewer: the headers that name its row ("风冷",
// "接风管", "CC>14.0"), its zone, and what the dialog shows of it ("表4.2.14 风冷/接风管/
// CC>14.0/寒冷地区：2.50").
struct Pick {
    std::vector<std::string> rowHeaders;
    climate::Zone zone;
    std::string shown;
};
// Shows the table under GB 50189-2015 and takes the cell double-clicked; nothing when the user
// left without one, or picked an empty cell (after saying so).
std::optional<Pick> QueryTable(const char* tableTitle);

} // namespace zone_field
