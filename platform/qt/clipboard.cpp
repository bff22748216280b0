// Qt backend: the clipboard, as plain text and as HTML (text/html).
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/toolkit.h"

namespace platform::toolkit {

bool SetClipboard(WindowHandle, const std::string& text, const std::string& htmlFragment) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    auto* data = new QMimeData;
    data->setText(QString::fromUtf8(text));
    // A whole document that says its encoding: some programs read text/html in another.
    data->setHtml(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") +
                  QString::fromUtf8(htmlFragment) + QStringLiteral("</body></html>"));
    clipboard->setMimeData(data); // the clipboard owns it from here
    return true;
}

} // namespace platform::toolkit
