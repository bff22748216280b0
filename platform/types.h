// Basic types of the application framework: the names the check dialogs are written in.
#pragma once

#include <cstdint>
#include <string>

// Text is UTF-8 throughout; there is no code-page conversion anywhere.
using CString = std::string;

// Colour in the 0x00BBGGRR layout.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFF; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

// Dialog results and the two standard command IDs.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// ShowWindow commands used by the dialogs.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
constexpr int SW_RESTORE = 9;
