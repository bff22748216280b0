// Renders every dialog, filled in with an example and checked, to OUTDIR/<name>.png.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "checks/ehr_dlg.h"
#include "res/resource.h"

namespace {

struct Input {
    int id;
    const char* text;
};

struct Shot {
    const char* file;
    std::function<std::unique_ptr<CDialog>()> make;
    std::vector<Input> inputs;
};

bool Render(const Shot& shot, const QDir& out) {
    std::unique_ptr<CDialog> dlg = shot.make();
    bool saved = false;
    QTimer::singleShot(0, [&] {
        QWidget* window = dlg->GetSafeWidget();
        for (const Input& input : shot.inputs) {
            if (auto* edit = window->findChild<QLineEdit*>(QString::number(input.id)))
                edit->setText(QString::fromUtf8(input.text));
        }
        if (!shot.inputs.empty())
            window->findChild<QPushButton*>(QString::number(IDOK))->click();
        saved = window->grab().save(out.filePath(QString::fromUtf8(shot.file)));
        dlg->EndDialog(IDCANCEL);
    });
    dlg->DoModal();
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zembrook-screenshots OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const Shot shots[] = {
        {"ehr_131.png", [] { return std::make_unique<CEhrDlg>(); },
         {{IDC_EHR_SHAFT_POWER, "5"}, {IDC_EHR_HEAT_LOAD, "1000"}, {IDC_EHR_EFFICIENCY, "80"},
          {IDC_EHR_DELTA_T, "10"}, {IDC_EHR_LENGTH, "600"}}},
    };
    int failures = 0;
    for (const Shot& shot : shots) {
        const bool ok = Render(shot, out);
        std::printf("%s %s\n", ok ? "wrote" : "FAILED", shot.file);
        failures += ok ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
