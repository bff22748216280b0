#include "schedule/check/columns.h"

#include <algorithm>
#include <set>

namespace batch {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The columns the check reads as numbers; the others hold names, types, cells or flags.
bool IsNumberColumn(const std::string& key) {
    static const char* const kOthers[] = {"name", "type", "cell", "preheat_coil", "wet_film"};
    return std::none_of(std::begin(kOthers), std::end(kOthers),
                        [&](const char* other) { return key == other; });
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
    std::set<std::string> otherNames;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name(Trimmed(header[i]));
        layout.headers.push_back(name);
        if (name.empty()) continue;
        if (Contains(results, NormalizedHeader(name))) {
            layout.replaced.push_back(name);
            continue;
        }
        const std::optional<std::string> found = ColumnKey(check, name, maps);
        // A second column named as the unit's name is an ordinary one.
        const std::string key =
            found && !(*found == "name" && layout.keys.Has("name")) ? *found : std::string();
        const bool fresh = !key.empty() ? layout.keys.Add(key, i) : otherNames.insert(name).second;
        if (!fresh) return Problem{kDuplicateColumn, name};
        layout.carried.push_back(i);
        layout.carriedNumbers.push_back(!key.empty() && IsNumberColumn(key));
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
    const std::vector<std::string>& fields = record.fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (Trimmed(fields[i]).empty() || record.CopyOf(i) == table::Copy::FromLeft) continue;
        if (i >= layout.headers.size())
            return StrayValue{{kMoreFieldsThanColumns, Position(i)}, fields[i]};
        if (layout.headers[i].empty()) return StrayValue{{kNoColumnName, Position(i)}, fields[i]};
    }
    return std::nullopt;
}

std::vector<std::string> HeaderNames(const table::Record& row) {
    std::vector<std::string> names = row.fields;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (row.CopyOf(i) == table::Copy::FromLeft) names[i].clear();
    }
    return names;
}

} // namespace batch
