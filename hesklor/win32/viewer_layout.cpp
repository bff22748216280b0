/*
 * Measures the viewer's texts, places its controls, makes its fonts and centres the finished
 * window. ViewerParts::Place measures every text and has the grid arrange itself, then moves the
 * parts down the window by a running y and returns the client size they need. SetFonts and Place
 * must be given the same ViewerFonts, or the sizes will not fit what is drawn. Copying a
 * ViewerFonts copies handles, not fonts, so just one holder may call Delete.
 */
#include "hesklor/win32/viewer_layout.h"

#include <algorithm>
#include <string>

#include "hesklor/view/grid_layout.h"
#include "hesklor/win32/dpi.h"
#include "hesklor/win32/table_grid.h"
#include "platform/win32/utf16.h"

namespace hesklor::win32 {

namespace {

// Dialog units of a font, as the dialog manager computes them.
class DialogUnits {
public:
    // The base width is the average of the 52 letters, rounded: an alphabet 338 pixels wide gives
    // 338 / 26 = 13, then (13 + 1) / 2 = 7.
    DialogUnits(HDC dc, HFONT font) {
        const HGDIOBJ previous = ::SelectObject(dc, font);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        SIZE alphabet{};
        ::GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                                &alphabet);
        ::SelectObject(dc, previous);
        m_base = {(alphabet.cx / 26 + 1) / 2, metrics.tmHeight};
    }
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the height.
    // With a base of 6 by 12, X(50) is 75 and Y(14) is 21.
    int X(int units) const { return ::MulDiv(units, m_base.cx, 4); }
    int Y(int units) const { return ::MulDiv(units, m_base.cy, 8); }
    int LineHeight() const { return m_base.cy; }

private:
    SIZE m_base;
};

// DT_CALCRECT draws nothing and only grows the box. Without DT_WORDBREAK, lines break just where
// the text has breaks, so the empty starting box does not narrow them.
SIZE TextSize(HDC dc, HFONT font, const std::wstring& text) {
    const HGDIOBJ previous = ::SelectObject(dc, font);
    RECT box{0, 0, 0, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    ::SelectObject(dc, previous);
    return {box.right, box.bottom};
}

// An absent control measures zero, so it never widens the window.
SIZE TextSize(HDC dc, HFONT font, HWND control) {
    if (!control) return {0, 0};
    return TextSize(dc, font, platform::win32::WindowText(control));
}

void Move(HWND control, int x, int y, int width, int height) {
    if (control)
        ::SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// `face` is a copy, so making it bold does not reach the caller. The caller owns both fonts.
ViewerFonts FontsFrom(LOGFONTW face) {
    ViewerFonts fonts;
    fonts.regular = ::CreateFontIndirectW(&face);
    face.lfWeight = FW_BOLD;
    fonts.bold = ::CreateFontIndirectW(&face);
    return fonts;
}

} // namespace

ViewerFonts ViewerFonts::FromDialog(HWND dialog) {
    LOGFONTW face{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof(face),
                 &face);
    return FontsFrom(face);
}

ViewerFonts ViewerFonts::ForDpi(const ViewerFonts& like, UINT dpi, int pointSize) {
    LOGFONTW face{};
    ::GetObjectW(like.regular, sizeof(face), &face);
    // A negative height asks for the character height without internal leading. 9 pt gives -12 at
    // 96 DPI and -18 at 144.
    face.lfHeight = -::MulDiv(pointSize, static_cast<int>(dpi), 72);
    return FontsFrom(face);
}

void ViewerFonts::Delete() {
    if (regular) ::DeleteObject(regular);
    if (bold) ::DeleteObject(bold);
    regular = bold = nullptr;
}

// The fonts must stay alive as long as the controls use them, since WM_SETFONT passes no
// ownership.
void ViewerParts::SetFonts(const ViewerFonts& fonts) const {
    for (HWND control : {name, notes, hint, close}) {
        if (control)
            ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.regular), TRUE);
    }
    ::SendMessageW(title, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.bold), TRUE);
    if (grid) grid->SetFont(fonts.regular);
}

// The dialog is found as the parent of `close`, so that button must exist even when the grid and
// notes do not.
SIZE ViewerParts::Place(const ViewerFonts& fonts) const {
    HWND dialog = ::GetParent(close);
    HDC dc = ::GetDC(dialog);
    const DialogUnits units(dc, fonts.regular);
    const SIZE nameSize = TextSize(dc, fonts.regular, name);
    const SIZE titleSize = TextSize(dc, fonts.bold, title);
    const SIZE notesSize = TextSize(dc, fonts.regular, notes);
    const SIZE hintSize = TextSize(dc, fonts.regular, hint);
    SIZE gridSize{0, 0};
    if (grid) {
        GridMetrics metrics;
        metrics.columnWidths = ColumnWidths(
            *table,
            [&](const char* text) {
                return TextSize(dc, fonts.regular, platform::win32::ToUtf16(text)).cx;
            },
            units.X(13));
        metrics.rowHeight = units.LineHeight() + units.Y(6);
        // One pixel for each 96 DPI, rounded: 1 at 120 DPI, 2 at 144. The max keeps the line from
        // vanishing below 48 DPI.
        metrics.line = std::max(1, ::MulDiv(1, static_cast<int>(WindowDpi(dialog)), 96));
        gridSize = grid->Arrange(metrics);
    }
    ::ReleaseDC(dialog, dc);

    const SIZE button{units.X(50), units.Y(14)};
    const int margin = units.X(7);
    const int width =
        std::max({nameSize.cx, titleSize.cx, gridSize.cx, notesSize.cx, hintSize.cx, button.cx});
    int y = units.Y(7);
    Move(name, margin, y, width, nameSize.cy);
    y += nameSize.cy + units.Y(2);
    Move(title, margin, y, width, titleSize.cy);
    y += titleSize.cy + units.Y(4);
    if (grid) {
        // A grid narrower than the widest part is centred: width 500, grid 400 and margin 12 put
        // it at x = 62.
        Move(grid->Window(), margin + (width - gridSize.cx) / 2, y, gridSize.cx, gridSize.cy);
        y += gridSize.cy + units.Y(4);
    }
    if (notes) {
        Move(notes, margin, y, notesSize.cx, notesSize.cy);
        y += notesSize.cy + units.Y(2);
    }
    // The missing table's sentence stands in the middle; the hint under the notes, at the left.
    Move(hint, margin, y, grid ? hintSize.cx : width, hintSize.cy);
    y += hintSize.cy + units.Y(4);
    // The button's right edge meets the right edge of the content.
    Move(close, margin + width - button.cx, y, button.cx, button.cy);
    y += button.cy + units.Y(7);
    return {width + 2 * margin, y};
}

void CentreOver(HWND window, HWND owner) {
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the size is filled in first.
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(owner ? owner : window, MONITOR_DEFAULTTONEAREST),
                      &monitor);
    const RECT area = monitor.rcWork;
    RECT anchor = area;
    if (owner) ::GetWindowRect(owner, &anchor);
    RECT frame{};
    ::GetWindowRect(window, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // The low edge is applied last, so it wins when the window is too large. In an area from 0 to
    // 1000, size 400 centred on 900 starts at 600, while size 1200 centred on 500 starts at 0 and
    // runs over the far edge.
    const auto place = [](int centre, int size, long low, long high) {
        return std::max(static_cast<int>(low),
                        std::min(centre - size / 2, static_cast<int>(high) - size));
    };
    ::SetWindowPos(window, nullptr,
                   place((anchor.left + anchor.right) / 2, width, area.left, area.right),
                   place((anchor.top + anchor.bottom) / 2, height, area.top, area.bottom), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace hesklor::win32
