/*
 * Sizes columns in two passes over the cells, first those one column wide and then the spanned
 * ones, which widen only what is still too narrow.
 */
#include "hesklor/view/grid_layout.h"

#include <cstddef>

#include "hesklor/tables/standard_table.h"

namespace hesklor {

std::vector<int> ColumnWidths(const StandardTable& table,
                              const std::function<int(const char* text)>& textWidth, int padding) {
    std::vector<int> widths(static_cast<std::size_t>(table.columns), 0);
    for (const bool spanned : {false, true}) {
        for (const TableCell& cell : table.cells) {
            if ((cell.columnSpan > 1) != spanned) continue;
            const int needed = textWidth(cell.text) + padding;
            int available = 0;
            for (int c = cell.column; c < cell.column + cell.columnSpan; ++c)
                available += widths[static_cast<std::size_t>(c)];
            // Columns of 30 and 40 under a spanned cell needing 85 lack 15; rounding up gives each
            // 8, and 38 + 48 = 86 holds it. Rounding down would leave 84.
            const int deficit = needed - available;
            for (int c = cell.column; deficit > 0 && c < cell.column + cell.columnSpan; ++c)
                widths[static_cast<std::size_t>(c)] +=
                    (deficit + cell.columnSpan - 1) / cell.columnSpan;
        }
    }
    return widths;
}

} // namespace hesklor
