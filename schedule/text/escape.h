// Text from a user's file shown inside a message: one problem must stay one line, and nothing
// in a cell may reach the terminal as a control sequence.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace batch {

// `text` on one line: line breaks and other control characters escaped (\n, \r, \t, \x1b; C1
// controls, line separators and direction overrides as \u0085), bytes that are not UTF-8 as
// \xff, and cut with "…" after `limit` characters, never inside a character.
std::string ShowText(std::string_view text, std::size_t limit = 80);

// `text` for a terminal: every control character escaped as ShowText escapes it, but the line
// breaks, so that a cell can neither steer the terminal nor hide in a line; nothing cut. The
// bytes that end `text` inside a character are left out: `whole` says how many were taken.
std::string TerminalText(std::string_view text, std::size_t& whole);

// `text` as one line of a document: each run of line breaks and other control characters (as
// ShowText escapes them) one blank, none at either end; bytes that are not UTF-8 as U+FFFD.
std::string OneLine(std::string_view text);

// Columns a text takes on a terminal or in a spreadsheet: Chinese (and other wide) characters
// two, others one.
std::size_t DisplayWidth(std::string_view text);

// `c` appended to `out` as UTF-8.
void AppendUtf8(char32_t c, std::string& out);

// The code point at `text[i]`, `i` moved past it; a byte that starts no whole character stands
// for itself.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

// A file's path shown the same way, with room for a long one.
inline std::string ShowPath(std::string_view path) {
    return ShowText(path, 260);
}

} // namespace batch
