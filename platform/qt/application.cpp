// Qt backend: the process, and message boxes.
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/qt/widget.h"
#include "platform/toolkit.h"

namespace platform::toolkit {

std::vector<std::string> CommandLine(int argc, char** argv) {
    // The toolkit's argument list is the command line here; it is read before QApplication
    // takes out -platform, -style and the like.
    return std::vector<std::string>(argv, argv + argc);
}

int RunApplication(int argc, char** argv, const std::function<int()>& body) {
    QApplication application(argc, argv);
    return body();
}

std::string ExecutableName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

WindowHandle ActiveModalWindow() {
    return qt::HandleOf(QApplication::activeModalWidget());
}

void ShowMessageBox(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(caption), QString::fromUtf8(text),
                    QMessageBox::Ok, QApplication::activeModalWidget());
    box.exec();
}

} // namespace platform::toolkit
