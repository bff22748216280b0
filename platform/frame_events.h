// What a toolkit backend tells a running document window (CFrameWnd): the one way back from a
// backend into the framework for it, as platform/dialog_events.h is for dialogs. Plain types.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/handles.h"

class CFrameWnd;

namespace platform {

struct FrameEvents {
    // The window exists, with its lists: binds them and runs OnCreate.
    static void Created(CFrameWnd& frame, WindowHandle window, WindowHandle upper, WindowHandle lower);
    // A menu entry or a shortcut was chosen, or 取消 (IDCANCEL) clicked; Enter in a list arrives
    // as its activation.
    static void Command(CFrameWnd& frame, unsigned command);
    // The close box, Alt+F4 or 退出: true when the window may close.
    static bool Close(CFrameWnd& frame);
    static void Destroyed(CFrameWnd& frame);
    static void DropFiles(CFrameWnd& frame, const std::vector<std::string>& paths);
    // List 0 or 1: its selection moved (to no row), a row was activated (double click,
    // Enter), a column header clicked.
    static void ListSelect(CFrameWnd& frame, int list, std::optional<std::size_t> row);
    static void ListActivate(CFrameWnd& frame, int list, std::size_t row);
    static void ListHeaderClick(CFrameWnd& frame, int list, std::size_t column);
    // A cell a list shows: its text, and its text colour (0x00BBGGRR) where it has its own.
    static std::string ListText(CFrameWnd& frame, int list, std::size_t row, std::size_t column);
    static std::optional<std::uint32_t> ListColour(CFrameWnd& frame, int list, std::size_t row,
                                                   std::size_t column);
};

} // namespace platform
