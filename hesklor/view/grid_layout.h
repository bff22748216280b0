// How wide each column of a table is drawn: room for every cell's text, spanned cells included.
#pragma once

#include <functional>
#include <vector>

namespace hesklor {

struct StandardTable;

// Each column is as wide as its widest one-column cell plus `padding`; then a spanned cell that
// still lacks room spreads what it lacks evenly over its columns. `textWidth` measures a text
// in the viewer's font.
std::vector<int> ColumnWidths(const StandardTable& table,
                              const std::function<int(const char* text)>& textWidth, int padding);

} // namespace hesklor
