// The tolerance of the checks and the range test of efficiencies. No toolkit.
#pragma once

// The double closest to 0.000001.
inline constexpr double kEpsilon = 1e-6;

// A percentage is accepted when v > -eps and v - 100 < eps (so 0 and 100 pass, NaN does not).
inline bool EfficiencyAccepted(double percent) {
    return percent > -kEpsilon && percent - 100 < kEpsilon;
}
