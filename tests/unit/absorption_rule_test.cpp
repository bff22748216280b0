/*
 * Checks how a unit with a cooling figure, a heating figure or both is judged, and how the verdict
 * is worded. Judge takes two optionals and returns an outcome that lists the given figures, the
 * index of the deciding one, its margin and the compliance flag. VerdictText turns that outcome
 * into the sentence the second test compares character for character. With neither figure there is
 * no outcome.
 */
#include <gtest/gtest.h>

#include <optional>

#include "checks/absorption_rule.h"

namespace {

using absorption::Figure;

// A unit is judged on the figures it is given; with both, on the worse.
TEST(AbsorptionJudge, BothMustComplyAndTheSmallerMarginDecides) {
    struct Case {
        std::optional<double> cooling;
        std::optional<double> heating;
        std::size_t figures;
        Figure deciding;
        double margin;
        bool complies;
    };
    const Case cases[] = {
        {1.20, 0.90, 2, Figure::Cooling, 0, true}, // both on their minimum: the first of equals
        {1.30, 0.95, 2, Figure::Heating, 0.05, true},
        {1.25, 0.88, 2, Figure::Heating, -0.02, false},
        {1.10, 1.00, 2, Figure::Cooling, -0.10, false},
        {1.00, 0.80, 2, Figure::Cooling, -0.20, false},
        {1.20, std::nullopt, 1, Figure::Cooling, 0, true},
        {1.1999995, std::nullopt, 1, Figure::Cooling, -0.0000005,
         true}, // within the checks' tolerance
        {1.19, std::nullopt, 1, Figure::Cooling, -0.01, false},
        {std::nullopt, 0.90, 1, Figure::Heating, 0, true},
        {std::nullopt, 0.899, 1, Figure::Heating, -0.001, false},
    };
    for (const Case& c : cases) {
        const std::optional<absorption::Outcome> outcome = absorption::Judge(c.cooling, c.heating);
        ASSERT_TRUE(outcome);
        // A label for failure messages: an absent figure counts as -1, so 1.20 alone shows as 0.2.
        const double shown = c.cooling.value_or(-1) + c.heating.value_or(-1);
        ASSERT_EQ(outcome->figures.size(), c.figures) << shown;
        // The deciding member is a position in figures, so with heating alone the list has one
        // entry and the index must be 0.
        EXPECT_EQ(outcome->figures[outcome->deciding].figure, c.deciding) << shown;
        EXPECT_NEAR(outcome->margin, c.margin, 1e-12) << shown;
        EXPECT_EQ(outcome->complies, c.complies) << shown;
    }
    EXPECT_FALSE(absorption::Judge(std::nullopt, std::nullopt));
}

TEST(AbsorptionJudge, TheVerdictSpeaksOfEachFigureGiven) {
    EXPECT_EQ(absorption::VerdictText(*absorption::Judge(1.25, std::nullopt)),
              "制冷性能系数限值为1.200000，实际制冷性能系数大于或等于限值，符合！");
    EXPECT_EQ(absorption::VerdictText(*absorption::Judge(std::nullopt, 0.85)),
              "供热性能系数限值为0.900000，实际供热性能系数小于限值，不符合！");
    EXPECT_EQ(absorption::VerdictText(*absorption::Judge(1.25, 0.85)),
              "制冷性能系数限值为1.200000，实际制冷性能系数大于或等于限值；"
              "供热性能系数限值为0.900000，实际供热性能系数小于限值，不符合！");
}

} // namespace
