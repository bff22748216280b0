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
    bool HasRange() const { return low <= high; }
};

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
// The unit names of a quantity, for a message: "m、kPa、MPa、ft".
std::string UnitNames(Quantity quantity);

// A character as captions are compared: full-width ASCII as ASCII, capitals in lower case, Δ as
// △ and Σ as ∑, 【】 as [], superscript digits as digits, list marks (、·) as blanks.
char32_t FoldedCharacter(char32_t c);

// A caption split into its name and the unit written with it: in brackets at its end ((), （），
// [], 【】) or after a comma. "扬程(kPa)" is 扬程 in kPa; "Capacity, kW" Capacity in kW.
struct Caption {
    std::string name;
    std::string unit; // "" where none is written
};
Caption SplitCaption(std::string_view text);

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
