// Qt backend: the process, and message boxes.
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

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
    // The program speaks Chinese whatever the system's language: so do Qt's own dialogs (the
    // file dialogs, a message box's button), where Qt's translations are installed.
    QTranslator translator;
    if (translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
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
                    QMessageBox::Ok,
                    QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                      : QApplication::activeWindow());
    box.exec();
}

} // namespace platform::toolkit
