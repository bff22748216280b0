/*
 * Matches a file's header to the columns of a check and decides which columns pass through to the
 * output. ReadHeader builds the layout once per file. The other two functions then use it on the
 * rows, to name a column as the file spells it and to find values that no named column covers.
 * Input positions index both the header list and a row's fields, so the two must stay aligned.
 */
#include "cli/columns.h"

#include <algorithm>
#include <set>

namespace batch {

namespace {

// Changes ASCII letters alone, so the bytes of UTF-8 Chinese names pass through untouched.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> KeyColumns(const Check& check) {
    std::vector<std::string> keys = check.optionalColumns;
    for (const auto& alternatives : check.requiredColumns)
        keys.insert(keys.end(), alternatives.begin(), alternatives.end());
    return keys;
}

std::vector<std::string> ResultColumns(const Check& check) {
    std::vector<std::string> results = check.resultColumns;
    // The outcome columns come last, in the order in which the batch checker appends their fields.
    results.insert(results.end(), std::begin(kOutcomeColumns), std::end(kOutcomeColumns));
    return results;
}

// "第3列": a column by its place, where it has no name.
std::string Position(std::size_t index) {
    return "第" + std::to_string(index + 1) + "列";
}

} // namespace

std::variant<Layout, Problem> ReadHeader(const Check& check,
                                         const std::vector<std::string>& header) {
    const std::vector<std::string> keys = KeyColumns(check);
    const std::vector<std::string> results = ResultColumns(check);
    Layout layout;
    std::set<std::string> otherNames;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name(Trimmed(header[i]));
        const std::string key = Lower(name);
        // Added before any skip below, so that headers keeps one entry per input column, unnamed
        // and replaced ones included.
        layout.headers.push_back(name);
        if (name.empty()) continue;
        // A result column from an earlier run is neither read nor carried, as a new one is
        // appended. Repeats of it are not duplicates.
        if (Contains(results, key)) {
            layout.replaced.push_back(name);
            continue;
        }
        // Input columns clash regardless of case, so "COP" and "cop" are duplicates. Other columns
        // are compared as written, so "Note" and "note" may stand together.
        const bool fresh = Contains(keys, key) ? layout.keys.emplace(key, i).second
                                               : otherNames.insert(name).second;
        if (!fresh) return Problem{kDuplicateColumn, name};
        layout.carried.push_back(i);
        layout.outputHeader.push_back(header[i]);
    }
    for (const auto& alternatives : check.requiredColumns) {
        if (std::none_of(alternatives.begin(), alternatives.end(),
                         [&](const std::string& name) { return layout.keys.count(name) != 0; })) {
            std::string names = alternatives.front();
            for (std::size_t i = 1; i < alternatives.size(); ++i)
                names += " 或 " + alternatives[i];
            return Problem{kMissingColumn + names, ""};
        }
    }
    layout.outputHeader.insert(layout.outputHeader.end(), results.begin(), results.end());
    return layout;
}

std::string ColumnName(const Layout& layout, const std::string& column) {
    // Computed columns such as ehr1 are not keys and come back unchanged.
    const auto found = layout.keys.find(column);
    return found == layout.keys.end() ? column : layout.headers[found->second];
}

std::optional<StrayValue> FindStrayValue(const Layout& layout,
                                         const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (Trimmed(fields[i]).empty()) continue;
        // Tested first, because a field beyond the header has no entry to index.
        if (i >= layout.headers.size())
            return StrayValue{{kMoreFieldsThanColumns, Position(i)}, fields[i]};
        if (layout.headers[i].empty()) return StrayValue{{kNoColumnName, Position(i)}, fields[i]};
    }
    return std::nullopt;
}

} // namespace batch
