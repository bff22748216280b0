// The table a viewer shows under a title: the newest override of that title, else the
// standard's own table. Toolkit-free; each viewer builds it in (table_override.cpp).
#pragma once

#include <string_view>

namespace hesklor {

struct StandardTable;

const StandardTable* FindTable(std::string_view title);

} // namespace hesklor
