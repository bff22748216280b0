#include "schedule/check/columns.h"

#include <algorithm>
#include <set>

namespace batch {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}


std::vector<std::string> ResultColumns(const Check& check) {
    std::vector<std::string> results;
    for (const ResultColumn& column : check.resultColumns)
        results.emplace_back(column.name);
    results.insert(results.end(), std::begin(kOutcomeColumns), std::end(kOutcomeColumns));
    return results;
}

// "第3列": a column by its place, where it has no name.
std::string Position(std::size_t index) {
    return "第" + std::to_string(index + 1) + "列";
}

} // namespace

std::variant<Layout, Problem> ReadHeader(const Check& check, const std::vector<std::string>& header,
                                         const std::vector<HeaderMap>& maps) {
    const std::vector<std::string> results = ResultColumns(check);
    Layout layout;
    std::set<std::string> names; // every column's, as matched
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name(Trimmed(header[i]));
        layout.headers.push_back(name);
        if (name.empty()) continue;
        const std::string normalized = NormalizedHeader(name);
        if (Contains(results, normalized)) {
            layout.replaced.push_back(name);
            continue;
        }
        const std::optional<std::string> found = ColumnKey(check, name, maps);
        // A second column named as the unit's name (设备编号 beside 设备名称) is an ordinary
        // one; but no two columns may have one name, nor two name one of the check's columns.
        const std::string key =
            found && !(*found == "name" && layout.keys.Has("name")) ? *found : std::string();
        const bool fresh = names.insert(normalized).second && (key.empty() || layout.keys.Add(key, i));
        if (!fresh) return Problem{kDuplicateColumn, name};
        layout.carried.push_back(i);
        layout.carriedKeys.push_back(key);
        layout.outputHeader.push_back(header[i]);
    }
    std::string missing;
    for (const auto& alternatives : check.requiredColumns) {
        if (std::none_of(alternatives.begin(), alternatives.end(),
                         [&](const std::string& name) { return layout.keys.Has(name); })) {
            std::string names = alternatives.front();
            for (std::size_t i = 1; i < alternatives.size(); ++i)
                names += " 或 " + alternatives[i];
            missing += (missing.empty() ? "" : "、") + names;
        }
    }
    if (!missing.empty()) return Problem{kMissingColumn + missing, ""};
    layout.outputHeader.insert(layout.outputHeader.end(), results.begin(), results.end());
    return layout;
}

std::size_t RequiredColumnsNamed(const Check& check, const std::vector<std::string>& row,
                                 const std::vector<HeaderMap>& maps) {
    std::set<std::string> keys;
    for (const std::string& field : row) {
        if (const auto key = ColumnKey(check, field, maps)) keys.insert(*key);
    }
    return static_cast<std::size_t>(
        std::count_if(check.requiredColumns.begin(), check.requiredColumns.end(),
                      [&](const std::vector<std::string>& alternatives) {
                          return std::any_of(
                              alternatives.begin(), alternatives.end(),
                              [&](const std::string& name) { return keys.count(name) != 0; });
                      }));
}

std::string ColumnName(const Layout& layout, const std::string& column) {
    const std::optional<std::size_t> field = layout.keys.Find(column);
    return field ? layout.headers[*field] : column;
}

std::optional<StrayValue> FindStrayValue(const Layout& layout, const table::Record& record) {
    for (const table::Cell& cell : record.Cells()) {
        const std::string_view text = record.TextOf(cell);
        if (cell.copy == table::Copy::FromLeft || Trimmed(text).empty()) continue;
        const std::size_t i = cell.column;
        if (i >= layout.headers.size())
            return StrayValue{{kMoreFieldsThanColumns, Position(i)}, std::string(text)};
        if (layout.headers[i].empty())
            return StrayValue{{kNoColumnName, Position(i)}, std::string(text)};
    }
    return std::nullopt;
}

std::vector<std::string> HeaderNames(const table::Record& row) {
    std::vector<std::string> names(row.Width());
    for (const table::Cell& cell : row.Cells()) {
        if (cell.copy != table::Copy::FromLeft) names[cell.column] = row.TextOf(cell);
    }
    return names;
}

std::vector<std::size_t> ColumnsRead(const Layout& layout) {
    std::vector<std::size_t> columns = layout.carried;
    std::sort(columns.begin(), columns.end());
    return columns;
}

bool IsNumberColumn(std::string_view key) {
    static const char* const kOthers[] = {"", "name", "type", "cell", "preheat_coil", "wet_film"};
    return std::none_of(std::begin(kOthers), std::end(kOthers),
                        [&](const char* other) { return key == other; });
}

bool IsPercentColumn(std::string_view key) {
    return key == "efficiency";
}

} // namespace batch
