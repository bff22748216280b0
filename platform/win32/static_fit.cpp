/*
 * Widens labels whose text, measured in the dialog's own font, does not fit their one-line box, so
 * that the end is not cut off. The height and the side the text is aligned to stay put.
 */
#include "platform/win32/static_fit.h"

#include <string>

#include "platform/win32/utf16.h"

namespace platform::win32 {

namespace {

struct TextMeasure {
    int width;
    int lineHeight;
};

TextMeasure Measure(HDC dc, const std::wstring& text) {
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    return {extent.cx, metrics.tmHeight + metrics.tmExternalLeading};
}

// The box widened to `needed`, about the side the text is aligned to.
RECT Widened(RECT box, int needed, unsigned style) {
    // A box from 10 to 60 that needs 65 has 15 extra: centred it becomes 3 to 68, right-aligned -5
    // to 60, otherwise 10 to 75.
    const int extra = needed - (box.right - box.left);
    if (style & kCenter) {
        box.left -= extra / 2;
        // Takes the odd pixel that the halving drops, so the width comes out exact.
        box.right += extra - extra / 2;
    } else if (style & kRight) {
        box.left -= extra;
    } else {
        box.right += extra;
    }
    return box;
}

} // namespace

void FitOneLineStatics(HWND dialog, const std::vector<CreatedControl>& controls) {
    HDC dc = ::GetDC(dialog);
    const HGDIOBJ previousFont =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(dialog, WM_GETFONT, 0, 0)));
    for (const auto& [label, control] : controls) {
        if (control.kind != ControlKind::Static) continue;
        RECT box{};
        ::GetWindowRect(label, &box);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&box), 2);
        const TextMeasure text = Measure(dc, ToUtf16(control.text));
        // A box at least two lines high has room to wrap its text and is left alone.
        if (text.width <= box.right - box.left || box.bottom - box.top >= 2 * text.lineHeight)
            continue;
        const RECT fitted = Widened(box, text.width, control.style);
        ::SetWindowPos(label, nullptr, fitted.left, fitted.top, fitted.right - fitted.left,
                       fitted.bottom - fitted.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::SelectObject(dc, previousFont);
    ::ReleaseDC(dialog, dc);
}

} // namespace platform::win32
