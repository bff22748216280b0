// The verdict on a figure that must reach a minimum, in the words of the chiller check: "能效比限值
// 为2.700000，实际能效比大于或等于限值，符合！". The chiller check keeps its own sentence, whose
// comma after the number is an ASCII one where it complies.
#pragma once

#include <span>
#include <string>
#include <string_view>

// Compliant unless value - minimum <= -eps, as the chiller check holds its COP.
bool MeetsMinimum(double value, double minimum);

// One figure's part: "能效比限值为2.700000，实际能效比大于或等于限值" or "…小于限值".
std::string MinimumClause(std::string_view figure, double minimum, bool meets);
// The parts joined with "；", then "，符合！" or "，不符合！".
std::string MinimumVerdict(std::span<const std::string> clauses, bool complies);
// A single figure's verdict.
std::string MinimumVerdict(std::string_view figure, double minimum, bool complies);
