// The fan check's calculation, written out (frame/calculation.h).
#pragma once

#include <span>
#include <string>

#include <string_view>

#include "frame/calculation.h"

namespace fan {

struct Inputs {
    double pressure;              // P, Pa
    double efficiency;            // eta t, %
    double pickedLimit;           // the value picked from Table 5.3.26
    std::string_view limitSource; // where the picked value comes from
    bool preheatCoil;
    double preheatAllowance;
    bool wetFilm;
    double wetFilmAllowance;
};

// The check of inputs the dialog accepts: a limit of 0 or more, the efficiency in range, every
// value finite.
// `written`: how P and ηt came to their values (WrittenInput).
Calculation Calculate(const Inputs& in, Detail detail = Detail::Full, std::span<const std::string> written = {});
// The same into `calculation`, whose room is reused.
void Calculate(const Inputs& in, Detail detail, std::span<const std::string> written, Calculation& calculation);

} // namespace fan
