// The dialog font and the dialog base units derived from it.
#pragma once

#include <QFont>
#include <QRect>

namespace platform::qt {

// The template's face at its point size; where that face is missing, the first installed
// Song/Ming face, so the Chinese reads in the same style.
QFont DialogFont(const char* face, int pointSize);

// Base units the Windows way: average width of A-Z a-z, and the font height.
struct BaseUnits {
    int cx;
    int cy;
};
BaseUnits DialogBaseUnits(const QFont& font);

int MulDiv(int number, int numerator, int denominator);
QRect DialogUnitsToPixels(const BaseUnits& units, int x, int y, int cx, int cy);

} // namespace platform::qt
