// Where the viewer's parts go: every text measured in the dialog's font, spacing in dialog units
// of that font, so that the window fits its table at any DPI.
#pragma once

#include <windows.h>

namespace hesklor {
struct StandardTable;
} // namespace hesklor

namespace hesklor::win32 {

class TableGrid;

// The viewer's two faces: its text, and the table's title in bold.
struct ViewerFonts {
    HFONT regular = nullptr;
    HFONT bold = nullptr;

    // Copies of the font the dialog manager made from the template.
    static ViewerFonts FromDialog(HWND dialog);
    // The same face at `pointSize` for `dpi`.
    static ViewerFonts ForDpi(const ViewerFonts& like, UINT dpi, int pointSize);
    void Delete();
};

// The viewer's controls, top to bottom. With no table there is no grid and no notes, and the
// hint says that the table is missing.
struct ViewerParts {
    HWND name = nullptr;
    HWND title = nullptr;
    TableGrid* grid = nullptr;
    const StandardTable* table = nullptr;
    HWND notes = nullptr;
    HWND hint = nullptr;
    HWND close = nullptr;

    void SetFonts(const ViewerFonts& fonts) const;
    // Places every part; the client size they need.
    SIZE Place(const ViewerFonts& fonts) const;
};

// Moves the window to the middle of its owner (of its screen without one), inside the screen.
void CentreOver(HWND window, HWND owner);

} // namespace hesklor::win32
