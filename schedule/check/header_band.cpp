#include "schedule/check/header_band.h"

#include <algorithm>

#include "frame/number.h"
#include "schedule/check/row.h"
#include "schedule/check/vocabulary.h"

namespace batch {

namespace {

std::string_view OwnText(const table::Record& record, std::size_t column) {
    const table::Cell* cell = record.Find(column);
    if (!cell || cell->copy != table::Copy::None) return {};
    return Trimmed(record.TextOf(*cell));
}

// A cell the row has of its own, with text.
bool HasOwnText(const table::Record& record, std::size_t column) {
    return !OwnText(record, column).empty();
}

// Whether a row below the band goes on with it: text only, and a sign that it is part of it.
bool Continues(const std::vector<const table::Record*>& band, const table::Record& row) {
    const table::Record& last = *band.back();
    if (band.size() >= kMaxHeaderRows || row.line != last.line + 1) return false;
    std::size_t texts = 0, units = 0, fillers = 0, words = 0;
    bool mergedDown = false;
    for (const table::Cell& cell : row.Cells()) {
        if (cell.copy == table::Copy::FromAbove) {
            mergedDown = true;
            continue;
        }
        const std::string_view text = Trimmed(row.TextOf(cell));
        if (cell.copy != table::Copy::None || text.empty()) continue;
        // A number is a unit's value: the band has ended.
        if (cell.kind != table::Kind::Text || ReadWholeNumber(text)) return false;
        ++texts;
        if (IsUnitText(text)) ++units;
        else if (IsFillerText(text)) ++fillers;
        if (!MatchTerms(CaptionOf(text).name).empty()) ++words;
    }
    if (texts == 0) return false;
    if (mergedDown || (units > 0 && units + fillers == texts) || words >= 2) return true;
    // Text under a group's caption merged across, or under a column the band leaves without one.
    for (const table::Cell& cell : row.Cells()) {
        if (cell.copy != table::Copy::None || Trimmed(row.TextOf(cell)).empty()) continue;
        const table::Cell* above = last.Find(cell.column);
        if (above && above->copy == table::Copy::FromLeft) return true;
        const bool captioned = std::any_of(band.begin(), band.end(), [&](const table::Record* each) {
            const table::Cell* over = each->Find(cell.column);
            return over && !Trimmed(each->TextOf(*over)).empty();
        });
        if (!captioned) return true;
    }
    return false;
}

// A group's caption left of `column` in a band row without a merge (as a CSV file has it): the
// nearest text to the left, where the rows below have text under it too.
std::string_view GroupLeftOf(const table::Record& row, const table::Record& below, std::size_t column) {
    for (std::size_t left = column; left-- > 0;) {
        const std::string_view text = OwnText(row, left);
        if (text.empty()) continue;
        return HasOwnText(below, left) ? text : std::string_view();
    }
    return {};
}

// A row of units: units under some columns, and at most 台 or 见说明 under the others.
bool IsUnitsRow(const table::Record& row) {
    std::size_t units = 0;
    for (const table::Cell& cell : row.Cells()) {
        const std::string_view text = Trimmed(row.TextOf(cell));
        if (cell.copy != table::Copy::None || text.empty()) continue;
        if (IsUnitText(text)) ++units;
        else if (!IsFillerText(text)) return false;
    }
    return units > 0;
}

} // namespace

bool MayBeCaptions(const table::Record& row) {
    std::size_t texts = 0, numbers = 0;
    for (const table::Cell& cell : row.Cells()) {
        const std::string_view text = Trimmed(row.TextOf(cell));
        if (text.empty()) continue;
        if (cell.kind != table::Kind::Text || ReadWholeNumber(text)) ++numbers;
        else ++texts;
    }
    return texts > numbers;
}

ColumnCaption CaptionOf(std::string_view text) {
    // No caption runs this long: a note or a pasted text above the table, read as no words so
    // that its length costs no more than a look.
    if (text.size() > kLongestCaption) return {std::string(text), {}, {}, {}, {}};
    Caption caption = SplitCaption(text);
    return {std::string(text), std::move(caption.name), std::move(caption.unit), std::move(caption.notes),
            std::move(caption.problem)};
}

HeaderBand ReadBand(std::span<const table::Record> records, std::size_t first) {
    std::vector<const table::Record*> band = {&records[first]};
    // A title (one text across the table) heads no band of captions.
    std::size_t captions = 0;
    for (const table::Cell& cell : records[first].Cells())
        captions += cell.copy == table::Copy::None && !Trimmed(records[first].TextOf(cell)).empty();
    while (captions >= 2 && first + band.size() < records.size() && Continues(band, records[first + band.size()]))
        band.push_back(&records[first + band.size()]);

    HeaderBand header;
    header.first = first;
    header.rows = band.size();
    header.firstLine = band.front()->line;
    header.lastLine = band.back()->line;
    std::size_t width = 0;
    for (const table::Record* row : band)
        width = std::max(width, row->Width());
    header.captions.resize(width);
    std::vector<bool> unitsRows;
    for (const table::Record* row : band)
        unitsRows.push_back(row != band.front() && IsUnitsRow(*row));
    for (std::size_t column = 0; column < width; ++column) {
        std::vector<std::string> names;
        std::vector<std::string> texts;
        std::string unit, notes, problem;
        // Every unit the column is given, in its captions or its row of units: one, or a problem.
        const auto addUnit = [&](std::string_view each) {
            if (unit.empty()) unit = each;
            else if (!SameUnitText(unit, each) && problem.empty()) problem = TwoUnits(unit, each);
        };
        for (std::size_t r = 0; r < band.size(); ++r) {
            const table::Record& row = *band[r];
            const table::Cell* cell = row.Find(column);
            // A column with a caption of its own below, under a group's caption.
            bool captionedBelow = false;
            for (std::size_t below = r + 1; below < band.size(); ++below)
                captionedBelow = captionedBelow || HasOwnText(*band[below], column);
            std::string_view text;
            if (cell && Trimmed(row.TextOf(*cell)).empty()) cell = nullptr; // an empty field of a CSV file
            if (cell) {
                switch (cell->copy) {
                case table::Copy::None:
                    text = row.TextOf(*cell);
                    break;
                case table::Copy::FromAbove: // the caption merged down from above the band
                    if (r == 0) text = row.TextOf(*cell);
                    break;
                case table::Copy::FromLeft: // a group's caption, or a wide caption's own columns
                    if (captionedBelow) text = row.TextOf(*cell);
                    break;
                }
            } else if (captionedBelow && r + 1 < band.size()) {
                text = GroupLeftOf(row, *band[r + 1], column);
            }
            if (Trimmed(text).empty()) continue;
            if (IsUnitText(text)) {
                // A row of units: the caption's unit, not a name.
                addUnit(UnitInside(text));
                continue;
            }
            if (unitsRows[r] && IsFillerText(text)) continue; // 台 under 数量
            const ColumnCaption part = CaptionOf(text);
            // A range merged across and down reads as its caption once.
            if (!texts.empty() && Trimmed(texts.back()) == Trimmed(part.text)) continue;
            names.push_back(part.name);
            texts.push_back(part.text);
            if (!part.unit.empty()) addUnit(part.unit);
            if (!part.notes.empty()) notes += (notes.empty() ? "" : " ") + part.notes;
            if (!part.problem.empty() && problem.empty()) problem = part.problem;
        }
        ColumnCaption& caption = header.captions[column];
        // One caption as the cell has it; several joined, each without the blanks around it.
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0) {
                caption.name += ' ';
                caption.text += ' ';
            }
            caption.name += names[i];
            caption.text += names.size() == 1 ? std::string_view(texts[i]) : Trimmed(texts[i]);
        }
        caption.unit = unit;
        caption.notes = notes;
        caption.problem = problem;
        // A unit from a row of units is written with the caption it belongs to.
        if (!unit.empty() && !names.empty() && CaptionOf(texts.back()).unit.empty() &&
            std::none_of(texts.begin(), texts.end(), [](const std::string& text) { return !CaptionOf(text).unit.empty(); }))
            caption.text += "(" + unit + ")";
        if (names.empty() && !unit.empty()) caption.text = unit;
    }
    return header;
}

} // namespace batch
