// The water-system check's calculation, written out (frame/calculation.h).
#pragma once

#include <span>
#include <string>

#include <string_view>

#include "frame/calculation.h"

namespace water {

struct Inputs {
    double head;                  // H, m
    double deltaT;                // delta t, degC
    double efficiency;            // eta, %
    double maximum;               // the value picked from Table 5.3.27
    std::string_view limitSource; // where the picked value comes from
};

// The check of inputs the dialog accepts: a maximum of 0 or more, the efficiency in range,
// every value finite.
// `written`: how H, Δt and η came to their values (WrittenInput).
Calculation Calculate(const Inputs& in, Detail detail = Detail::Full, std::span<const std::string> written = {});
// The same into `calculation`, whose room is reused.
void Calculate(const Inputs& in, Detail detail, std::span<const std::string> written, Calculation& calculation);

} // namespace water
