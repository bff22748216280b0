// Renders every dialog, filled in with an example and checked, beside its template
// (res/dialogs/<name>_<id>.png), the table viewer with each table beside the tables
// (hesklor/tables/), and the 设备表校核 window with a project's workbook (docs/) and its
// 补充统一取值 dialog (schedule_window/).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "about/about_dlg.h"
#include "checks/cop2015_calculation.h"
#include "checks/cop_dlg.h"
#include "checks/eer_dlg.h"
#include "checks/ehr_dlg.h"
#include "checks/fan_rule.h"
#include "checks/iplv_dlg.h"
#include "checks/libr_dlg.h"
#include "checks/pcl_dlg.h"
#include "checks/water_rule.h"
#include "checks/wst_eer_dlg.h"
#include "frame/check_dialog.h"
#include "hesklor/QueryDlgControlor.h"
#include "hesklor/tables/gb50189_2015_tables.h"
#include "hesklor/tables/standard_table.h"
#include "platform/qt/widget.h"
#include "platform/frame_events.h"
#include "res/resource.h"
#include "schedule_window/commands.h"
#include "schedule_window/calculation_dlg.h"
#include "schedule_window/project_dlg.h"
#include "schedule_window/project_name_dlg.h"
#include "schedule_window/scripted_window.h"

namespace {

using platform::qt::Widget;

struct Input {
    int id;
    const char* text;
};

bool Save(QWidget* window, const QString& path) {
    const bool saved = window->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

struct Pick {
    int queryButton;
    const char* tableTitle;
    const char* cellName;
};

// Takes a value from the viewer as a user does: 查询, then a double-click on the cell.
void PickLimit(QWidget* window, const Pick& pick) {
    const hesklor::StandardTable* table = hesklor::FindStandardTable(pick.tableTitle);
    const hesklor::TableCell* cell = hesklor::FindValueCell(*table, pick.cellName);
    QTimer::singleShot(0, [cell] {
        auto* grid = QApplication::activeModalWidget()->findChild<QTableWidget*>();
        Q_EMIT grid->cellDoubleClicked(cell->row, cell->column);
    });
    window->findChild<QPushButton*>(QString::number(pick.queryButton))->click();
}

// Opens the dialog, picks the limit if any, types the inputs, presses 计算, saves the picture.
bool RenderDialog(CDialog& dlg, const std::vector<Input>& inputs, const QString& path,
                  std::optional<Pick> pick = std::nullopt) {
    bool saved = false;
    QTimer::singleShot(0, [&] {
        QWidget* window = Widget(dlg);
        if (pick)
            PickLimit(window, *pick);
        for (const Input& input : inputs)
            window->findChild<QLineEdit*>(QString::number(input.id))->setText(QString::fromUtf8(input.text));
        window->findChild<QPushButton*>(QString::number(IDOK))->click();
        saved = Save(window, path);
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    return saved;
}

bool RenderAsIs(CDialog& dlg, const QString& path) {
    bool saved = false;
    QTimer::singleShot(0, [&] {
        saved = Save(Widget(dlg), path);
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

// Runs the window's messages until its run has ended.
void WaitUntilIdle(const CScheduleWnd& window) {
    QElapsedTimer waited;
    waited.start();
    while (window.Busy() && waited.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
}

// The window once its file is checked, at the pictures' size, the sheet `wanted` selected.
QWidget* Opened(CScriptedScheduleWnd& shown, const std::function<bool(const CheckedSheet&)>& wanted) {
    WaitUntilIdle(shown);
    QWidget* frame = Widget(shown);
    frame->resize(1100, 620);
    const CheckedSchedule* schedule = shown.Shown();
    for (std::size_t i = 0; schedule && i < schedule->sheets.size(); ++i) {
        if (wanted(schedule->sheets[i])) shown.List(0).Select(i);
    }
    return frame;
}

// The window with the workbook open: the pump sheet given its values, the fans' sheet shown;
// and the values dialog as it asks for them.
int RenderWindow(const QString& workbook, const QString& windowPath, const QString& valuesPath) {
    int failures = 0;
    CScriptedScheduleWnd window([&](CScriptedScheduleWnd& shown) {
        QWidget* frame = Opened(shown, [](const CheckedSheet& sheet) { return sheet.wanting && !sheet.units; });
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (auto* deltaT = dialog->findChild<QLineEdit*>(QStringLiteral("1111")))
                deltaT->setText(QStringLiteral("5"));
            if (auto* cell = dialog->findChild<QComboBox*>(QStringLiteral("1114")))
                cell->setEditText(QStringLiteral("空调冷水管道"));
            failures += !Save(dialog, valuesPath);
            dialog->findChild<QPushButton*>(QString::number(IDOK))->click();
        });
        platform::FrameEvents::Command(shown, kCommandSheetValues);
        WaitUntilIdle(shown);
        const CheckedSchedule* schedule = shown.Shown();
        for (std::size_t i = 0; schedule && i < schedule->sheets.size(); ++i) {
            if (schedule->sheets[i].sheet.name == "风机") shown.List(0).Select(i);
        }
        shown.List(1).Select(1);
        QCoreApplication::processEvents();
        failures += !Save(frame, windowPath);
    });
    window.Run(workbook.toStdString());
    return failures;
}

// Picks the item of a drop-down list that reads `text`, as a user does (the dialog hears of it).
void PickItem(QWidget* dialog, int id, const char* text) {
    auto* list = dialog->findChild<QComboBox*>(QString::number(id));
    const int index = list ? list->findText(QString::fromUtf8(text)) : -1;
    if (index < 0) {
        std::printf("no item %s in list %d\n", text, id);
        return;
    }
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
}

// A design institute's workbook in the window: its house-style sheet's columns chosen by hand
// (指定列, as the dialog asks), then the window with its chillers, drawn in RT.
int RenderDrawnWorkbook(const QString& workbook, const QString& windowPath, const QString& choicePath) {
    int failures = 0;
    CScriptedScheduleWnd window([&](CScriptedScheduleWnd& shown) {
        QWidget* frame = Opened(shown, [](const CheckedSheet& sheet) { return !sheet.units; });
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            // cop's inputs in order: name, description, type, cooling, capacity, cop, input_power.
            PickItem(dialog, 1211, "机号");
            PickItem(dialog, 1217, "机型");
            PickItem(dialog, 1223, "能力");
            PickItem(dialog, 1224, "kW");
            PickItem(dialog, 1226, "（无）");
            PickItem(dialog, 1229, "电量");
            failures += !Save(dialog, choicePath);
            dialog->findChild<QPushButton*>(QString::number(IDOK))->click();
        });
        platform::FrameEvents::Command(shown, kCommandColumns);
        WaitUntilIdle(shown);
        // The chillers drawn in RT under a two-row header, as checked.
        shown.List(0).Select(0);
        shown.List(1).Select(0);
        QCoreApplication::processEvents();
        failures += !Save(frame, windowPath);
    });
    window.Run(workbook.toStdString());
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: zembrook-screenshots SOURCE_DIR [PROJECT_WORKBOOK DRAWN_WORKBOOK]\n");
        return 2;
    }
    // Columns chosen while rendering are remembered beside the workbooks, not in the user's own.
    if (argc == 4)
        qputenv("ZEMBROOK_SETTINGS_DIR", QFileInfo(QString::fromLocal8Bit(argv[3])).absolutePath().toLocal8Bit() + "/settings");
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QString dialogs = source.filePath(QStringLiteral("res/dialogs"));
    int failures = 0;

    CWstEERDlg water;
    failures += !RenderDialog(water, {{IDC_WST_HEAD, "30"}, {IDC_WST_DELTA_T, "5"}, {IDC_WST_EFFICIENCY, "75"}},
                              dialogs + QStringLiteral("/wst_eer_102.png"),
                              Pick{IDC_WST_QUERY, water::kTableTitle, "空调冷水管道"});
    CPclDlg fan;
    failures += !RenderDialog(fan, {{IDC_PCL_PRESSURE, "1440"}, {IDC_PCL_EFFICIENCY, "80"}},
                              dialogs + QStringLiteral("/pcl_130.png"),
                              Pick{IDC_PCL_QUERY, fan::kTableTitle, "两管制定风量系统/办公建筑/粗效过滤"});
    CCopDlg cop;
    failures += !RenderDialog(cop, {{IDC_COP_CAPACITY, "1000"}, {IDC_COP_VALUE, "4.5"}},
                              dialogs + QStringLiteral("/cop_129.png"));
    CEhrDlg ehr;
    failures += !RenderDialog(ehr,
                              {{IDC_EHR_SHAFT_POWER, "5"}, {IDC_EHR_HEAT_LOAD, "1000"}, {IDC_EHR_EFFICIENCY, "80"},
                               {IDC_EHR_DELTA_T, "10"}, {IDC_EHR_LENGTH, "600"}},
                              dialogs + QStringLiteral("/ehr_131.png"));
    // GB 50189-2015's: the cell picked sets the lists.
    CEerDlg eer;
    failures += !RenderDialog(eer, {{IDC_EER_CAPACITY, "28"}, {IDC_EER_VALUE, "2.6"}},
                              dialogs + QStringLiteral("/eer_132.png"),
                              Pick{IDC_EER_QUERY, hesklor::kTable4214.title, "风冷/接风管/CC>14.0/夏热冬冷地区"});
    CIplvDlg iplv;
    failures += !RenderDialog(iplv, {{IDC_IPLV_CAPACITY, "56"}, {IDC_IPLV_VALUE, "3.80"}},
                              dialogs + QStringLiteral("/iplv_133.png"),
                              Pick{IDC_IPLV_QUERY, hesklor::kTable4217.title, "28<CC≤84/寒冷地区"});
    CLibrDlg librDlg;
    failures += !RenderDialog(librDlg, {{IDC_LIBR_COOLING, "1.30"}, {IDC_LIBR_HEATING, "0.92"}},
                              dialogs + QStringLiteral("/libr_134.png"));
    CAboutDlg about;
    failures += !RenderAsIs(about, dialogs + QStringLiteral("/about_100.png"));
    CProjectNameDlg project("某办公楼 暖通空调设备表", nullptr);
    failures += !RenderAsIs(project, dialogs + QStringLiteral("/project_name_140.png"));

    // The window's own dialogs: 项目设置, and a chiller's calculation under GB 50189-2015.
    CProjectDlg projectSettings({batch::Standard::Gb2015, "夏热冬冷地区"}, nullptr);
    failures += !RenderAsIs(projectSettings, source.filePath(QStringLiteral("schedule_window/project_dlg.png")));
    Calculation calculation;
    const std::string written[] = {"", "", ""};
    cop2015::Calculate(2, 1500, 5.5, cop2015::Zone::HotSummerColdWinter, cop2015::Speed::Variable, Detail::Full,
                       written, calculation);
    CCalculationDlg shown("冷水机组制冷性能系数(COP) - CH-1", CalculationText(calculation, "CH-1"),
                          CalculationHtml(calculation, "CH-1"), kColourCompliant, nullptr);
    failures += !RenderAsIs(shown, source.filePath(QStringLiteral("schedule_window/calculation_dlg.png")));

    const char* const tables[][2] = {
        {"表5.4.5 冷水(热泵)机组制冷性能系数", "hesklor/tables/table_5_4_5.png"},
        {"表5.3.26 风机的单位风量耗功率限值 [W/(m^3/h)]", "hesklor/tables/table_5_3_26.png"},
        {"表5.3.27 空气调节冷热水系统的最大输送能效比(ER)", "hesklor/tables/table_5_3_27.png"},
    };
    for (const auto& [title, file] : tables)
        failures += !RenderViewer(title, source.filePath(QString::fromUtf8(file)));
    if (argc == 4) {
        failures += RenderWindow(QString::fromLocal8Bit(argv[2]), source.filePath(QStringLiteral("docs/schedule_window.png")),
                                 source.filePath(QStringLiteral("schedule_window/sheet_values_dlg.png")));
        failures += RenderDrawnWorkbook(QString::fromLocal8Bit(argv[3]),
                                        source.filePath(QStringLiteral("docs/schedule_window_drawn.png")),
                                        source.filePath(QStringLiteral("schedule_window/column_choice_dlg.png")));
    }
    return failures == 0 ? 0 : 1;
}
