// Each formula rounds to double after every operation, in the order the standard writes it. The
// inputs are chosen so that each likely regrouping gives a different double for one of them: a
// test whose inputs every grouping agrees on could not tell them apart.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "checks/ehr_rule.h"
#include "checks/fan_rule.h"
#include "checks/water_rule.h"

namespace {

// Forces a result to be a stored double.
double R(double value) {
    volatile double stored = value;
    return stored;
}

struct Inputs {
    double a, b, c;
};
using Formula = std::function<double(const Inputs&)>;

// The function equals `expected` on every input, and each regrouping differs on one of them.
void ExpectOrder(const Formula& function, const Formula& expected, const std::vector<Formula>& regroupings,
                 const std::vector<Inputs>& inputs) {
    for (const Inputs& in : inputs)
        EXPECT_EQ(function(in), expected(in)) << in.a << ", " << in.b << ", " << in.c;
    for (std::size_t i = 0; i < regroupings.size(); ++i) {
        bool differs = false;
        for (const Inputs& in : inputs)
            differs |= regroupings[i](in) != expected(in);
        EXPECT_TRUE(differs) << "the inputs cannot tell regrouping " << i << " apart";
    }
}

TEST(OperationOrder, ActualEhrIsNOverQTimesEtaPercent) {
    ExpectOrder([](const Inputs& in) { return ehr::ActualRatio(in.a, in.b, in.c); },
                [](const Inputs& in) { return R(in.a / R(in.b * R(in.c * 0.01))); },
                {[](const Inputs& in) { return R(in.a / R(R(in.b * in.c) * 0.01)); },
                 [](const Inputs& in) { return R(R(in.a / in.b) / R(in.c * 0.01)); }},
                {{38.94, 2652.6, 39.9}, {19.74, 934.7, 50.7}});
}

TEST(OperationOrder, AllowedEhrIsLengthTimesAlphaPlus14Times00056OverDeltaT) {
    auto sum = [](const Inputs& in) { return R(R(in.b * ehr::Alpha(in.b)) + 14); };
    ExpectOrder([](const Inputs& in) { return ehr::AllowedRatio(in.a, in.b); },
                [=](const Inputs& in) { return R(R(sum(in) * 0.0056) / in.a); },
                {[=](const Inputs& in) { return R(sum(in) * R(0.0056 / in.a)); },
                 [=](const Inputs& in) { return R(R(sum(in) / in.a) * 0.0056); }},
                {{37.5, 1266, 0}, {33.4, 2011, 0}, {12.8, 1763, 0}});
}

TEST(OperationOrder, UnitPowerIsPOverEtaPercentTimes3600) {
    ExpectOrder([](const Inputs& in) { return fan::UnitPower(in.a, in.b); },
                [](const Inputs& in) { return R(in.a / R(R(in.b * 0.01) * 3600)); },
                {[](const Inputs& in) { return R(in.a / R(in.b * 36)); },
                 [](const Inputs& in) { return R(R(in.a / R(in.b * 0.01)) / 3600); }},
                {{2287.1, 1.2, 0}, {657.1, 46.5, 0}, {1927.2, 19.4, 0}});
}

TEST(OperationOrder, FanLimitAddsThePreheatAllowanceFirst) {
    ExpectOrder([](const Inputs& in) { return fan::EffectiveLimit(in.a, true, 0.035, true, 0.053); },
                [](const Inputs& in) { return R(R(in.a + 0.035) + 0.053); },
                {[](const Inputs& in) { return R(in.a + R(0.035 + 0.053)); }}, {{0.48, 0, 0}});
}

TEST(OperationOrder, TransportRatioIsHeadTermOverEtaPercentTimesDeltaT) {
    ExpectOrder([](const Inputs& in) { return water::TransportRatio(in.a, in.b, in.c); },
                [](const Inputs& in) { return R(R(in.a * 0.002342) / R(R(in.c * 0.01) * in.b)); },
                {[](const Inputs& in) { return R(R(R(in.a * 0.002342) / R(in.c * 0.01)) / in.b); }},
                {{32.5, 5.2, 73.0}});
}

} // namespace
