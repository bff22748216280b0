#include <gtest/gtest.h>

#include "checks/ehr_rule.h"
#include "frame/tolerance.h"

namespace {

TEST(EhrAlpha, BandsAreComparedAtEpsilon) {
    struct Case {
        double length;
        double alpha;
    };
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

TEST(EhrRatios, FollowTheOperationOrderOfTheFormula) {
    // Each expected value is evaluated step by step, rounding to double after every operation.
    const double n = 7.3, q = 1234.5, eta = 87.0;
    volatile double step = eta * 0.01;
    step = q * step;
    step = n / step;
    EXPECT_EQ(ehr::ActualRatio(n, q, eta), step);

    const double dt = 25.0, length = 800.0;
    volatile double allowed = length * 0.0092;
    allowed = allowed + 14;
    allowed = allowed * 0.0056;
    allowed = allowed / dt;
    EXPECT_EQ(ehr::AllowedRatio(dt, length), allowed);

    // A hand-computed case: (600 x 0.0092 + 14) x 0.0056 / 20 = 0.0054656.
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
