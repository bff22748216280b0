// Driving the 设备表校核 window's Win32 controls in-process as a user does: its report-view
// lists read as they show them, header and row clicks, files dropped, the status bar and the
// menu. Plain types only (see win32_driver.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/handles.h"

namespace win32_test {

using platform::WindowHandle;

std::vector<std::string> ListHeaders(WindowHandle list);
// Every row's cells, as the list shows them (each asked of the window as it draws them).
std::vector<std::vector<std::string>> ListRows(WindowHandle list);
// The colours (0x00BBGGRR) a cell's text is drawn in, as the list paints it (no row selected).
std::vector<std::uint32_t> CellTextColours(WindowHandle list, int row, int column);
void ClickHeader(WindowHandle list, int column);
void ClickRow(WindowHandle list, int row);
// Files dropped on the window, as Explorer drops them.
void DropFiles(WindowHandle frame, const std::vector<std::string>& paths);
std::string StatusBarText(WindowHandle frame);
// The menu bar's entry of this command: whether it is enabled, and checked.
bool MenuCommandEnabled(WindowHandle frame, unsigned command);
bool MenuCommandChecked(WindowHandle frame, unsigned command);
// The menu bar's entries as the system draws them: each menu's title, then its entries.
std::vector<std::string> MenuTexts(WindowHandle frame);
// A dialog's control by its ID; whether a check box is ticked.
WindowHandle DialogItem(WindowHandle dialog, int id);
bool IsTicked(WindowHandle button);
// The row a drop-down list has chosen (-1: none); an item's text.
int ChosenItem(WindowHandle combo);
std::string ListItemText(WindowHandle combo, int index);
bool IsEnabled(WindowHandle window);
// A report-view list's columns' widths, its client area's width, and the pixels a text takes
// in its font; the window's outer size (its frame included).
std::vector<int> ListColumnWidths(WindowHandle list);
int ClientWidth(WindowHandle window);
int ListTextWidth(WindowHandle list, const std::string& text);
int OuterWidth(WindowHandle window);
int OuterHeight(WindowHandle window);
// The text beside the status line's progress bar, while it shows.
std::string ProgressText(WindowHandle frame);
// A menu entry chosen: its command sent to the window, as the menu sends it.
void ChooseMenuCommand(WindowHandle frame, unsigned command);
// A shown child window of this class, by the order they were made (0: the first).
WindowHandle ChildOfClass(WindowHandle parent, const std::string& className, int index = 0);

} // namespace win32_test
