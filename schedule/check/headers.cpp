/*
 * Matches one column's caption against a check's inputs, and gives the words those inputs go by.
 * AnswerOf tries three sources in falling order of sureness: the maps, the input's key, then the
 * words of its term. It then settles the unit, or gives a refusal that still carries the key.
 * Captions and mapped headers go through NormalizedHeader before they are compared. DialogCaption
 * and AcceptedNames work the other way, from an input to the words shown for it. No state is kept
 * between calls.
 */
#include "schedule/check/headers.h"

#include <algorithm>

#include "res/dialogs.h"
#include "schedule/text/escape.h"

namespace batch {

namespace {

// Ties an input to the dialog control that stands for it. The keyword and the key are matched
// together, since "efficiency" stands under ehr, fan and water with a control of its own in each.
struct DialogField {
    const char* keyword;
    const char* key;
    const DialogTemplate* dialog;
    int control;
    bool label; // the control is the caption itself (the limit's label), not a field beside one
};

// Searched from the top. An input without a row here has a null caption, and AcceptedNames then
// lists its term's words alone.
const DialogField kDialogFields[] = {
    {"cop", "capacity", &kCopDialog, IDC_COP_CAPACITY, false},
    {"cop", "cop", &kCopDialog, IDC_COP_VALUE, false},
    {"ehr", "shaft_power", &kEhrDialog, IDC_EHR_SHAFT_POWER, false},
    {"ehr", "heat_load", &kEhrDialog, IDC_EHR_HEAT_LOAD, false},
    {"ehr", "efficiency", &kEhrDialog, IDC_EHR_EFFICIENCY, false},
    {"ehr", "delta_t", &kEhrDialog, IDC_EHR_DELTA_T, false},
    {"ehr", "length", &kEhrDialog, IDC_EHR_LENGTH, false},
    {"fan", "pressure", &kPclDialog, IDC_PCL_PRESSURE, false},
    {"fan", "efficiency", &kPclDialog, IDC_PCL_EFFICIENCY, false},
    {"fan", "limit", &kPclDialog, IDC_PCL_LIMIT_LABEL, true},
    {"water", "head", &kWstEERDialog, IDC_WST_HEAD, false},
    {"water", "delta_t", &kWstEERDialog, IDC_WST_DELTA_T, false},
    {"water", "efficiency", &kWstEERDialog, IDC_WST_EFFICIENCY, false},
    {"water", "limit", &kWstEERDialog, IDC_WST_LIMIT_LABEL, true},
};

// The range from tab to carriage return takes in line feeds, so a caption broken over two lines in
// its cell matches the same caption on one line. 0xA0 is the no-break space, 0x3000 the
// ideographic one.
bool IsSpace(char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xA0 || c == 0x3000;
}

// Null where the check has no such input. A map for a key of another check thus decides nothing in
// AnswerOf, which goes on to the key and the words.
const CheckInput* InputOf(const Check& check, std::string_view key) {
    for (const CheckInput& input : check.inputs) {
        if (key == input.key) return &input;
    }
    return nullptr;
}

// The check's input whose key a caption is: "capacity", "Shaft_Power".
const CheckInput* InputByKey(const Check& check, const ColumnCaption& caption) {
    // The whole text goes first, then the name without its unit, so a key with a unit in brackets
    // behind it is still found.
    for (const std::string& text : {caption.text, caption.name}) {
        const std::string name = NormalizedHeader(text);
        for (const CheckInput& input : check.inputs) {
            // The key is compared as it stands, so an input's key must itself be in normalized
            // form: lower case, without spaces.
            if (name == input.key) return &input;
        }
    }
    return nullptr;
}

// Cuts by the colon's size in bytes, as the full-width one takes three in UTF-8.
std::string WithoutColon(std::string_view name) {
    for (const std::string_view colon : {"：", ":"}) {
        if (name.ends_with(colon)) name.remove_suffix(colon.size());
    }
    return std::string(name);
}

} // namespace

// Folds each character before testing it, so one test serves both widths. Text of nothing but
// spaces and colons comes out empty, which AnswerOf takes as no caption, or as a map to no column.
std::string NormalizedHeader(std::string_view text) {
    std::string normalized;
    for (std::size_t i = 0; i < text.size();) {
        // NextCodePoint moves i on; the loop has no step of its own.
        const char32_t c = FoldedCharacter(NextCodePoint(text, i));
        if (!IsSpace(c)) AppendUtf8(c, normalized);
    }
    while (!normalized.empty() && normalized.back() == ':')
        normalized.pop_back();
    return normalized;
}

// Reads the letters as digits 1 to 26 in base 26, without a zero: "@AA" gives 1, then 1 * 26 + 1 =
// 27, so index 26. The size limit counts the "@" and leaves one to three letters, which keeps the
// sum far from overflow.
std::optional<std::size_t> ColumnByLetters(std::string_view header) {
    header = Trimmed(header);
    if (header.size() < 2 || header.size() > 4 || header.front() != '@') return std::nullopt;
    std::size_t column = 0;
    for (const char c : header.substr(1)) {
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper < 'A' || upper > 'Z') return std::nullopt;
        column = column * 26 + static_cast<std::size_t>(upper - 'A' + 1);
    }
    return column - 1;
}

// Undoes ColumnByLetters. One is taken off before both the remainder and the division because
// there is no zero digit: column 26 has n = 27, gives 'A', goes on with n = 1 and gives 'A' again.
std::string ColumnLetters(std::size_t column) {
    std::string letters;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

std::string LetteredHeader(std::size_t column) {
    std::string header = "@";
    header += ColumnLetters(column);
    return header;
}

// Callers must look at `refusal` and not judge by `unit`: a caption that lacks a needed unit is
// refused with `unit` filled in.
std::optional<ColumnAnswer> AnswerOf(const Check& check, const ColumnCaption& caption,
                                     const std::vector<HeaderMap>& maps, std::size_t column) {
    // Stands before the maps, so a column without a caption answers nothing even where a map names
    // its letter.
    if (NormalizedHeader(caption.text).empty()) return std::nullopt;
    ColumnAnswer answer;
    const CheckInput* input = nullptr;
    bool needsUnit = false;
    std::string_view unit = caption.unit;
    for (const HeaderMap& map : maps) {
        const std::string mapped = NormalizedHeader(map.header);
        if (mapped.empty()) continue;
        const std::optional<std::size_t> lettered = ColumnByLetters(map.header);
        // A header that reads as letters is compared by place alone, not by text. The first map
        // that matches ends the search, so the order of `maps` decides.
        if (lettered ? *lettered == column
                     : mapped == NormalizedHeader(caption.text) || mapped == NormalizedHeader(caption.name)) {
            input = InputOf(check, map.key);
            answer.strength = 3;
            if (unit.empty()) unit = map.unit;
            break;
        }
    }
    // The words in brackets count too: a qualifier written there excludes the input as one in the
    // name does.
    const std::string words = caption.name + " " + caption.notes;
    if (!input && (input = InputByKey(check, caption))) {
        answer.strength = 2;
        if (ExcludingQualifier(*FindTerm(input->term), words)) return std::nullopt;
    }
    if (!input) {
        // The terms the caption's words answer to, among the check's inputs; where one word is
        // several inputs' (efficiency), the one whose unit the caption writes.
        const std::vector<TermMatch> matches = MatchTerms(caption.name);
        const TermMatch* chosen = nullptr;
        for (const TermMatch& match : matches) {
            // A qualifier changes the quantity: a heating COP is no cooling COP.
            if (ExcludingQualifier(*match.term, words)) continue;
            // Text about a quantity is not the quantity: a curve's name is no capacity.
            if (!match.exact && match.term->IsNumber() && NamesText(caption.name)) continue;
            for (const CheckInput& each : check.inputs) {
                if (each.term != std::string_view(match.term->key)) continue;
                // The first input found stays unless a later one's quantity has the caption's unit
                // and the first one's has not.
                const bool unitFits = FindUnit(match.term->quantity, caption.unit).has_value();
                if (input && !unitFits) continue;
                if (input && FindUnit(FindTerm(input->term)->quantity, caption.unit)) continue;
                input = &each;
                chosen = &match;
            }
        }
        if (chosen) {
            answer.strength = chosen->exact ? 2 : 1;
            answer.length = chosen->length;
            needsUnit = chosen->needsUnit;
        }
    }
    if (!input) return std::nullopt;
    // An input chosen to come from no column is no column's by its words either.
    if (answer.strength < 3 && std::any_of(maps.begin(), maps.end(), [&](const HeaderMap& map) {
            // This also drops a match by the input's key. A column that a map names outright has
            // strength 3 and keeps the input.
            return map.key == input->key && NormalizedHeader(map.header).empty();
        }))
        return std::nullopt;
    answer.key = input->key;
    const Term& term = *FindTerm(input->term);
    // Two units for one column: neither is assumed.
    if (!caption.problem.empty() && term.IsNumber()) {
        // Text inputs pass this test, as their units do not matter.
        answer.refusal = caption.problem;
        return answer;
    }
    answer.unit = FindUnit(term.quantity, unit);
    if (!answer.unit) {
        // A word within a caption whose unit is another quantity's ("MIN. CAPACITY TURNDOWN (%)")
        // does not make it this input; a unit we do not know, or a caption that is the input, is
        // refused, never read as ours.
        if (answer.strength == 1 && IsUnitText(unit)) return std::nullopt;
        answer.refusal = "单位“" + ShowText(unit) + "”不是" + term.name + "的单位（" + term.name +
                         "可以写作：" + UnitNames(term.quantity) + "）";
    } else if (needsUnit && unit.empty()) {
        answer.refusal = "没有写单位：" + ShowText(caption.name) + " 可能是 W/W，也可能是 Btu/(W·h)，请在列名里写明";
    }
    return answer;
}

const char* DialogCaption(const Check& check, std::string_view key) {
    for (const DialogField& field : kDialogFields) {
        if (field.keyword == std::string_view(check.keyword) && key == field.key)
            return field.label ? ControlText(*field.dialog, field.control) : CaptionOf(*field.dialog, field.control);
    }
    return nullptr;
}

std::string AcceptedNames(const Check& check) {
    std::string text;
    for (const CheckInput& input : check.inputs) {
        const Term& term = *FindTerm(input.term);
        std::string line = input.key;
        // Pads the key to 13 bytes, with two spaces at least: "cop" grows to 13, "shaft_power"
        // from 11 to 13, a key of 12 to 14.
        line.resize(std::max<std::size_t>(line.size() + 2, 13), ' ');
        std::vector<std::string> words;
        if (const char* caption = DialogCaption(check, input.key)) words.push_back(WithoutColon(caption));
        for (const char* word : term.words) {
            // A leading '!' in the vocabulary is not part of the word shown. The dialog's caption
            // went in first, so a word equal to it is not listed twice.
            const std::string shown = word[0] == '!' ? word + 1 : word;
            if (std::find(words.begin(), words.end(), shown) == words.end()) words.push_back(shown);
        }
        for (std::size_t i = 0; i < words.size(); ++i)
            line += (i > 0 ? "、" : "") + words[i];
        const std::string units = UnitNames(term.quantity);
        // A lone unit is left out; the list is written where there is a choice.
        if (!units.empty() && units.find("、") != std::string::npos) line += "；单位 " + units;
        text += line + "\n";
    }
    return text;
}

} // namespace batch
