// The viewer built into the program itself (hesklor_static) rather than loaded as hesklor.dll:
// the way to show a table of one's own under a title, which the DLL does not export.
#include <gtest/gtest.h>

#include "hesklor/table_override.h"
#include "hesklor/tables/standard_table.h"
#include "viewer_inspect.h"
#include "viewer_query.h"
#include "win32_driver.h"

namespace {

using namespace win32_test;

constexpr char kFanTable[] = "表5.3.26 风机的单位风量耗功率限值 [W/(m^3/h)]";

TEST(StaticViewer, ShowsATableOfItsOwnAndChoosesABlankCellAsTheEmptyText) {
    const hesklor::TableCell cells[] = {
        {0, 0, 1, 1, hesklor::CellRole::Header, "空白"},
        {1, 0, 1, 1, hesklor::CellRole::Value, ""},
    };
    const hesklor::StandardTable table = {kFanTable, 2, 1, cells, {}};
    hesklor::CTableOverride use(table);
    const ViewerOutcome outcome = QueryViewer(kFanTable, [](WindowHandle viewer) {
        const std::vector<ViewerCell> shown = ViewerCells(viewer);
        ASSERT_EQ(shown.size(), 2U);
        EXPECT_EQ(AccessibleOf(Focused()).description, "空白");
        DoubleClick(shown[1].window);
    });
    EXPECT_TRUE(outcome.chosen);
    EXPECT_EQ(outcome.value, "");
}

TEST(StaticViewer, ATableWithNothingToChooseOffersOnlyClosing) {
    const hesklor::TableCell cells[] = {{0, 0, 1, 1, hesklor::CellRole::Caption, "见注"}};
    const hesklor::StandardTable table = {kFanTable, 1, 1, cells, {}};
    hesklor::CTableOverride use(table);
    const ViewerOutcome outcome = QueryViewer(kFanTable, [](WindowHandle viewer) {
        DoubleClick(ViewerCells(viewer).at(0).window);
        EXPECT_EQ(Text(Focused()), "关闭");
        PressKey(Focused(), Key::Enter);
    });
    EXPECT_TRUE(outcome.shown);
    EXPECT_FALSE(outcome.chosen);
}

} // namespace
