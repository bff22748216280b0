/*
 * Checks the stored standard tables against separate copies of their values: kPublished below and
 * the rows in namespace printed. For each table the value cells are listed, named by their headers
 * joined with "/", and read as numbers into a map that is compared whole, so a missing, extra or
 * altered value shows up. Further tests check the shape of the grids and the lookups by table
 * title and by cell name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "frame/number.h"
#include "hesklor/tables/gb50189_2015_tables.h"
#include "hesklor/tables/standard_table.h"
#include "printed_2015_tables.h"

namespace {

using hesklor::FindStandardTable;
using hesklor::StandardTable;

// Every value cell of the three tables, by name, with its published value.
const std::map<std::string, std::map<std::string, double>> kPublished = {
    {"表5.4.5 冷水(热泵)机组制冷性能系数",
     {{"水冷/活塞式/涡旋式/<528", 3.80}, {"水冷/活塞式/涡旋式/528~1163", 4.00},
      {"水冷/活塞式/涡旋式/>1163", 4.20}, {"水冷/螺杆式/<528", 4.10}, {"水冷/螺杆式/528~1163", 4.30},
      {"水冷/螺杆式/>1163", 4.60}, {"水冷/离心式/<528", 4.40}, {"水冷/离心式/528~1163", 4.70},
      {"水冷/离心式/>1163", 5.10}, {"风冷或蒸发冷却/活塞式/涡旋式/≤50", 2.40},
      {"风冷或蒸发冷却/活塞式/涡旋式/>50", 2.60}, {"风冷或蒸发冷却/螺杆式/≤50", 2.60},
      {"风冷或蒸发冷却/螺杆式/>50", 2.80}}},
    {"表5.3.26 风机的单位风量耗功率限值 [W/(m^3/h)]",
     {{"两管制定风量系统/办公建筑/粗效过滤", 0.42}, {"两管制定风量系统/办公建筑/粗、中效过滤", 0.48},
      {"两管制定风量系统/商业、旅馆建筑/粗效过滤", 0.46}, {"两管制定风量系统/商业、旅馆建筑/粗、中效过滤", 0.52},
      {"四管制定风量系统/办公建筑/粗效过滤", 0.47}, {"四管制定风量系统/办公建筑/粗、中效过滤", 0.53},
      {"四管制定风量系统/商业、旅馆建筑/粗效过滤", 0.51}, {"四管制定风量系统/商业、旅馆建筑/粗、中效过滤", 0.58},
      {"两管制变风量系统/办公建筑/粗效过滤", 0.58}, {"两管制变风量系统/办公建筑/粗、中效过滤", 0.64},
      {"两管制变风量系统/商业、旅馆建筑/粗效过滤", 0.62}, {"两管制变风量系统/商业、旅馆建筑/粗、中效过滤", 0.68},
      {"四管制变风量系统/办公建筑/粗效过滤", 0.63}, {"四管制变风量系统/办公建筑/粗、中效过滤", 0.69},
      {"四管制变风量系统/商业、旅馆建筑/粗效过滤", 0.67}, {"四管制变风量系统/商业、旅馆建筑/粗、中效过滤", 0.74},
      {"普通机械通风系统", 0.32}}},
    {"表5.3.27 空气调节冷热水系统的最大输送能效比(ER)",
     {{"两管制热水管道/严寒地区", 0.00577}, {"两管制热水管道/寒冷地区/夏热冬冷地区", 0.00618},
      {"两管制热水管道/夏热冬暖地区", 0.00865}, {"四管制热水管道", 0.00673}, {"空调冷水管道", 0.0241}}},
};

TEST(StandardTables, HoldEveryPublishedValueUnderItsName) {
    // The loop below visits only the titles in kPublished, so the count is what reveals a stored
    // table that kPublished does not list.
    ASSERT_EQ(hesklor::StandardTables().size(), kPublished.size());
    for (const auto& [title, values] : kPublished) {
        const StandardTable* table = FindStandardTable(title);
        ASSERT_NE(table, nullptr) << title;
        std::map<std::string, double> found;
        for (const hesklor::TableCell* cell : hesklor::ValueCells(*table))
            found[hesklor::CellName(*table, *cell)] = ReadNumber(cell->text);
        EXPECT_EQ(found, values) << title;
        for (const auto& [name, value] : values) {
            // Lookup must be the reverse of naming: a name built from a cell's headers has to lead
            // back to a cell with the same number.
            const hesklor::TableCell* cell = hesklor::FindValueCell(*table, name);
            ASSERT_NE(cell, nullptr) << name;
            EXPECT_EQ(ReadNumber(cell->text), value);
        }
    }
}

// Every value cell of Tables 4.2.14 and 4.2.17 against the tables as printed, and none besides.
TEST(StandardTables2015, HoldEveryPrintedValueUnderItsRowAndZone) {
    // These tables are not in StandardTables(), so the test above does not reach them and they are
    // named here directly.
    const std::pair<const StandardTable*, std::span<const printed::Row>> tables[] = {
        {&hesklor::kTable4214, printed::kTable4214}, {&hesklor::kTable4217, printed::kTable4217}};
    for (const auto& [table, rows] : tables) {
        std::map<std::string, double> printedValues;
        for (const printed::Row& row : rows) {
            // The key takes the form CellName gives, row headers first and then the zone:
            // "CC≤28/严寒C区" maps to 3.85.
            for (std::size_t zone = 0; zone < std::size(printed::kZones); ++zone)
                printedValues[std::string(row.headers) + "/" + printed::kZones[zone]] = row.values[zone];
        }
        std::map<std::string, double> found;
        for (const hesklor::TableCell* cell : hesklor::ValueCells(*table)) {
            // The optional tells a refused text from a real 0, whereas ReadNumber gives 0.0 for
            // text without a number.
            const std::optional<double> value = ReadWholeNumber(cell->text);
            ASSERT_TRUE(value) << cell->text;
            found[hesklor::CellName(*table, *cell)] = *value;
        }
        EXPECT_EQ(found, printedValues) << table->title;
    }
}

TEST(StandardTables, CellsTileTheGridWithoutOverlap) {
    std::vector<const StandardTable*> tables(hesklor::StandardTables().begin(), hesklor::StandardTables().end());
    // kTable4210 takes part here and in the title lookup only; its values are not compared in
    // these tests.
    tables.insert(tables.end(), {&hesklor::kTable4210, &hesklor::kTable4214, &hesklor::kTable4217});
    for (const StandardTable* table : tables) {
        // Collects each grid position a cell covers; a cell at row 0, column 0 with a columnSpan
        // of 3 adds (0,0), (0,1) and (0,2). No position may lie beyond the grid, and insert
        // returns false in second for one already covered. With both holding, a count equal to
        // rows x columns means there is no hole either.
        std::set<std::pair<int, int>> covered;
        for (const hesklor::TableCell& cell : table->cells) {
            for (int r = cell.row; r < cell.row + cell.rowSpan; ++r) {
                for (int c = cell.column; c < cell.column + cell.columnSpan; ++c) {
                    EXPECT_TRUE(r < table->rows && c < table->columns) << table->title << ": " << cell.text;
                    EXPECT_TRUE(covered.insert({r, c}).second) << table->title << ": overlap at " << cell.text;
                }
            }
        }
        EXPECT_EQ(covered.size(), static_cast<std::size_t>(table->rows * table->columns)) << table->title;
    }
}

// The viewer shows GB 50189-2015's tables by their titles too; the 2005 list stays the 2005 list.
TEST(StandardTables, FindsTheTablesOf2015ByTheirTitles) {
    for (const StandardTable* table : {&hesklor::kTable4210, &hesklor::kTable4214, &hesklor::kTable4217}) {
        // Pointers are compared, so the lookup must return the very table object and not an equal
        // copy. The count below compares addresses in the same way.
        EXPECT_EQ(FindStandardTable(table->title), table);
        EXPECT_EQ(std::count(hesklor::StandardTables().begin(), hesklor::StandardTables().end(), table), 0);
    }
    EXPECT_EQ(FindStandardTable("表4.2.14"), nullptr);
}

TEST(StandardTables, UnknownTitlesAndNamesFindNothing) {
    // This is the beginning of a title in kPublished, which shows that a lookup needs the whole
    // title and not just its number.
    EXPECT_EQ(FindStandardTable("表5.3.26"), nullptr);
    EXPECT_EQ(FindStandardTable(""), nullptr);
    const StandardTable* table = FindStandardTable("表5.3.27 空气调节冷热水系统的最大输送能效比(ER)");
    ASSERT_NE(table, nullptr);
    // A value's name runs through all its headers, as in 两管制热水管道/严寒地区, so the first part alone
    // must match nothing.
    EXPECT_EQ(hesklor::FindValueCell(*table, "两管制热水管道"), nullptr) << "a header, not a value";
    EXPECT_EQ(hesklor::FindValueCell(*table, "ER"), nullptr);
}

} // namespace
