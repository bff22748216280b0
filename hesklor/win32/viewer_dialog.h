// The viewer's window: the standard's name and the table's title above the grid, the notes and
// how to choose below it, then 关闭; for a title it has no table of, a sentence saying so in
// place of the grid. A dialog of the system's dialog manager in 宋体 9 pt, like the program's
// own, sized to its texts as measured in that font at the window's DPI.
// Plain types only: the public class's side (query_dlg_controlor.cpp) never sees <windows.h>.
#pragma once

#include <optional>
#include <string>

#include "platform/handles.h"

namespace hesklor {
struct StandardTable;
} // namespace hesklor

namespace hesklor::win32 {

// The cell the user chose: its text and where it stands in the table.
struct ChosenCell {
    std::string text;
    int row;
    int column;
};

// Shows the viewer modally over `owner` (none: over the window in use). The chosen cell;
// nothing when the user left without a choice.
std::optional<ChosenCell> RunTableViewer(platform::WindowHandle owner, const std::string& standardName,
                                         const std::string& title, const StandardTable* table);

} // namespace hesklor::win32
