// Driving the 设备表校核 window offscreen as a user does: its lists read as the table views show
// them, header clicks, keys, drops, the menu's shortcuts; waiting for a run to end.
#pragma once

#include <QColor>
#include <QKeySequence>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "schedule_window/scripted_window.h"

class QTableView;
class QWidget;

// Runs the window (opening `path` where given); `script` runs inside its loop once it is shown,
// and the window closes after it. A window that stays open with no progress is a failure.
void RunWindow(const std::optional<std::string>& path, const std::function<void(CScheduleWnd&)>& script);
// Runs the window's events until its run has ended (a failure after a minute).
void WaitUntilIdle(CScheduleWnd& window);

QWidget* WindowWidget(CScheduleWnd& window);
// The list above (0: the sheets) or below (1: the units), as a QTableView.
QTableView* ListView(CScheduleWnd& window, int which);
// What a list shows: its headers, and each row's cells as they are displayed.
std::vector<std::string> Headers(QTableView* list);
std::vector<std::vector<std::string>> Rows(QTableView* list);
// The text colour a cell is drawn in, as the view paints it.
QColor CellColour(QTableView* list, int row, int column);
// A click on a column's header.
void ClickHeader(QTableView* list, int column);
// Makes a row current and selected, as a click on it does.
void ClickRow(QTableView* list, int row);
// A key pressed in a widget (the focused one where null).
void Press(QWidget* target, QKeySequence keys);
// Files dropped on the window, as a file manager drops them.
void DropFiles(CScheduleWnd& window, const std::vector<std::string>& paths);
// The status line's text, and the text beside its progress bar.
std::string StatusText(CScheduleWnd& window);
std::string ProgressText(CScheduleWnd& window);
// Whether the menu entry with this text is enabled, and checked.
bool MenuEntryEnabled(CScheduleWnd& window, const char* text);
bool MenuEntryChecked(CScheduleWnd& window, const char* text);
