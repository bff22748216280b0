// Renders every dialog, filled in with an example and checked, beside its template
// (res/dialogs/<name>_<id>.png), and the table viewer with each table (hesklor/).
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "checks/cop_dlg.h"
#include "checks/ehr_dlg.h"
#include "hesklor/QueryDlgControlor.h"
#include "res/resource.h"

namespace {

struct Input {
    int id;
    const char* text;
};

bool Save(QWidget* window, const QString& path) {
    const bool saved = window->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

// Opens the dialog, types the inputs, presses 计算 and saves the picture.
bool RenderDialog(CDialog& dlg, const std::vector<Input>& inputs, const QString& path) {
    bool saved = false;
    QTimer::singleShot(0, [&] {
        QWidget* window = dlg.GetSafeWidget();
        for (const Input& input : inputs)
            window->findChild<QLineEdit*>(QString::number(input.id))->setText(QString::fromUtf8(input.text));
        window->findChild<QPushButton*>(QString::number(IDOK))->click();
        saved = Save(window, path);
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    return saved;
}

bool RenderViewer(const char* tableTitle, const QString& path) {
    bool saved = false;
    QTimer::singleShot(0, [&] {
        QWidget* viewer = QApplication::activeModalWidget();
        saved = viewer && Save(viewer, path);
        if (viewer)
            viewer->close();
    });
    CQueryDlgControlor query;
    query.CreateAndShowDlg(nullptr, "公共建筑节能设计标准(GB50189-2005)", tableTitle);
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zembrook-screenshots SOURCE_DIR\n");
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QString dialogs = source.filePath(QStringLiteral("res/dialogs"));
    int failures = 0;

    CCopDlg cop;
    failures += !RenderDialog(cop, {{IDC_COP_CAPACITY, "1000"}, {IDC_COP_VALUE, "4.5"}},
                              dialogs + QStringLiteral("/cop_129.png"));
    CEhrDlg ehr;
    failures += !RenderDialog(ehr,
                              {{IDC_EHR_SHAFT_POWER, "5"}, {IDC_EHR_HEAT_LOAD, "1000"}, {IDC_EHR_EFFICIENCY, "80"},
                               {IDC_EHR_DELTA_T, "10"}, {IDC_EHR_LENGTH, "600"}},
                              dialogs + QStringLiteral("/ehr_131.png"));
    const char* const tables[][2] = {
        {"表5.4.5 冷水(热泵)机组制冷性能系数", "hesklor/table_5_4_5.png"},
        {"表5.3.26 风机的单位风量耗功率限值 [W/(m^3/h)]", "hesklor/table_5_3_26.png"},
        {"表5.3.27 空气调节冷热水系统的最大输送能效比(ER)", "hesklor/table_5_3_27.png"},
    };
    for (const auto& [title, file] : tables)
        failures += !RenderViewer(title, source.filePath(QString::fromUtf8(file)));
    return failures == 0 ? 0 : 1;
}
