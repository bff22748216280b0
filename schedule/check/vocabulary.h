// What a schedule's columns hold, as engineers caption them: the terms (制冷量, 扬程, …) with the
// words a caption uses for each, the units each quantity is written in with their factors to
// the standard's unit, and the range each term has in real equipment. Three tables of data, in
// this one place: columns are read through them, and --help and the user notes list them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

enum class Quantity : unsigned char {
    Text,        // names, types, table cells: read as written
    Flag,        // 是/否
    Thermal,     // heat or cold, kW
    Power,       // electric or shaft power, kW
    Cop,         // a chiller's efficiency, W/W
    Head,        // pump head, m of water
    Pressure,    // fan pressure, Pa
    Flow,        // water flow, m³/h
    TemperatureDifference, // ℃
    Length,      // m
    Percent,     // an efficiency, %
    Limit,       // a limit as the standard's table writes it
    AirFlow,     // a fan's air volume, m³/h: no input, but a sign of a fan schedule
};

// A unit a caption may name. A value in it becomes the standard's unit as value × multiply ÷
// divide (exact decimal factors, one rounding: 24 ft is 7.3152 m), or for an inverse unit (a
// chiller's kW/RT) as multiply ÷ (value × divide).
struct Measure {
    Quantity quantity;
    const char* name;                   // as messages and the 计算书 write it: "ft H₂O"
    std::vector<const char*> spellings; // as captions write it
    double multiply = 1;
    double divide = 1;
    bool inverse = false;

    double ToStandard(double value) const;
    bool IsStandard() const { return multiply == 1 && divide == 1 && !inverse; }
};

// What a column holds: its key (as --map and JSON name it), its name in Chinese (for lines and
// the columns of converted values), its quantity, the words captions use for it, and the
// range it has in real equipment, in the standard's unit.
struct Term {
    const char* key;
    const char* name;
    Quantity quantity;
    std::vector<const char*> words;
    double low = 1, high = 0; // low > high: no range
    // The term a column of this one is often taken for, though it is not: 机外余压 for 全压.
    const char* notFor = nullptr;
    // The check a column of this term points to, though the check reads none of it: 风量, a fan.
    const char* suggests = nullptr;
    bool HasRange() const { return low <= high; }
    bool IsNumber() const { return quantity != Quantity::Text && quantity != Quantity::Flag; }
};

// Words that change what a caption's quantity is: a heating COP is no cooling COP, a part-load
// figure no rated COP, an external static pressure no fan total pressure.
struct Qualifier {
    const char* name; // as a message says it: "制热"
    std::vector<const char*> words;
    std::vector<const char*> excludes; // the terms a caption with these words never is
};
std::span<const Qualifier> Qualifiers();
// The qualifier among a caption's words (its name and the notes in its brackets) that rules
// out `term`; null where none does.
const Qualifier* ExcludingQualifier(const Term& term, std::string_view words);
// Whether a caption's name says its column holds text about the quantity, not the quantity:
// "Cooling Capacity Function of Temperature Curve Name".
bool NamesText(std::string_view name);
// Whether a text holds a qualifier's word: "(制热)" is no note but a change of quantity.
bool HasQualifier(std::string_view words);

std::span<const Term> Terms();
const Term* FindTerm(std::string_view key);

// The quantity's standard unit ("kW"; "" for none) and the units it may be written in.
const char* StandardUnitName(Quantity quantity);
std::span<const Measure> Units();
// The unit of `quantity` a caption's unit text names; nothing where it names none of them.
std::optional<Measure> FindUnit(Quantity quantity, std::string_view text);
// Whether the text names a unit of any quantity (a sub-caption that is only a unit, "(kW)"
// or "kW").
bool IsUnitText(std::string_view text);
// The unit a text names: itself, or what its brackets hold.
std::string UnitInside(std::string_view text);
// A unit's text as spellings are compared: "m³/h" and "M3/H" alike.
std::string UnitKey(std::string_view text);
// The unit names of a quantity, for a message: "m、kPa、MPa、ft".
std::string UnitNames(Quantity quantity);

// A character as captions are compared: full-width ASCII as ASCII, capitals in lower case, Δ as
// △ and Σ as ∑, 【】 as [], superscript digits as digits, list marks (、·) as blanks.
char32_t FoldedCharacter(char32_t c);
// A text with each character folded so: "ＶＳＤ" and "vsd", "Water-Cooled" and "water-cooled".
std::string FoldedText(std::string_view text);

// Words a caption may hold in brackets that leave its quantity as it is: (MAX.), (单台), (一用一备).
bool IsNoteText(std::string_view text);
// What a row of units may hold under a column that has none: 台, -, 见说明.
bool IsFillerText(std::string_view text);
// Whether a text is built like a unit (kg/s, m², ft^3, °R) though it may be none we know.
bool LooksLikeUnit(std::string_view text);

// How a caption's name answers to a term: exactly (its name is the word), or by holding the
// word (English words whole); the longer the word, the surer.
struct TermMatch {
    const Term* term = nullptr;
    bool exact = false;
    std::size_t length = 0; // of the word, in bytes
    bool needsUnit = false; // the word does not say the unit (EER: W/W or Btu/(W·h)?)
    bool operator<(const TermMatch& other) const {
        return exact != other.exact ? !exact : length < other.length;
    }
};
// The terms a caption's name answers to best: those with the surest word; several where one
// word is several terms' (efficiency).
std::vector<TermMatch> MatchTerms(std::string_view name);

// "12 – 300 m": a term's range as a message gives it.
std::string RangeText(const Term& term);

// The tables as --help and the user notes print them.
std::string UnitsHelp();
std::string RangesHelp();

} // namespace batch
