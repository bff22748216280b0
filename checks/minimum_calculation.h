// The outcome of a figure that must reach a minimum, written out (frame/calculation.h): the
// limit with its source, the margin ("EER - 限值") and the verdict (minimum_verdict.h). The
// checks of GB 50189-2015 add their inputs.
#pragma once

#include <string>
#include <string_view>

#include "frame/calculation.h"

// Into `calculation`, whose room is reused; with Detail::Full it is cleared first. `figure` names
// the value in the verdict ("能效比"), `symbol` in the margin ("EER").
void SetMinimumOutcome(Calculation& calculation, Detail detail, std::string_view figure,
                       std::string_view symbol, double value, double minimum, std::string source);
