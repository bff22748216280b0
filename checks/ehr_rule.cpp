/*
 * Computes both EHR ratios and compares them, with α chosen by length band. For N = 3, Q = 1000, η
 * = 80, EHR1 is 3 / 800 = 0.00375; for ΣL = 400 and Δt = 25, EHR2 is (4.6 + 14) × 0.0056 / 25 =
 * 0.0041664, so it complies.
 */
#include "checks/ehr_rule.h"

#include "frame/tolerance.h"

namespace ehr {

LengthBand Band(double totalLength) {
    // The tolerance widens both outer bands, so a length a rounding error above 500 or below 1000
    // still counts as that bound.
    if (totalLength - 500 < kEpsilon)
        return LengthBand::UpTo500;
    if (totalLength - 1000 > -kEpsilon)
        return LengthBand::From1000;
    return LengthBand::Between;
}

double Alpha(double totalLength) {
    const LengthBand band = Band(totalLength);
    if (band == LengthBand::UpTo500)
        return 0.0115;
    if (band == LengthBand::From1000)
        return 0.0069;
    return 0.0092;
}

double ActualRatio(double shaftPower, double heatLoad, double efficiencyPercent) {
    return shaftPower / (heatLoad * (efficiencyPercent * 0.01));
}

double AllowedRatio(double deltaT, double totalLength) {
    return (totalLength * Alpha(totalLength) + 14) * 0.0056 / deltaT;
}

bool Complies(double actualRatio, double allowedRatio) {
    return !(actualRatio - allowedRatio > kEpsilon);
}

} // namespace ehr
