// What a document window (CFrameWnd) is made of, as plain data: its menus and their shortcuts,
// its size, its lists' names and columns. One set of types, for the framework's core and for
// each toolkit backend alike. Texts are UTF-8.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Keys beside the letters and digits, as a shortcut's key.
inline constexpr unsigned kKeyEscape = 0x1B;
inline constexpr unsigned kKeyF1 = 0x70; // F1 to F12 follow on
inline constexpr unsigned kKeyF5 = kKeyF1 + 4;

struct FrameShortcut {
    bool control;
    bool shift;
    unsigned key; // 'A' to 'Z', '0' to '9', kKeyEscape, kKeyF1 + n
    unsigned command;
};

struct FrameMenuItem {
    unsigned command; // 0: a separator
    std::string text; // with its access key: "打开(&O)..."; the shortcut is shown beside it
};

struct FrameMenu {
    std::string title; // "文件(&F)"
    std::vector<FrameMenuItem> items;
};

struct FrameLayout {
    std::string title;
    int iconId;
    std::vector<FrameMenu> menus;
    std::vector<FrameShortcut> shortcuts;
    int width, height;       // at first, in dialog units of the window's font
    int minWidth, minHeight; // the least the user may make it
    std::string listNames[2]; // the two lists' accessible names
};

// A list's column: its header, its width in the font's average characters, and whether its
// texts (figures) stand to the right.
struct ListColumn {
    std::string title;
    int width;
    bool alignRight = false;
};

} // namespace platform
