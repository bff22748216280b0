/*
 * Looks up, replaces and drops column choices by their header's captions, and converts them to and
 * from a tab-separated text. The header is the identity throughout: Remember and ReadColumnChoices
 * both leave at most one choice for the header they store. Writing checks nothing, while reading
 * drops each block that Usable rejects, so a choice can be written and still not come back. The
 * writer and the reader share the line words and the field counts, which have to change together.
 */
#include "schedule/check/column_choice.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "schedule/check/checks.h"
#include "schedule/text/escape.h"

namespace batch {

namespace {

// Captions as matched have no white space: a tab parts them, a line ends a record.
constexpr char kFirstLine[] = "zembrook column choices 1";
constexpr char kHeader[] = "header";
constexpr char kCheck[] = "check";
constexpr char kMap[] = "map";

// Yields at least one field, even for an empty line, and keeps empty ones: a map line with neither
// caption nor unit still splits into four. The views point into the caller's text.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t at = 0;;) {
        const std::size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
        if (tab == std::string_view::npos) return fields;
        at = tab + 1;
    }
}

// A choice fit to use: its check exists and each map names one of its inputs, once. Under
// either standard: a chiller's choice made under 2015 may map its climate zone.
bool Usable(const ColumnChoice& choice) {
    if (choice.header.empty()) return false;
    for (std::size_t i = 0; i < choice.maps.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (choice.maps[j].key == choice.maps[i].key) return false;
        }
    }
    // One standard must know both the check and all the keys; keys that fit only when the two
    // standards are taken together do not pass. A choice with no maps passes.
    return std::ranges::any_of(std::array{Standard::Gb2005, Standard::Gb2015}, [&](Standard standard) {
        const Check* check = FindCheck(choice.check, standard);
        return check && std::ranges::all_of(choice.maps, [&](const HeaderMap& map) { return TermOf(*check, map.key) != nullptr; });
    });
}

} // namespace

std::vector<std::string> HeaderKey(std::span<const ColumnCaption> captions) {
    std::vector<std::string> key;
    for (const ColumnCaption& caption : captions)
        key.push_back(NormalizedHeader(caption.text));
    // Only the right end is trimmed. An empty caption between others stays, as it holds the place
    // of a column, and a header of empty captions alone gives an empty key, which FindChoice never
    // matches.
    while (!key.empty() && key.back().empty())
        key.pop_back();
    return key;
}

const ColumnChoice* FindChoice(std::span<const ColumnChoice> choices, const std::vector<std::string>& header) {
    if (header.empty()) return nullptr;
    for (const ColumnChoice& choice : choices) {
        // The captions must agree in number, order and text. The pointer leads into the caller's
        // storage, so it does not outlive a Remember or Forget on that list.
        if (choice.header == header) return &choice;
    }
    return nullptr;
}

void Remember(std::vector<ColumnChoice>& choices, ColumnChoice choice) {
    // The choice was taken by value, so its header stays intact while the old entry is erased. The
    // replacement goes to the end of the list, not to the old place.
    Forget(choices, choice.header);
    choices.push_back(std::move(choice));
}

void Forget(std::vector<ColumnChoice>& choices, const std::vector<std::string>& header) {
    std::erase_if(choices, [&](const ColumnChoice& choice) { return choice.header == header; });
}

std::string WriteColumnChoices(std::span<const ColumnChoice> choices) {
    std::string text = kFirstLine;
    text += '\n';
    const auto field = [&](std::string_view value) {
        text += '\t';
        text += value;
    };
    for (const ColumnChoice& choice : choices) {
        // The empty line closes the block before it when the text is read back.
        text += '\n';
        text += kHeader;
        for (const std::string& caption : choice.header)
            field(caption);
        text += '\n';
        text += kCheck;
        field(choice.check);
        text += '\n';
        for (const HeaderMap& map : choice.maps) {
            text += kMap;
            field(map.key);
            // The map's caption is normalized only here, which also rids it of the tabs and line
            // ends that would split the record; key and unit go out as they are.
            field(NormalizedHeader(map.header));
            field(map.unit);
            text += '\n';
        }
    }
    return text;
}

std::vector<ColumnChoice> ReadColumnChoices(std::string_view text, std::string* problem) {
    std::vector<ColumnChoice> choices;
    std::optional<ColumnChoice> choice;
    bool broken = false;
    int lineNumber = 0;
    int firstBroken = 0;
    // The later of two choices for one header counts: each header's place, found at once.
    std::map<std::vector<std::string>, std::size_t> places;
    const auto end = [&] {
        if (choice && !broken && Usable(*choice)) {
            // A repeated header overwrites the entry at its first place, so the order is that of
            // first appearance. A later block that is broken or unusable never gets here and
            // leaves the earlier one standing.
            const auto [at, added] = places.try_emplace(choice->header, choices.size());
            if (added) choices.push_back(std::move(*choice));
            else choices[at->second] = std::move(*choice);
        }
        choice.reset();
        broken = false;
    };
    bool first = true;
    // With <=, a text ending in a line end gives one more, empty line, and an empty text still
    // reaches the first-line test and is refused.
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t next = text.find('\n', at);
        if (next == std::string_view::npos) next = text.size();
        std::string_view line = text.substr(at, next - at);
        at = next + 1;
        ++lineNumber;
        // Without this, a file with CRLF ends would fail on its first line, and units would carry
        // the stray character.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) {
            first = false;
            if (line != kFirstLine) {
                if (problem) {
                    // Cutting at the last space drops the version number, so the same words with a
                    // 2 are reported as a newer version's and other text as no record at all.
                    const std::string_view ours = std::string_view(kFirstLine).substr(0, std::string_view(kFirstLine).rfind(' '));
                    *problem = line.starts_with(ours) ? "由较新版本的程序写成" : "不是指定列记录";
                }
                return {};
            }
            continue;
        }
        if (line.empty()) {
            end();
            continue;
        }
        const std::vector<std::string_view> fields = Fields(line);
        if (fields[0] == kHeader) {
            // A header line also closes the block before it, so a lost empty line does not merge
            // two choices.
            end();
            choice.emplace();
            for (std::size_t i = 1; i < fields.size(); ++i)
                choice->header.emplace_back(fields[i]);
        } else if (!choice) {
            // Lines outside a block, such as a map line after an empty line, are passed over and
            // not counted as damage.
            continue;
        } else if (fields[0] == kCheck && fields.size() == 2) {
            choice->check = std::string(fields[1]);
        } else if (fields[0] == kMap && fields.size() == 4) {
            choice->maps.push_back({std::string(fields[1]), std::string(fields[2]), std::string(fields[3])});
        } else {
            // An unknown word or a wrong number of fields spoils the whole block, but reading goes
            // on with the next one.
            broken = true;
            if (firstBroken == 0) firstBroken = lineNumber;
        }
    }
    // Needed where the text stops without a line end; otherwise the block is already closed and
    // this does nothing.
    end();
    // Usable blocks that name what this program no longer has are no damage; broken ones are.
    if (problem && firstBroken > 0) *problem = "第 " + std::to_string(firstBroken) + " 行的记录已损坏";
    return choices;
}

} // namespace batch
