// How one column's caption answers to a check: the input it is (by the user's map, the input's
// key, or the words of its term), how surely, and the unit its caption writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/check/checks.h"
#include "schedule/check/header_band.h"
#include "schedule/check/vocabulary.h"

namespace batch {

// --map KEY=表头: the header text `header` names the column `key`. Chosen in the window (指定列)
// it may also give the column's unit, where its caption has none; and no header at all says
// the input is read from no column, whatever the captions' words.
struct HeaderMap {
    std::string key;
    std::string header;
    std::string unit;
};

// A header text as it is matched: no white space, full-width letters, digits, brackets and
// punctuation as their ASCII forms, ASCII letters in lower case, Δ as △ and Σ as ∑, and no
// colon at the end. "额定制冷量（kW）：" and "额定制冷量 (kW)" both give "额定制冷量(kw)".
std::string NormalizedHeader(std::string_view text);

// A column's answer: its input, how surely (a map, the key itself, a word exactly, a word
// within the caption; the longer the word, the surer), and its unit; or, for a column that
// names an input but writes a unit that is not that input's, why it is refused.
struct ColumnAnswer {
    std::string key;
    int strength = 0; // 3 a map, 2 the key or a word exactly, 1 a word within the caption
    std::size_t length = 0; // of the word within
    std::optional<Measure> unit;
    std::string refusal;

    bool Surer(const ColumnAnswer& other) const {
        return strength != other.strength ? strength > other.strength : strength == 1 && length > other.length;
    }
    bool AsSure(const ColumnAnswer& other) const { return !Surer(other) && !other.Surer(*this); }
};
inline constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);
// `column`: the caption's place in its header, which a map may name by letter ("@E").
std::optional<ColumnAnswer> AnswerOf(const Check& check, const ColumnCaption& caption,
                                     const std::vector<HeaderMap>& maps, std::size_t column = kNoColumn);

// A column by its letters, as a spreadsheet names it: "@E" for the fifth; a repeated caption is
// chosen so. Nothing for a header that names no column so.
std::optional<std::size_t> ColumnByLetters(std::string_view header);
// "E" for the fifth column, "AA" for the 27th; and "@E", the header that names it so.
std::string ColumnLetters(std::size_t column);
std::string LetteredHeader(std::size_t column);

// The caption the check's dialog gives an input's field (with its colon), or null.
const char* DialogCaption(const Check& check, std::string_view key);

// Each of the check's inputs with the words its caption may use and its units, one line
// each, for --help.
std::string AcceptedNames(const Check& check);

} // namespace batch
