// What the framework needs from a toolkit for a document window (CFrameWnd) and its lists,
// beside platform/toolkit.h: each backend defines every function here too. Plain C++ types only,
// so a backend file can include it beside its toolkit's own headers. Texts are UTF-8.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_layout.h"
#include "platform/handles.h"

class CFrameWnd;

namespace platform::toolkit {

using platform::FrameMenu;
using platform::FrameMenuItem;
using platform::FrameShortcut;
using platform::FrameLayout;
using platform::kKeyEscape;
using platform::kKeyF1;
using platform::ListColumn;

// Creates the window (a menu bar, two lists one above the other, a status line with a
// progress bar and a 取消 button that sends IDCANCEL), shows it and runs it until it is
// destroyed; then returns. The window reports through platform/frame_events.h.
void RunFrame(CFrameWnd& frame, const FrameLayout& layout);
void DestroyFrame(WindowHandle frame);
// List 0 (above) or 1 (below) of the window.
WindowHandle FrameList(WindowHandle frame, int which);
// A text shown in place of the lists while it is not empty.
void SetFramePlaceholder(WindowHandle frame, const std::string& text);
void SetFrameStatus(WindowHandle frame, const std::string& text);
// The progress bar at `percent` (below 0: busy, no end known) with `text` beside it, and 取消;
// or none of them.
void SetFrameProgress(WindowHandle frame, bool shown, int percent, const std::string& text);
void EnableFrameCommand(WindowHandle frame, unsigned command, bool enabled);
void CheckFrameCommand(WindowHandle frame, unsigned command, bool checked);
// Runs `call` on the window's thread soon; may be called from any thread.
void PostToFrame(WindowHandle frame, std::function<void()> call);

// The lists are virtual: they ask FrameEvents for the cells they show.
void SetListColumns(WindowHandle list, const std::vector<ListColumn>& columns);
void SetListCount(WindowHandle list, std::size_t count);
void RefreshList(WindowHandle list);
std::optional<std::size_t> ListSelection(WindowHandle list);
void SelectListRow(WindowHandle list, std::size_t row);
void SetListSortIndicator(WindowHandle list, std::optional<std::size_t> column, bool ascending);
void FocusWindow(WindowHandle window);

// The system's file dialogs, modal over `owner`: a file of the filter's patterns ("*.xlsx")
// to open, or a file to save (`proposed` its folder and name; a name typed without the
// pattern's extension gets it, and replacing a file is confirmed); nothing when cancelled.
std::optional<std::string> ChooseFileToOpen(WindowHandle owner, const std::string& filterName,
                                            const std::vector<std::string>& patterns);
std::optional<std::string> ChooseFileToSave(WindowHandle owner, const std::string& filterName,
                                            const std::string& pattern, const std::string& proposed);
// Opens a document with the program the system opens it with (an HTML page in the browser).
bool OpenWithDefaultProgram(const std::string& path);

} // namespace platform::toolkit
