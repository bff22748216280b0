// What both table viewers show around a table and how the arrow keys move in it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "hesklor/tables/gb50189_tables.h"
#include "hesklor/view/cell_navigation.h"
#include "hesklor/view/grid_layout.h"
#include "hesklor/view/view_texts.h"

namespace {

using hesklor::Arrow;
using hesklor::CellCursor;
using hesklor::CellRole;
using hesklor::StandardTable;
using hesklor::TableCell;

TEST(ViewerTexts, NotesAsPrinted) {
    EXPECT_EQ(hesklor::NoteLines(hesklor::kTable545), std::vector<std::string>{});
    EXPECT_EQ(hesklor::NoteLines(hesklor::kTable5327),
              std::vector<std::string>{"注：两管制热水管道系统中的输送能效比值, "
                                       "不适用于采用直燃式冷热水机组作为热源的空气调节热水系统"});
    const std::vector<std::string> fan = hesklor::NoteLines(hesklor::kTable5326);
    ASSERT_EQ(fan.size(), 3U);
    EXPECT_EQ(fan[0], "注：1  普通机械通风系统中不包括厨房等需要特定过滤装置的房间的通风系统");
    EXPECT_EQ(fan[2],
              "　　3  当空气调节机组内采用湿膜加湿方法时, 单位风量耗功率可增加0.053[W/(m^3/h)]");
    EXPECT_EQ(hesklor::MissingTableMessage("表9.9.9 没有这张表"),
              "本表格查询工具中没有“表9.9.9 没有这张表”，无法选取数据。");
}

TEST(ColumnWidths, GiveEveryTextRoomSpannedCellsIncluded) {
    // Each text is as wide as its bytes; padding 2.
    const TableCell cells[] = {
        {0, 0, 1, 3, CellRole::Header, "abcdefghijklmnopqrst"}, // 22 over three columns
        {1, 0, 1, 1, CellRole::Value, "abcd"},                  // 6
        {1, 1, 1, 1, CellRole::Value, "ab"},                    // 4
        {1, 2, 2, 1, CellRole::Value, ""},                      // 2
        {2, 0, 1, 2, CellRole::Value, "a"},                     // 3: fits already
    };
    const StandardTable table = {"t", 3, 3, cells, {}};
    const auto bytes = [](const char* text) { return static_cast<int>(std::string(text).size()); };
    // One-column cells first: 6, 4, 2 = 12; the header lacks 10, spread as 4 + 4 + 4.
    EXPECT_EQ(hesklor::ColumnWidths(table, bytes, 2), (std::vector<int>{10, 8, 6}));
}

// Where a walk of arrow keys ends, by the text of each cell it selects.
std::vector<std::string> Walk(const StandardTable& table, const char* start,
                              std::initializer_list<Arrow> arrows) {
    CellCursor cursor = hesklor::FirstValueCell(table);
    while (std::string(cursor.cell->text) != start)
        cursor = hesklor::MoveCursor(table, cursor, Arrow::Down);
    std::vector<std::string> texts;
    for (const Arrow arrow : arrows) {
        cursor = hesklor::MoveCursor(table, cursor, arrow);
        texts.push_back(cursor.cell->text);
    }
    return texts;
}

TEST(CellNavigation, ArrowsMoveBetweenValueCellsOnly) {
    using enum Arrow;
    EXPECT_STREQ(hesklor::FirstValueCell(hesklor::kTable5326).cell->text, "0.42");
    struct Case {
        const StandardTable& table;
        const char* start;
        std::initializer_list<Arrow> arrows;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        // Headers left of and above the values stop the cursor.
        {hesklor::kTable5326,
         "0.42",
         {Left, Up, Right, Right, Right, Right},
         {"0.42", "0.42", "0.48", "0.46", "0.52", "0.52"}},
        // The merged bottom row is one stop; leaving it returns to the column one came down.
        {hesklor::kTable5326,
         "0.42",
         {Right, Right, Down, Down, Down, Down, Down, Up, Right, Up},
         {"0.48", "0.46", "0.51", "0.62", "0.67", "0.32", "0.32", "0.67", "0.74", "0.68"}},
        {hesklor::kTable5326,
         "0.42",
         {Down, Down, Down, Down, Right, Left},
         {"0.47", "0.58", "0.63", "0.32", "0.32", "0.32"}},
        // One column of values beside merged row headers.
        {hesklor::kTable545,
         "3.80",
         {Down, Down, Down, Left, Right, Up},
         {"4.00", "4.20", "4.10", "4.10", "4.10", "4.20"}},
        {hesklor::kTable545, "2.60", {Down, Down, Down}, {"2.60", "2.80", "2.80"}},
        // One row of values under merged column headers.
        {hesklor::kTable5327,
         "0.00577",
         {Right, Right, Right, Right, Right, Down, Up, Left},
         {"0.00618", "0.00865", "0.00673", "0.0241", "0.0241", "0.0241", "0.0241", "0.00673"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Walk(c.table, c.start, c.arrows), c.texts)
            << c.table.title << " from " << c.start;
}

TEST(CellNavigation, PassesOverHeadersBetweenValues) {
    const TableCell cells[] = {
        {0, 0, 1, 1, CellRole::Value, "a"}, {0, 1, 1, 1, CellRole::Header, "h"},
        {0, 2, 1, 1, CellRole::Value, "b"}, {1, 0, 1, 3, CellRole::Caption, "c"},
        {2, 2, 1, 1, CellRole::Value, "d"},
    };
    const StandardTable table = {"t", 3, 3, cells, {}};
    EXPECT_EQ(Walk(table, "a", {Arrow::Right, Arrow::Down, Arrow::Left, Arrow::Up}),
              (std::vector<std::string>{"b", "d", "d", "b"}));
    EXPECT_EQ(hesklor::FirstValueCell(
                  {"empty", 1, 1, std::span<const TableCell>(cells, 2).subspan(1), {}})
                  .cell,
              nullptr);
}

} // namespace
