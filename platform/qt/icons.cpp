/*
 * Builds one icon from all PNG and SVG files in the resource folder whose names begin with the
 * given number.
 */
#include "platform/qt/icons.h"

#include <QDir>

namespace platform::qt {

QIcon LoadIconResource(int id) {
    QIcon icon;
    const QString prefix = QString::number(id);
    const QDir folder(QStringLiteral(":/icons"));
    for (const QString& name : folder.entryList({prefix + QStringLiteral("*.png"), prefix + QStringLiteral("*.svg")}, QDir::Files))
        icon.addFile(folder.filePath(name));
    return icon;
}

} // namespace platform::qt
