// The two checks whose limit is picked from a table: water-system ER and fan Ws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "checks/fan_rule.h"
#include "checks/water_rule.h"
#include "frame/tolerance.h"

namespace {

TEST(WaterTransportRatio, MatchesAHandComputedCase) {
    // By hand: 30 x 0.002342 = 0.07026; 0.75 x 5 = 3.75; 0.07026 / 3.75 = 0.018736.
    EXPECT_NEAR(water::TransportRatio(30, 5, 75), 0.018736, 1e-15);
}

TEST(WaterTransportRatio, AtTheMaximumOrWithinEpsilonAboveComplies) {
    const double maximum = 0.0241;
    EXPECT_TRUE(water::Complies(maximum, maximum));
    // Measured from 0.0 the difference is exactly kEpsilon; added to 0.0241 the sum would be
    // rounded first.
    EXPECT_TRUE(water::Complies(kEpsilon, 0.0)); // exactly eps above
    EXPECT_TRUE(water::Complies(maximum + kEpsilon / 2, maximum));
    EXPECT_FALSE(water::Complies(maximum + 2 * kEpsilon, maximum));
    EXPECT_FALSE(water::Complies(2 * kEpsilon, 0.0)) << "a picked maximum of 0";
}

TEST(FanUnitPower, MatchesHandComputedCases) {
    // 1440 / 2880 is exactly 0.5 in binary, so the test can demand equality.
    EXPECT_EQ(fan::UnitPower(1440, 80), 0.5); // 1440 / 2880
    EXPECT_EQ(fan::UnitPower(-100, 50), -100 / 1800.0) << "the pressure is not validated";
}

TEST(FanLimit, AddsTheAllowancesOfTheTickedBoxesOnly) {
    struct Case {
        bool preheat;
        bool wetFilm;
        double expected;
    };
    // volatile makes each sum a stored double before the next addition, so the expected value is
    // rounded after 0.42 + 0.035 and again after adding 0.053. The exact comparison below holds
    // EffectiveLimit to the same steps.
    volatile double preheatOnly = 0.42 + 0.035;
    volatile double both = preheatOnly + 0.053;
    const Case cases[] = {
        {false, false, 0.42},
        {true, false, preheatOnly},
        {false, true, 0.42 + 0.053},
        {true, true, both},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fan::EffectiveLimit(0.42, c.preheat, 0.035, c.wetFilm, 0.053), c.expected)
            << c.preheat << c.wetFilm;
    // Checks the expected value itself: 0.42 + 0.035 + 0.053 = 0.508, apart from rounding.
    EXPECT_NEAR(both, 0.508, 1e-15);
}

TEST(FanVerdict, ComparesExactlyWithoutTolerance) {
    const double limit = 0.508;
    EXPECT_TRUE(fan::Complies(limit, limit));
    // nextafter gives the smallest double above the limit, so even the slightest tolerance in the
    // comparison would fail here.
    EXPECT_FALSE(fan::Complies(std::nextafter(limit, 1.0), limit));
    EXPECT_TRUE(fan::Complies(-1.0, 0.0));
}

} // namespace
