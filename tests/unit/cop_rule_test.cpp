/*
 * Checks the COP minimum by type and capacity, the verdict against it, and that the table cell
 * named as its source holds the same number. MinimumCop and TableCell must agree on where a limit
 * exists. The last test ties them to the table itself by finding the named cell and reading its
 * text as a number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "checks/cop_rule.h"
#include "frame/number.h"
#include "frame/tolerance.h"
#include "hesklor/tables/gb50189_tables.h"

namespace {

TEST(CopMinimum, LooksUpEveryBandAndBoundary) {
    struct Case {
        int type;
        double capacity;
        std::optional<double> minimum;
    };
    // 528 belongs to the middle band and so does 1163, so the outer bands are probed one double
    // below the first and one above the second.
    const double below528 = std::nextafter(528.0, 0.0);
    const double above1163 = std::nextafter(1163.0, 2000.0);
    const double above50 = std::nextafter(50.0, 100.0);
    // Air-cooled types have no lower bound, so 0 and -10 still get the first band's value.
    // Negative zero compares equal to zero and is refused for a water-cooled type.
    const Case cases[] = {
        {0, 100, 3.8}, {0, below528, 3.8}, {0, 528, 4.0}, {0, 1163, 4.0}, {0, above1163, 4.2},
        {1, 100, 4.1}, {1, 528, 4.3},      {1, 1163, 4.3}, {1, 5000, 4.6},
        {2, 100, 4.4}, {2, 528, 4.7},      {2, 1163, 4.7}, {2, 5000, 5.1},
        {3, 50, 2.4},  {3, above50, 2.6},  {3, 0, 2.4},    {3, -10, 2.4},
        {4, 50, 2.6},  {4, 51, 2.8},       {4, 0, 2.6},
        // Water-cooled types have no band at 0 or below; unknown indexes have none at all.
        {0, 0, std::nullopt}, {1, -1, std::nullopt}, {2, -0.0, std::nullopt},
        {-1, 100, std::nullopt}, {5, 100, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cop::MinimumCop(c.type, c.capacity), c.minimum) << "type " << c.type << ", capacity " << c.capacity;
}

TEST(CopVerdict, AtMinimumOrBelowItByLessThanEpsilonComplies) {
    EXPECT_TRUE(cop::Complies(4.0, 4.0));
    // A shortfall of half the tolerance still passes, and one of twice the tolerance fails.
    EXPECT_TRUE(cop::Complies(4.0 - kEpsilon / 2, 4.0));
    EXPECT_FALSE(cop::Complies(4.0 - 2 * kEpsilon, 4.0));
    EXPECT_FALSE(cop::Complies(0.0, 2.4));
}

TEST(CopVerdict, TextsCarryTheMinimumInFixedPoint) {
    EXPECT_EQ(cop::VerdictText(true, 4.0), "性能系数限值为4.000000, 实际性能系数大于或等于限值，符合！");
    EXPECT_EQ(cop::VerdictText(false, 2.6), "性能系数限值为2.600000，实际性能系数小于限值，不符合！");
}

TEST(CopTypes, ListTheFiveTypesInTableOrder) {
    const auto texts = cop::TypeTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.end()),
              (std::vector<std::string>{"水冷-活塞式/涡旋式", "水冷-螺杆式", "水冷-离心式", "风冷/蒸发冷却-活塞式/涡旋式",
                                        "风冷/蒸发冷却-螺杆式"}));
}

// The cell a calculation names as the limit's source is the table's cell that holds that limit.
TEST(CopMinimum, ComesFromTheTableCellItNames) {
    for (int type = 0; type < 5; ++type) {
        // -5 gives the water-cooled types no cell but the air-cooled ones their first band, so
        // both outcomes of the check below occur.
        for (const double capacity : {-5.0, 50.0, 60.0, 527.0, 528.0, 1163.0, 1200.0}) {
            const std::optional<std::string> name = cop::TableCell(type, capacity);
            ASSERT_EQ(name.has_value(), cop::MinimumCop(type, capacity).has_value());
            if (!name)
                continue;
            const hesklor::TableCell* cell = hesklor::FindValueCell(hesklor::kTable545, *name);
            ASSERT_NE(cell, nullptr) << *name;
            EXPECT_EQ(ReadWholeNumber(cell->text), cop::MinimumCop(type, capacity)) << *name;
        }
    }
}

} // namespace
