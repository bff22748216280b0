#include "platform/qt/dialog_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace platform::qt {

namespace {

// Song/Ming faces, in order of preference, after the template's own face.
const char* const kSongFaces[] = {
    "宋体", "SimSun", "NSimSun", "AR PL UMing CN", "AR PL SungtiL GB", "Noto Serif CJK SC",
    "Source Han Serif SC", "AR PL UMing TW", "AR PL UMing HK",
};

} // namespace

QFont DialogFont(const char* face, int pointSize) {
    const QStringList installed = QFontDatabase::families();
    QStringList families;
    auto addIfInstalled = [&](const QString& family) {
        if (installed.contains(family, Qt::CaseInsensitive) && !families.contains(family))
            families.append(family);
    };
    addIfInstalled(QString::fromUtf8(face));
    for (const char* song : kSongFaces)
        addIfInstalled(QString::fromUtf8(song));

    QFont font;
    if (!families.isEmpty())
        font.setFamilies(families);
    font.setPointSize(pointSize);
    // 宋体 9 pt is drawn from its bitmap strikes, crisp and without smoothing; so are we.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

BaseUnits DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(width / 26 + 1) / 2, metrics.height()};
}

int MulDiv(int number, int numerator, int denominator) {
    // Rounds half away from zero, like the system's MulDiv (denominators here are positive).
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / denominator);
}

QRect DialogUnitsToPixels(const BaseUnits& units, int x, int y, int cx, int cy) {
    return {MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), MulDiv(cx, units.cx, 4),
            MulDiv(cy, units.cy, 8)};
}

} // namespace platform::qt
