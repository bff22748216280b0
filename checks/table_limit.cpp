/*
 * Looks up a minimum by a composed cell name. The constructor indexes the table's numeric cells by
 * name; Pick then finds the capacity's band, joins row headers, band header and zone with slashes,
 * and searches for that name.
 */
#include "checks/table_limit.h"

#include <utility>

#include "frame/number.h"

namespace table_limit {

namespace {

// The first band the capacity does not pass; nothing above the last, or for NaN.
const Band* BandOf(std::span<const Band> bands, double capacity) {
    for (const Band& band : bands) {
        // The first match wins, so bands must be in ascending order: with bounds 14 and kOpen,
        // 14.0 takes the first and 14.1 the second.
        if (capacity <= band.upTo) return &band;
    }
    return nullptr;
}

} // namespace

Values::Values(const hesklor::StandardTable& table) {
    for (const hesklor::TableCell* cell : hesklor::ValueCells(table)) {
        // Cells without a readable number are left out, so Pick returns nothing for them.
        if (const std::optional<double> value = ReadWholeNumber(cell->text))
            m_values.emplace(hesklor::CellName(table, *cell), *value);
    }
}

std::optional<Limit> Values::Pick(std::string_view rowHeaders, std::span<const Band> bands,
                                  double capacity, climate::Zone zone) const {
    const Band* band = BandOf(bands, capacity);
    if (!band) return std::nullopt;
    std::string cell(rowHeaders);
    cell.append(cell.empty() ? "" : "/")
        .append(band->header)
        .append("/")
        .append(climate::ZoneName(zone));
    const auto found = m_values.find(cell);
    if (found == m_values.end()) return std::nullopt;
    return Limit{found->second, std::move(cell)};
}

} // namespace table_limit
