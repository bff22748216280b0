// A caption read whole: its name, the notes and qualifiers in its brackets, and its unit, which
// may stand in brackets ((kW), 【kPa】, {W}), after a comma (Capacity, kW), after a slash (扬程/kPa)
// or a blank (FLOW GPM, 温差 °F). A part that is or looks like a unit is the caption's unit, known
// or not: it is never dropped. Two units are a problem, never a choice.
#pragma once

#include <string>
#include <string_view>

namespace batch {

struct Caption {
    std::string name;
    std::string unit;    // as written; "" where none is
    std::string notes;   // the words in its brackets that are no unit: (MAX.), (制热), (单台)
    std::string problem; // why it cannot be read: two units
};
Caption SplitCaption(std::string_view text);

// "写了两个单位：“kW”和“RT”": a column whose units disagree.
std::string TwoUnits(std::string_view first, std::string_view second);
// Whether two texts name the same unit as written ("m³/h" and "m3/h").
bool SameUnitText(std::string_view first, std::string_view second);

bool IsOpeningBracket(char32_t c);
bool IsClosingBracket(char32_t c);
// `text` without the white space around it, the ideographic space included.
std::string_view TrimmedCaption(std::string_view text);

} // namespace batch
