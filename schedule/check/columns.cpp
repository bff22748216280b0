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

std::vector<std::string> ResultHeadings(const Check& check) {
    std::vector<std::string> headings;
    for (const ResultColumn& column : check.resultColumns)
        headings.emplace_back(column.heading);
    headings.insert(headings.end(), std::begin(kOutcomeHeadings), std::end(kOutcomeHeadings));
    return headings;
}

// Where a workbook this check wrote ends in its Chinese result headings (empty cells after
// them aside), the first of them; else the header's end. Only as that whole block are they an
// earlier run's: 限值 alone names a schedule's own limit column.
std::size_t ChineseResultsFrom(const Check& check, const std::vector<std::string>& header) {
    const std::vector<std::string> headings = ResultHeadings(check);
    std::size_t end = header.size();
    while (end > 0 && Trimmed(header[end - 1]).empty())
        --end;
    if (end < headings.size()) return header.size();
    const std::size_t from = end - headings.size();
    for (std::size_t i = 0; i < headings.size(); ++i) {
        if (NormalizedHeader(header[from + i]) != NormalizedHeader(headings[i])) return header.size();
    }
    return from;
}



// "第3列": a column by its place, where it has no name.
std::string Position(std::size_t index) {
    return "第" + std::to_string(index + 1) + "列";
}

} // namespace

std::variant<Layout, Problem> ReadHeader(const Check& check, const std::vector<std::string>& header,
                                         const std::vector<HeaderMap>& maps,
                                         const std::vector<Given>& given) {
    const std::vector<std::string> results = ResultColumns(check);
    const std::size_t chineseResults = ChineseResultsFrom(check, header);
    Layout layout;
    std::set<std::string> names; // every column's, as matched
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name(Trimmed(header[i]));
        layout.headers.push_back(name);
        if (name.empty()) {
            layout.anyUnnamed = true;
            continue;
        }
        const std::string normalized = NormalizedHeader(name);
        if (Contains(results, normalized) || i >= chineseResults) {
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
    }
    // The given values the check reads, as columns after the schedule's own.
    for (const Given& value : given) {
        if (!HasColumn(check, value.key) || value.key == "name") continue;
        for (std::size_t j = 0; j < layout.carried.size(); ++j) {
            if (layout.carried[j] < kGivenField && SameColumn(check, layout.carriedKeys[j], value.key))
                return Problem{kGivenAndInHeader, layout.headers[layout.carried[j]]};
        }
        const std::size_t field = kGivenField + layout.given.size();
        if (!layout.keys.Add(value.key, field)) continue; // given twice: the first holds
        layout.given.push_back(value);
        layout.givenCaptions.push_back(GivenCaption(check, value.key));
        layout.carried.push_back(field);
        layout.carriedKeys.push_back(value.key);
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
    TableHeader& output = layout.output;
    for (std::size_t j = 0; j < layout.carried.size(); ++j) {
        const std::size_t field = layout.carried[j];
        const bool isGiven = field >= kGivenField;
        const std::string name =
            isGiven ? layout.givenCaptions[field - kGivenField] : std::string(header[field]);
        output.names.push_back(name);
        output.keys.push_back(isGiven ? layout.carriedKeys[j] : name);
        output.headings.push_back(name);
        output.checkKeys.push_back(layout.carriedKeys[j]);
    }
    output.resultsFrom = output.names.size();
    output.verdictColumn = output.resultsFrom + check.resultColumns.size();
    const std::vector<std::string> headings = ResultHeadings(check);
    output.names.insert(output.names.end(), results.begin(), results.end());
    output.keys.insert(output.keys.end(), results.begin(), results.end());
    output.headings.insert(output.headings.end(), headings.begin(), headings.end());
    output.checkKeys.resize(output.names.size());
    return layout;
}

bool HasColumn(const Check& check, std::string_view key) {
    for (const auto& alternatives : check.requiredColumns) {
        if (std::find(alternatives.begin(), alternatives.end(), key) != alternatives.end()) return true;
    }
    return std::find(check.optionalColumns.begin(), check.optionalColumns.end(), key) !=
           check.optionalColumns.end();
}

std::string_view FieldText(const Layout& layout, const table::Record& record, std::size_t field) {
    if (field >= kGivenField) return layout.given[field - kGivenField].value;
    return record.Field(field);
}

namespace {

// The required columns a row names or a value gives, each group of alternatives once.
std::vector<bool> RequiredNamed(const Check& check, const std::vector<std::string>& row,
                                const std::vector<HeaderMap>& maps,
                                const std::vector<std::string>& givenKeys) {
    std::set<std::string> keys(givenKeys.begin(), givenKeys.end());
    for (const std::string& field : row) {
        if (const auto key = ColumnKey(check, field, maps)) keys.insert(*key);
    }
    std::vector<bool> named;
    for (const auto& alternatives : check.requiredColumns)
        named.push_back(std::any_of(alternatives.begin(), alternatives.end(),
                                    [&](const std::string& name) { return keys.count(name) != 0; }));
    return named;
}

} // namespace

std::size_t RequiredColumnsNamed(const Check& check, const std::vector<std::string>& row,
                                 const std::vector<HeaderMap>& maps,
                                 const std::vector<std::string>& givenKeys) {
    const std::vector<bool> named = RequiredNamed(check, row, maps, givenKeys);
    return static_cast<std::size_t>(std::count(named.begin(), named.end(), true));
}

std::string MissingColumns(const Check& check, const std::vector<std::string>& row,
                           const std::vector<HeaderMap>& maps,
                           const std::vector<std::string>& givenKeys) {
    const std::vector<bool> named = RequiredNamed(check, row, maps, givenKeys);
    std::string missing;
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (named[i]) continue;
        const auto& alternatives = check.requiredColumns[i];
        std::string names = alternatives.front();
        for (std::size_t k = 1; k < alternatives.size(); ++k)
            names += " 或 " + alternatives[k];
        missing += (missing.empty() ? "" : "、") + names;
    }
    return missing;
}

std::vector<std::string> KeysNamed(const Check& check, const std::vector<std::string>& row,
                                   const std::vector<HeaderMap>& maps) {
    std::vector<std::string> keys;
    for (const std::string& field : row) {
        if (const auto key = ColumnKey(check, field, maps)) keys.push_back(*key);
    }
    return keys;
}

bool SameColumn(const Check& check, std::string_view key, std::string_view other) {
    if (key == other) return true;
    return std::any_of(check.requiredColumns.begin(), check.requiredColumns.end(),
                       [&](const std::vector<std::string>& alternatives) {
                           return std::find(alternatives.begin(), alternatives.end(), key) != alternatives.end() &&
                                  std::find(alternatives.begin(), alternatives.end(), other) != alternatives.end();
                       });
}

std::string GivenCaption(const Check& check, std::string_view key) {
    const std::vector<std::string> names = ColumnNames(check, key);
    std::string caption = names.empty() ? std::string(key) : names.front();
    for (const std::string_view colon : {"：", ":"}) {
        if (caption.size() >= colon.size() && caption.ends_with(colon)) caption.resize(caption.size() - colon.size());
    }
    return caption;
}

std::string ColumnName(const Layout& layout, const std::string& column) {
    const std::optional<std::size_t> field = layout.keys.Find(column);
    if (!field) return column;
    return *field >= kGivenField ? layout.givenCaptions[*field - kGivenField] : layout.headers[*field];
}

std::optional<StrayValue> FindStrayValue(const Layout& layout, const table::Record& record) {
    // Most rows have no field past the header, nor one under an empty header cell.
    if (record.Width() <= layout.headers.size() && !layout.anyUnnamed) return std::nullopt;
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
    std::vector<std::size_t> columns;
    for (const std::size_t field : layout.carried) {
        if (field < kGivenField) columns.push_back(field);
    }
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
