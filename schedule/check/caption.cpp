#include "schedule/check/caption.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "schedule/check/row.h"
#include "schedule/check/vocabulary.h"
#include "schedule/text/escape.h"

namespace batch {

namespace {

bool IsBlank(char32_t c) {
    return c == ' ' || c == 0x3000 || c == 0xA0 || (c >= '\t' && c <= '\r');
}

bool IsAsciiText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What a part of a caption is.
enum class Part { Unit, Note };

// A bracket's content: a unit (known, or built like one, or a word in Latin letters that no
// note is), else words that leave the quantity as it is, or qualify it.
Part BracketPart(std::string_view inside) {
    if (IsUnitText(inside)) return Part::Unit;
    const std::string key = UnitKey(inside);
    if (key == "-" || key == "—" || key == "1") return Part::Unit; // a fraction: 效率(-)
    if (IsNoteText(inside) || HasQualifier(inside)) return Part::Note;
    if (LooksLikeUnit(inside)) return Part::Unit;
    return IsAsciiText(inside) && MatchTerms(inside).empty() ? Part::Unit : Part::Note;
}

struct Bracket {
    std::size_t open;   // where the opening bracket starts
    std::string_view inside;
};

// The bracketed group that ends `text`, nested brackets and all: "[W/(m^3/h)]".
std::optional<Bracket> LastBracket(std::string_view text) {
    std::vector<std::pair<std::size_t, char32_t>> points; // start of each code point
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        points.emplace_back(at, NextCodePoint(text, i));
    }
    if (points.empty() || !IsClosingBracket(points.back().second)) return std::nullopt;
    int depth = 0;
    for (std::size_t k = points.size(); k-- > 0;) {
        if (IsClosingBracket(points[k].second)) ++depth;
        if (IsOpeningBracket(points[k].second) && --depth == 0) {
            const std::size_t inside = k + 1 < points.size() ? points[k + 1].first : text.size();
            return Bracket{points[k].first, text.substr(inside, points.back().first - inside)};
        }
    }
    return std::nullopt;
}

std::string_view WithoutColons(std::string_view text) {
    for (bool more = true; more;) {
        more = false;
        for (const std::string_view colon : {"：", ":"}) {
            if (text.ends_with(colon)) {
                text.remove_suffix(colon.size());
                text = TrimmedCaption(text);
                more = true;
            }
        }
    }
    return text;
}

// The words of a name, split at blanks: where each starts and ends.
std::vector<std::pair<std::size_t, std::size_t>> Tokens(std::string_view text) {
    constexpr std::size_t kNone = std::string_view::npos;
    std::vector<std::pair<std::size_t, std::size_t>> tokens;
    std::size_t start = kNone;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const bool blank = IsBlank(NextCodePoint(text, i));
        if (blank && start != kNone) {
            tokens.emplace_back(start, at);
            start = kNone;
        } else if (!blank && start == kNone) {
            start = at;
        }
    }
    if (start != kNone) tokens.emplace_back(start, text.size());
    return tokens;
}

// Whether `rest` names at least as surely as the whole name does: the unit split off is no part
// of the word that names it ("INPUT KW" is input power, not INPUT in kW).
bool NamesWithout(std::string_view whole, std::string_view rest) {
    const std::vector<TermMatch> without = MatchTerms(rest);
    if (without.empty()) return false;
    const std::vector<TermMatch> with = MatchTerms(whole);
    return with.empty() || !(without.front() < with.front());
}

struct Split {
    std::string_view name;
    std::string_view unit;
};

// "FLOW GPM", "温差 °F", "COP kW/RT", "HEAD FT H2O": a unit of one to three words at the end.
std::optional<Split> UnitAfterBlank(std::string_view text) {
    const auto tokens = Tokens(text);
    for (std::size_t k = std::min<std::size_t>(3, tokens.size() - (tokens.empty() ? 0 : 1)); k >= 1; --k) {
        const std::size_t first = tokens.size() - k;
        const std::string_view unit = text.substr(tokens[first].first);
        const std::string_view name = TrimmedCaption(text.substr(0, tokens[first].first));
        if (name.empty()) continue;
        if (IsUnitText(unit) && NamesWithout(text, name)) return Split{name, unit};
        // Built like a unit, though none we know: it is the caption's, to be refused.
        if (k == 1 && LooksLikeUnit(unit) && !MatchTerms(name).empty() && MatchTerms(unit).empty())
            return Split{name, unit};
    }
    return std::nullopt;
}

// "扬程/kPa", "制冷量/RT": the national way of heading a quantity and its unit.
std::optional<Split> UnitAfterSlash(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::size_t width = 0;
        if (text[at] == '/') width = 1;
        else if (text.substr(at).starts_with("／")) width = std::string_view("／").size();
        if (width == 0) continue;
        const std::string_view name = TrimmedCaption(text.substr(0, at));
        const std::string_view unit = TrimmedCaption(text.substr(at + width));
        if (name.empty() || unit.empty()) continue;
        // Two names of one column ("设备编号/TAG", "变频/定频") are no name and unit.
        if (!MatchTerms(unit).empty() && !IsUnitText(unit)) continue;
        if (IsUnitText(unit) || LooksLikeUnit(unit) || IsAsciiText(unit)) return Split{name, unit};
    }
    return std::nullopt;
}

} // namespace

bool IsOpeningBracket(char32_t c) {
    return c == '(' || c == '[' || c == '{' || c == 0xFF08 || c == 0x3010 || c == 0xFF3B || c == 0xFF5B;
}

bool IsClosingBracket(char32_t c) {
    return c == ')' || c == ']' || c == '}' || c == 0xFF09 || c == 0x3011 || c == 0xFF3D || c == 0xFF5D;
}

std::string_view TrimmedCaption(std::string_view text) {
    text = Trimmed(text);
    constexpr std::string_view kIdeographic = "\xE3\x80\x80";
    while (text.starts_with(kIdeographic))
        text.remove_prefix(kIdeographic.size());
    while (text.ends_with(kIdeographic))
        text.remove_suffix(kIdeographic.size());
    return text;
}

std::string TwoUnits(std::string_view first, std::string_view second) {
    std::string text = "写了两个单位：“";
    text += ShowText(first);
    text += "”和“";
    text += ShowText(second);
    text += "”";
    return text;
}

bool SameUnitText(std::string_view first, std::string_view second) {
    return UnitKey(first) == UnitKey(second);
}

Caption SplitCaption(std::string_view text) {
    text = WithoutColons(TrimmedCaption(text));
    std::vector<std::string_view> units; // as they stand, right to left
    std::vector<std::string_view> notes;
    // Brackets at the end, one after another: "流量(m³/h)(单台)", "COP(制热)".
    while (const std::optional<Bracket> bracket = LastBracket(text)) {
        const std::string_view name = TrimmedCaption(text.substr(0, bracket->open));
        if (name.empty()) break; // "(kW)" alone: a unit, or a name in brackets
        const std::string_view inside = TrimmedCaption(bracket->inside);
        if (!inside.empty()) (BracketPart(inside) == Part::Unit ? units : notes).push_back(inside);
        text = WithoutColons(name);
    }
    // "Capacity, kW": a unit after the last comma.
    for (const std::string_view comma : {"，", ","}) {
        const std::size_t at = text.rfind(comma);
        if (at == std::string_view::npos) continue;
        const std::string_view unit = TrimmedCaption(text.substr(at + comma.size()));
        if (IsUnitText(unit)) {
            units.push_back(unit);
            text = TrimmedCaption(text.substr(0, at));
        }
        break;
    }
    if (units.empty()) {
        std::optional<Split> split = UnitAfterBlank(text);
        if (!split) split = UnitAfterSlash(text);
        if (split) {
            units.push_back(split->unit);
            text = split->name;
        }
    }

    Caption caption;
    caption.name = std::string(text);
    for (auto note = notes.rbegin(); note != notes.rend(); ++note) {
        if (!caption.notes.empty()) caption.notes += ' ';
        caption.notes += *note;
    }
    if (!units.empty()) caption.unit = std::string(units.back()); // the first as written
    for (const std::string_view unit : units) {
        if (!SameUnitText(unit, units.back())) {
            caption.problem = TwoUnits(units.back(), unit);
            break;
        }
    }
    return caption;
}

} // namespace batch
