// The EHR check's calculation, written out (frame/calculation.h).
#pragma once

#include <span>
#include <string>

#include "frame/calculation.h"

namespace ehr {

struct Inputs {
    double shaftPower; // N, kW
    double heatLoad;   // Q, kW
    double efficiency; // eta, %
    double deltaT;     // delta t, degC
    double length;     // sum L, m
};

// The check of inputs the dialog accepts: the efficiency in range, every value finite.
// `written`: how N, Q, η, Δt and ΣL came to their values (WrittenInput).
Calculation Calculate(const Inputs& in, Detail detail = Detail::Full, std::span<const std::string> written = {});
// The same into `calculation`, whose room is reused: a schedule's rows allocate nothing for it.
void Calculate(const Inputs& in, Detail detail, std::span<const std::string> written, Calculation& calculation);

} // namespace ehr
