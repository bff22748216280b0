// Columns chosen by hand for a header (指定列 in the window): the check its sheet is for and the
// column of each input, remembered by the header's captions so that the next schedule drawn from
// the same template is read the same way at once.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "schedule/check/header_band.h"
#include "schedule/check/headers.h"

namespace batch {

struct ColumnChoice {
    std::vector<std::string> header; // the header's captions as matched (HeaderKey)
    std::string check;               // its keyword
    // Every input of the check: its column's caption (and the unit where the caption has none),
    // or no caption for an input read from no column.
    std::vector<HeaderMap> maps;
};

// A header as choices are kept for it: each caption as matched, without the empty ones at the
// right (a template's spare columns).
std::vector<std::string> HeaderKey(std::span<const ColumnCaption> captions);

// The choice made for this header, if any.
const ColumnChoice* FindChoice(std::span<const ColumnChoice> choices, const std::vector<std::string>& header);

// Keeps `choice` in place of one made before for the same header; or forgets that one.
void Remember(std::vector<ColumnChoice>& choices, ColumnChoice choice);
void Forget(std::vector<ColumnChoice>& choices, const std::vector<std::string>& header);

// The choices as a settings file holds them (UTF-8 text, a block of lines a choice), and back;
// a block that cannot be read, or names a check or an input there is not, is left out. Where
// the file is not one this program reads (another kind, a later version) or a block is
// damaged, `problem` says so. Read in time in proportion to the text.
std::string WriteColumnChoices(std::span<const ColumnChoice> choices);
std::vector<ColumnChoice> ReadColumnChoices(std::string_view text, std::string* problem = nullptr);

} // namespace batch
