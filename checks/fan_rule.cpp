/*
 * Computes Ws, the raised limit and the verdict as pure functions. A pressure of 900 Pa at 50 %
 * gives 900 / (0.5 × 3600) = 0.5, which meets a limit of 0.508 but not 0.42.
 */
#include "checks/fan_rule.h"

namespace fan {

double UnitPower(double totalPressure, double efficiencyPercent) {
    return totalPressure / ((efficiencyPercent * 0.01) * 3600);
}

double EffectiveLimit(double pickedLimit, bool preheatCoil, double preheatAllowance, bool wetFilm,
                      double wetFilmAllowance) {
    double limit = pickedLimit;
    if (preheatCoil)
        limit = limit + preheatAllowance;
    if (wetFilm)
        limit = limit + wetFilmAllowance;
    return limit;
}

bool Complies(double unitPower, double limit) {
    return !(unitPower > limit);
}

} // namespace fan
