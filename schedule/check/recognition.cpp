#include "schedule/check/recognition.h"

#include <algorithm>

#include "schedule/check/batch.h"
#include "schedule/check/columns.h"

namespace batch {

namespace {

// The given values' keys that `check` reads.
std::vector<std::string> GivenKeys(const Check& check, const std::vector<Given>& given) {
    std::vector<std::string> keys;
    for (const Given& value : given) {
        if (HasColumn(check, value.key)) keys.push_back(value.key);
    }
    return keys;
}

// The check's columns a row names: each key and the row's text for it.
std::vector<std::pair<std::string, std::string>> ColumnsNamed(const Check& check,
                                                              const std::vector<std::string>& row,
                                                              const std::vector<HeaderMap>& maps) {
    std::vector<std::pair<std::string, std::string>> columns;
    for (const std::string& field : row) {
        if (const auto key = ColumnKey(check, field, maps))
            columns.emplace_back(*key, std::string(Trimmed(field)));
    }
    return columns;
}

bool Blank(const table::Record& record) {
    const auto cells = record.Cells();
    return std::all_of(cells.begin(), cells.end(),
                       [&](const table::Cell& cell) { return Trimmed(record.TextOf(cell)).empty(); });
}

} // namespace

std::string CheckLabel(const Check& check) {
    return std::string(check.keyword) + "（" + check.title + "）";
}

std::string Recognition::Why() const {
    if (error) return error->message;
    if (empty) return "工作表是空的";
    if (fitting.size() > 1) {
        std::string names;
        for (std::size_t i = 0; i < fitting.size(); ++i)
            names += (i == 0 ? "" : i + 1 == fitting.size() ? "和 " : "、") + CheckLabel(*fitting[i]);
        return "表头同时符合 " + names;
    }
    if (!nearest) return "前 " + std::to_string(kHeaderRows) + " 行里没有表头";
    return "最接近 " + CheckLabel(*nearest) + "，缺少列 " + lacking;
}

Recognition Recognise(table::Source& rows, const std::vector<HeaderMap>& maps,
                      const std::vector<Given>& given) {
    std::vector<std::vector<std::string>> candidates;
    std::vector<int> lines;
    table::Record record;
    while (rows.Next(record) && record.line <= kHeaderRows) {
        if (Blank(record)) continue;
        candidates.push_back(HeaderNames(record));
        lines.push_back(record.line);
    }
    Recognition recognition;
    if (rows.Error() && candidates.empty()) {
        recognition.error = rows.Error();
        return recognition;
    }
    recognition.empty = candidates.empty();

    std::size_t bestNamed = 0;
    const std::vector<std::string>* bestRow = nullptr;
    for (const Check& check : Checks()) {
        const std::vector<std::string> givenKeys = GivenKeys(check, given);
        for (const std::vector<std::string>& row : candidates) {
            // The header names a column itself: given values alone make no header.
            const std::size_t own = RequiredColumnsNamed(check, row, maps);
            const std::size_t named = RequiredColumnsNamed(check, row, maps, givenKeys);
            if (own > 0 && named == check.requiredColumns.size()) {
                recognition.fitting.push_back(&check);
                recognition.headerColumns = ColumnsNamed(check, row, maps);
                recognition.headerLine = lines[static_cast<std::size_t>(&row - candidates.data())];
                break;
            }
            if (own > bestNamed) {
                bestNamed = own;
                recognition.nearest = &check;
                bestRow = &row;
            }
        }
    }
    if (recognition.fitting.size() == 1) {
        recognition.check = recognition.fitting.front();
        recognition.nearest = nullptr;
        return recognition;
    }
    if (!recognition.fitting.empty()) {
        recognition.nearest = nullptr;
        recognition.headerColumns.clear();
        return recognition;
    }
    if (recognition.nearest) {
        const Check& nearest = *recognition.nearest;
        const std::vector<std::string> givenKeys = GivenKeys(nearest, given);
        recognition.lacking = MissingColumns(nearest, *bestRow, maps, givenKeys);
        recognition.headerColumns = ColumnsNamed(nearest, *bestRow, maps);
        recognition.headerLine = lines[static_cast<std::size_t>(bestRow - candidates.data())];
        const std::vector<std::string> named = KeysNamed(nearest, *bestRow, maps);
        for (const auto& alternatives : nearest.requiredColumns) {
            const bool has = std::any_of(alternatives.begin(), alternatives.end(), [&](const std::string& key) {
                return std::find(named.begin(), named.end(), key) != named.end() ||
                       std::find(givenKeys.begin(), givenKeys.end(), key) != givenKeys.end();
            });
            if (!has) recognition.lackingKeys.push_back(alternatives.front());
        }
    }
    return recognition;
}

} // namespace batch
