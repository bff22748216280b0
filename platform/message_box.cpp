#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/app.h"

namespace {

int ShowMessageBox(const CString& caption, const CString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(caption), QString::fromUtf8(text),
                    QMessageBox::Ok, QApplication::activeModalWidget());
    box.exec();
    return IDOK;
}

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler = ShowMessageBox;
    return handler;
}

} // namespace

int AfxMessageBox(const CString& text, unsigned) {
    const CWinApp* app = AfxGetApp();
    return Handler()(app ? app->GetDisplayName() : CString(), text);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    MessageBoxHandler previous = std::move(Handler());
    Handler() = handler ? std::move(handler) : MessageBoxHandler(ShowMessageBox);
    return previous;
}
