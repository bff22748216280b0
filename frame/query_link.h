// The link to the table viewer: show a table of the standard, take the chosen cell's text.
#pragma once

#include <optional>

#include "frame/messages.h"
#include "platform/types.h"

// Shows the table with this title. Returns the chosen cell's text; nothing when the user left
// without a choice, or chose an empty cell (after saying the data is invalid).
std::optional<CString> QueryStandardTable(const char* tableTitle);

// The same, for the cell itself: its text and its name by its headers ("两管制定风量系统/办公
// 建筑/粗效过滤"), so that of two cells holding one value the one chosen is named. The viewer
// heads the table with `standardName`.
struct ChosenTableCell {
    CString text;
    CString name;
};
std::optional<ChosenTableCell> QueryStandardTableCell(const char* tableTitle,
                                                     const char* standardName = kStandardName);
