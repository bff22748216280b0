// The names a schedule's header may give each of a check's columns: the English key, the
// dialog's caption for it, short Chinese names, and what the user maps with --map.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "schedule/check/checks.h"

namespace batch {

// --map KEY=表头: the header text `header` names the column `key`.
struct HeaderMap {
    std::string key;
    std::string header;
};

// A header text as it is matched: no white space, full-width letters, digits, brackets and
// punctuation as their ASCII forms, ASCII letters in lower case, Δ as △ and Σ as ∑, and no
// colon at the end. "额定制冷量（kW）：" and "额定制冷量 (kW)" both give "额定制冷量(kw)".
std::string NormalizedHeader(std::string_view text);

// The check's column a header text names, if any; the user's maps first.
std::optional<std::string> ColumnKey(const Check& check, std::string_view header,
                                     const std::vector<HeaderMap>& maps);

// Each of the check's columns with the names it may have, one line each, for --help.
std::string AcceptedNames(const Check& check);

// The names a column may have besides its key (the dialog's caption first, as the dialog
// writes it), for the tests that hold them against the dialogs.
std::vector<std::string> ColumnNames(const Check& check, std::string_view key);

} // namespace batch
