/*
 * Finds the check a sheet's header is for. Recognise collects the first rows that are not blank,
 * looks among them for a header whose columns were chosen by hand, and then asks FindHeader about
 * each candidate check. Where none fits, a second pass scores the rows to find the nearest check,
 * and a last one keeps some captions to choose from. Which fields of Recognition are filled
 * depends on the pass that ended the work, and Why reads them back in a fixed order. Recognise
 * moves the source past the rows it reads.
 */
#include "schedule/check/recognition.h"

#include <algorithm>

#include "checks/cop2015_rule.h"
#include "schedule/check/columns.h"
#include "schedule/text/escape.h"

namespace batch {

namespace {

// A record without cells is blank too, since all_of holds for an empty range.
bool Blank(const table::Record& record) {
    const auto cells = record.Cells();
    return std::all_of(cells.begin(), cells.end(),
                       [&](const table::Cell& cell) { return Trimmed(record.TextOf(cell)).empty(); });
}

// The two marks are looked for in different rows: a merge down leaves its copy in the lower row, a
// merge across leaves its copies in the upper row itself. One such cell is enough.
bool MergedInto(const table::Record& above, const table::Record& row) {
    const auto copied = [](const table::Record& record, table::Copy copy) {
        const auto cells = record.Cells();
        return std::any_of(cells.begin(), cells.end(), [&](const table::Cell& cell) { return cell.copy == copy; });
    };
    return copied(row, table::Copy::FromAbove) || copied(above, table::Copy::FromLeft);
}

} // namespace

// Keeps the order and the repeats of `given`; keys the check has no column for are dropped.
std::vector<std::string> GivenKeys(const Check& check, const std::vector<Given>& given) {
    std::vector<std::string> keys;
    for (const Given& value : given) {
        if (HasColumn(check, value.key)) keys.push_back(value.key);
    }
    return keys;
}

std::string CheckLabel(const Check& check) {
    return std::string(check.keyword) + "（" + check.title + "）";
}

// The first reason that holds is given, so the order counts: an unreadable sheet comes before an
// empty one, and several fitting checks before the nearest. The test that lackingKeys is not empty
// is needed because all_of would hold for no keys.
std::string Recognition::Why() const {
    if (error) return error->message;
    if (problem) return problem->column.empty() ? problem->reason : "列“" + problem->column + "”" + problem->reason;
    if (empty) return "工作表是空的";
    if (fitting.size() > 1) {
        std::string names;
        // The last name is joined by "和 ", those between by "、": three checks read "A、B和 C".
        for (std::size_t i = 0; i < fitting.size(); ++i)
            names += (i == 0 ? "" : i + 1 == fitting.size() ? "和 " : "、") + CheckLabel(*fitting[i]);
        return "表头同时符合 " + names;
    }
    if (!nearest && captions.empty()) return kNoHeader;
    // A header that lacks only values one gives for the whole sheet (the climate zone).
    if (!lackingKeys.empty() && std::all_of(lackingKeys.begin(), lackingKeys.end(), [](const std::string& key) {
            return key == "zone";
        }))
        return std::string("缺少统一取值：气候区（用 --set zone=… 给出，可写 ") + cop2015::ZoneNames() + "）";
    if (!nearest) {
        // A header of words none of the checks reads: what they were.
        std::string names;
        std::size_t listed = 0;
        for (const ColumnCaption& caption : captions) {
            const std::string text = OneLine(Trimmed(caption.text));
            if (text.empty()) continue;
            // Captions without text do not count. Six are named, and a seventh turns into "…".
            if (++listed > 6) {
                names += "…";
                break;
            }
            names += (names.empty() ? "" : "、") + ShowText(text);
        }
        return "表头里没有认得的列名：" + names;
    }
    return "最接近 " + CheckLabel(*nearest) + "，缺少列 " + lacking;
}

std::optional<HeaderBand> FindHeader(const Check& check, std::span<const table::Record> rows,
                                     const std::vector<HeaderMap>& maps,
                                     const std::vector<std::string>& givenKeys) {
    // `line` is the row's place in the sheet and not its index, since blank rows are left out. The
    // limit is on where a header starts; ReadBand may take in rows below it.
    for (std::size_t i = 0; i < rows.size() && rows[i].line <= kHeaderRows; ++i) {
        if (!MayBeCaptions(rows[i])) continue;
        HeaderBand band = ReadBand(rows, i);
        if (!FitOf(check, band.captions, maps, givenKeys).Fits(check)) continue;
        // Rows above that fit without the band's top are a title or notes, unless a merge ties
        // them: a caption merged down, or a group's caption merged across.
        for (std::size_t j = i + band.rows; j-- > i + 1;) {
            // j runs from the band's last row up to its second: with i = 2 and three rows it is 4,
            // then 3. A merge between two rows makes them one header, so it ends the search
            // altogether and the whole band is returned.
            if (MergedInto(rows[j - 1], rows[j])) break;
            HeaderBand lower = ReadBand(rows, j);
            if (FitOf(check, lower.captions, maps, givenKeys).Fits(check)) return lower;
        }
        return band;
    }
    return std::nullopt;
}

// The user's maps go first because AnswerOf takes the first that matches: where both name a
// column, the user's decides.
std::vector<HeaderMap> MapsFor(const std::vector<HeaderMap>& maps, const Recognition& recognition) {
    std::vector<HeaderMap> all = maps;
    if (recognition.chosen) all.insert(all.end(), recognition.chosen->maps.begin(), recognition.chosen->maps.end());
    return all;
}

// Ends in one of three ways: one check fits and is chosen; several fit and `check` stays null; or
// none fits and `nearest` may be set. A chosen check can still come with a `problem`, so callers
// must look at both.
Recognition Recognise(table::Source& rows, const std::vector<HeaderMap>& userMaps,
                      const std::vector<Given>& given, std::span<const ColumnChoice> choices,
                      Standard standard) {
    std::vector<table::Record> first;
    table::Record record;
    bool beyond = false; // the sheet has rows below those a header may be in
    while (rows.Next(record)) {
        if (record.line > kHeaderReach) {
            beyond = true;
            break;
        }
        if (!Blank(record)) first.push_back(record);
    }
    Recognition recognition;
    // An error counts here where no row with text came before it; otherwise the rows read so far
    // are judged.
    if (rows.Error() && first.empty()) {
        recognition.error = rows.Error();
        return recognition;
    }
    recognition.empty = first.empty() && !beyond;

    // A header whose columns were chosen by hand is read as chosen, for that check alone.
    std::span<const Check> candidates = Checks(standard);
    for (std::size_t i = 0; !choices.empty() && i < first.size() && first[i].line <= kHeaderRows; ++i) {
        if (!MayBeCaptions(first[i])) continue;
        const ColumnChoice* choice = FindChoice(choices, HeaderKey(ReadBand(first, i).captions));
        const Check* check = choice ? FindCheck(choice->check, standard) : nullptr;
        // A choice for a check that this standard does not have is passed over, and the search
        // goes on with the next row.
        if (!check) continue;
        recognition.chosen = *choice;
        // A span over the found check itself and not a copy, since `fitting` and `nearest` keep
        // its address.
        candidates = std::span<const Check>(check, 1);
        break;
    }
    // Must follow the search above, as MapsFor reads recognition.chosen.
    const std::vector<HeaderMap> maps = MapsFor(userMaps, recognition);

    // Each check whose header is among the first rows.
    for (const Check& check : candidates) {
        const std::vector<std::string> givenKeys = GivenKeys(check, given);
        const std::optional<HeaderBand> band = FindHeader(check, first, maps, givenKeys);
        if (!band) continue;
        recognition.fitting.push_back(&check);
        // Further checks are counted but not read: the header's details are those of the first.
        if (recognition.fitting.size() > 1) continue;
        recognition.headerColumns = FitOf(check, band->captions, maps, givenKeys).columns;
        recognition.headerLine = band->firstLine;
        recognition.captions = band->captions;
        const auto layout = ReadHeader(check, band->captions, maps, given);
        if (const Problem* problem = std::get_if<Problem>(&layout)) recognition.problem = *problem;
    }
    if (recognition.fitting.size() == 1) {
        recognition.check = recognition.fitting.front();
        return recognition;
    }
    if (!recognition.fitting.empty()) {
        // These belonged to the first fitting check, and with several none is chosen.
        recognition.headerColumns.clear();
        recognition.problem.reset();
        return recognition;
    }
    // None: the check a header row's quantities point to most surely, then whose required inputs
    // it supplies most of. A tag and a type point nowhere.
    std::pair<std::size_t, std::size_t> best{0, 0};
    for (const Check& check : candidates) {
        const std::vector<std::string> givenKeys = GivenKeys(check, given);
        for (std::size_t i = 0; i < first.size() && first[i].line <= kHeaderRows; ++i) {
            if (!MayBeCaptions(first[i])) continue;
            const HeaderBand band = ReadBand(first, i);
            const HeaderFit fit = FitOf(check, band.captions, maps, givenKeys);
            const std::pair<std::size_t, std::size_t> score{fit.weight, fit.own};
            // Pairs compare by weight first, then by the inputs supplied: (3, 1) beats (2, 5). An
            // equal score does not replace the best, so the earlier check and the upper row win
            // ties. A score of (0, 0) leaves `nearest` null.
            if (score <= best) continue;
            best = score;
            recognition.nearest = &check;
            recognition.lacking = fit.lackingText;
            recognition.lackingKeys = fit.lacking;
            recognition.headerColumns = fit.columns;
            recognition.headerLine = band.firstLine;
            recognition.captions = band.captions;
        }
    }
    // Nothing near: the captions a header may have, for columns to be chosen from by hand.
    for (std::size_t i = 0; !recognition.nearest && i < first.size() && first[i].line <= kHeaderRows; ++i) {
        if (!MayBeCaptions(first[i])) continue;
        HeaderBand band = ReadBand(first, i);
        if (HeaderKey(band.captions).size() < 2) continue;
        // `nearest` stays null and headerLine 0, by which Why knows to list the captions' words.
        recognition.captions = std::move(band.captions);
        break;
    }
    return recognition;
}

} // namespace batch
