/*
 * Keeps a process-wide list of replacement tables, which CTableOverride objects join and leave,
 * and searches it from the newest entry before falling back to the built-in tables.
 */
#include "hesklor/table_override.h"

#include <algorithm>
#include <vector>

#include "hesklor/table_lookup.h"
#include "hesklor/tables/standard_table.h"

namespace hesklor {

namespace {

std::vector<const StandardTable*>& Overrides() {
    static std::vector<const StandardTable*> overrides;
    return overrides;
}

} // namespace

const StandardTable* FindTable(std::string_view title) {
    const auto& overrides = Overrides();
    // The newest override of a title wins.
    for (auto it = overrides.rbegin(); it != overrides.rend(); ++it) {
        if (title == (*it)->title) return *it;
    }
    return FindStandardTable(title);
}

CTableOverride::CTableOverride(const StandardTable& table) : m_pTable(&table) {
    Overrides().push_back(m_pTable);
}

CTableOverride::~CTableOverride() {
    auto& overrides = Overrides();
    // Searched by pointer, not popped from the end, so overrides of different tables may end in
    // any order.
    overrides.erase(std::find(overrides.begin(), overrides.end(), m_pTable));
}

} // namespace hesklor
