// The link to the table viewer: show a table of the standard, take the chosen cell's text.
#pragma once

#include <optional>

#include "platform/types.h"

// Shows the table with this title. Returns the chosen cell's text; nothing when the user left
// without a choice, or chose an empty cell (after saying the data is invalid).
std::optional<CString> QueryStandardTable(const char* tableTitle);
