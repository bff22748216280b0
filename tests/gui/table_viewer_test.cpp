/*
 * Tests the table viewer through the library interface that opens it. Query registers a script for
 * the next modal window, opens the viewer, and collects whether it was shown, whether a value was
 * chosen and which. The scripts double-click cells, press keys or close the window, and copy what
 * they read into locals so that it can be checked after the viewer has closed. Unknown titles and
 * a table put in place of a built-in one go the same way.
 */
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "gui_test.h"
#include "hesklor/QueryDlgControlor.h"
#include "hesklor/table_override.h"
#include "hesklor/tables/standard_table.h"

namespace {

constexpr char kStandard[] = "公共建筑节能设计标准(GB50189-2005)";
constexpr char kFanTable[] = "表5.3.26 风机的单位风量耗功率限值 [W/(m^3/h)]";

// The two flags are separate because the value alone cannot tell the cases apart: a chosen blank
// cell and a viewer left with Escape can both leave it empty, but only the first sets chosen.
struct Outcome {
    bool shown = false;
    bool chosen = false;
    CString value;
};

// Opens the real viewer through its library interface and lets `drive` work it.
Outcome Query(const char* title, std::function<void(QWidget*)> drive) {
    // Registered before the viewer opens, because CreateAndShowDlg does not return until the
    // script has closed it.
    OnNextModal(std::move(drive));
    CQueryDlgControlor query;
    Outcome outcome;
    outcome.shown = query.CreateAndShowDlg(nullptr, kStandard, title);
    outcome.chosen = query.GetValue(outcome.value);
    return outcome;
}

TEST(TableViewer, DoubleClickChoosesAValueCellOfEachTable) {
    struct Case {
        const char* title;
        const char* cell;
        const char* text;
    };
    // Cell names differ in depth: one joins three headers with "/", while a row whose single value
    // covers all columns needs only its row header.
    const Case cases[] = {
        {"表5.4.5 冷水(热泵)机组制冷性能系数", "水冷/螺杆式/528~1163", "4.30"},
        {kFanTable, "两管制定风量系统/办公建筑/粗效过滤", "0.42"},
        {kFanTable, "普通机械通风系统", "0.32"},
        {"表5.3.27 空气调节冷热水系统的最大输送能效比(ER)", "空调冷水管道", "0.0241"},
    };
    for (const Case& c : cases) {
        QString windowTitle;
        const Outcome outcome = Query(c.title, [&](QWidget* viewer) {
            // Copied here because the viewer is no longer open when the title is compared.
            windowTitle = viewer->windowTitle();
            ChooseCell(viewer, c.title, c.cell);
        });
        EXPECT_TRUE(outcome.shown);
        EXPECT_EQ(windowTitle, QString::fromUtf8(c.title));
        EXPECT_TRUE(outcome.chosen) << c.cell;
        EXPECT_EQ(outcome.value, c.text);
    }
}

TEST(TableViewer, ShowsTheStandardTheNotesAndHowToChoose) {
    QStringList texts;
    Query(kFanTable, [&](QWidget* viewer) {
        for (const QLabel* label : viewer->findChildren<QLabel*>())
            texts << label->text();
        QTableWidget* grid = ViewerGrid(viewer);
        // Spans are asked for at a cell's top left position: the header at row 0, column 1 covers
        // columns 1 and 2, and the value at row 6, column 1 covers columns 1 to 4.
        EXPECT_EQ(grid->rowSpan(0, 1), 1);
        EXPECT_EQ(grid->columnSpan(0, 1), 2) << "办公建筑 spans its two filter columns";
        EXPECT_EQ(grid->columnSpan(6, 1), 4) << "0.32 spans the whole row";
        // Screen readers read the cells.
        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(grid)->tableInterface()->cellAt(2, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("0.42"));
        viewer->close();
    });
    // Joined with line breaks, so a phrase has to stand within one label and cannot match across
    // the end of one and the start of the next.
    const QString all = texts.join(u'\n');
    EXPECT_TRUE(all.contains(QString::fromUtf8(kStandard)));
    EXPECT_TRUE(all.contains(QString::fromUtf8("严寒地区增设预热盘管时, 单位风量耗功率可增加0.035[W/(m^3/h)]")));
    EXPECT_TRUE(all.contains(QString::fromUtf8("双击")));
}

TEST(TableViewer, LeavingWithoutAChoiceChoosesNothing) {
    const auto esc = Query(kFanTable, [](QWidget* viewer) { QTest::keyClick(viewer, Qt::Key_Escape); });
    EXPECT_TRUE(esc.shown);
    EXPECT_FALSE(esc.chosen);

    const auto closeButton = Query(kFanTable, [](QWidget* viewer) {
        QTest::mouseClick(viewer->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    });
    EXPECT_FALSE(closeButton.chosen);

    // Headers and captions cannot be chosen: the viewer stays open after double-clicks on them.
    bool stillOpen = false;
    const auto headers = Query(kFanTable, [&](QWidget* viewer) {
        DoubleClickCell(viewer, 0, 0); // 系统型式
        DoubleClickCell(viewer, 0, 1); // 办公建筑
        DoubleClickCell(viewer, 2, 0); // 两管制定风量系统
        stillOpen = viewer->isVisible();
        // The double-clicks must have left the viewer open, so the script has to close it for
        // Query to return.
        viewer->close();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(headers.chosen);
}

TEST(TableViewer, EnterChoosesTheSelectedValueCell) {
    const auto outcome = Query(kFanTable, [](QWidget* viewer) {
        QTableWidget* grid = ViewerGrid(viewer);
        QTest::keyClick(grid, Qt::Key_Return); // nothing selected yet: nothing happens
        EXPECT_TRUE(viewer->isVisible());
        grid->setFocus();
        // Makes the cell current without a click, so the choice can only come from the Enter key
        // that follows.
        grid->setCurrentCell(3, 2); // 四管制定风量系统, 办公建筑, 粗、中效过滤
        QTest::keyClick(grid, Qt::Key_Return);
    });
    EXPECT_TRUE(outcome.chosen);
    EXPECT_EQ(outcome.value, "0.53");
}

TEST(TableViewer, SaysSoWhenItHasNoTableOfThatTitle) {
    QString message;
    // A window opens even for an unknown title, so the script still runs; it finds a label in
    // place of the grid, and CreateAndShowDlg reports false.
    const auto outcome = Query("表9.9.9 没有这张表", [&](QWidget* viewer) {
        auto* missing = viewer->findChild<QLabel*>(QStringLiteral("missing"));
        ASSERT_NE(missing, nullptr);
        message = missing->text();
        EXPECT_EQ(viewer->findChild<QTableWidget*>(), nullptr);
        viewer->close();
    });
    EXPECT_FALSE(outcome.shown);
    EXPECT_FALSE(outcome.chosen);
    EXPECT_TRUE(message.contains(QString::fromUtf8("表9.9.9 没有这张表")));
}

TEST(TableViewer, AnOverrideTableShowsUnderItsTitle) {
    // A table of two rows and one column: a header at row 0 and a blank value cell at row 1, which
    // the double-click below hits.
    const hesklor::TableCell cells[] = {
        {0, 0, 1, 1, hesklor::CellRole::Header, "空白"}, {1, 0, 1, 1, hesklor::CellRole::Value, ""},
    };
    const hesklor::StandardTable table = {kFanTable, 2, 1, cells, {}};
    // Declared after the table and its cells, so it is destroyed before them and the override ends
    // while both still exist.
    hesklor::CTableOverride use(table);
    const auto outcome = Query(kFanTable, [&](QWidget* viewer) { DoubleClickCell(viewer, 1, 0); });
    EXPECT_TRUE(outcome.chosen);
    EXPECT_EQ(outcome.value, "") << "a blank cell is chosen as the empty text";
}

} // namespace
