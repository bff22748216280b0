/*
 * Pins the numbers and verdicts of the ehr functions: the factor Alpha picks for a length, the two
 * ratios against hand-worked results, and the comparison of one ratio with the other. kEpsilon
 * counts twice, in choosing the band and in the verdict.
 */
#include <gtest/gtest.h>

#include "checks/ehr_rule.h"
#include "frame/tolerance.h"

namespace {

TEST(EhrAlpha, BandsAreComparedAtEpsilon) {
    struct Case {
        double length;
        double alpha;
    };
    // Zero and negative lengths belong to the lowest band. 500 plus half of kEpsilon still gives
    // 0.0115 while 1000 minus half of it already gives 0.0069, so the tolerance narrows the middle
    // band at both ends.
    const Case cases[] = {
        {0.0, 0.0115},
        {-5.0, 0.0115},
        {500.0, 0.0115},
        {500.0 + kEpsilon / 2, 0.0115},
        {500.0 + 2 * kEpsilon, 0.0092},
        {750.0, 0.0092},
        {1000.0 - 2 * kEpsilon, 0.0092},
        {1000.0 - kEpsilon / 2, 0.0069},
        {1000.0, 0.0069},
        {5000.0, 0.0069},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ehr::Alpha(c.length), c.alpha) << "length " << c.length;
}

TEST(EhrRatios, MatchHandComputedCases) {
    // (600 x 0.0092 + 14) x 0.0056 / 20 = 0.0054656; 5 / (1000 x 0.8) = 0.00625.
    EXPECT_NEAR(ehr::AllowedRatio(20.0, 600.0), 0.0054656, 1e-15);
    EXPECT_NEAR(ehr::ActualRatio(5.0, 1000.0, 80.0), 0.00625, 1e-15);
}

TEST(EhrVerdict, EqualOrWithinEpsilonComplies) {
    const double allowed = 0.0054656;
    EXPECT_TRUE(ehr::Complies(allowed, allowed));
    EXPECT_TRUE(ehr::Complies(kEpsilon, 0.0)); // a difference of exactly eps
    EXPECT_TRUE(ehr::Complies(allowed - 1.0, allowed));
    EXPECT_TRUE(ehr::Complies(allowed + kEpsilon / 2, allowed));
    EXPECT_FALSE(ehr::Complies(allowed + 2 * kEpsilon, allowed));
}

} // namespace
