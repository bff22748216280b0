// What both viewers print around the grid, word for word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hesklor {

struct StandardTable;

inline constexpr char kChooseHint[] = "双击表中的数值即可选取（或选中后按 Enter 键）。";
inline constexpr char kCloseText[] = "关闭";

// Said in place of the grid when the viewer has no table of that title.
std::string MissingTableMessage(std::string_view title);

// The table's notes as printed under it, one line each: "注：" before a single note, numbered
// lines when there are several. None when the table has no notes.
std::vector<std::string> NoteLines(const StandardTable& table);

} // namespace hesklor
