/*
 * Computes the ratio and judges it against a maximum; exceeding that by no more than kEpsilon
 * still complies.
 */
#include "checks/water_rule.h"

#include "frame/tolerance.h"

namespace water {

double TransportRatio(double head, double deltaT, double efficiencyPercent) {
    return (head * 0.002342) / ((efficiencyPercent * 0.01) * deltaT);
}

bool Complies(double transportRatio, double maximum) {
    return !(transportRatio - maximum > kEpsilon);
}

} // namespace water
