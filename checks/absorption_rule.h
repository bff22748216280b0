// Direct-fired lithium-bromide absorption chillers (heaters), GB 50189-2015 4.2.19: 制冷性能系数 at
// least 1.20 and 供热性能系数 at least 0.90, whatever the climate zone. A unit is judged on the
// figures it is given: with both it complies only if both do, and its margin is the smaller.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace absorption {

enum class Figure { Cooling, Heating };

// "制冷性能系数", "供热性能系数".
const char* FigureName(Figure figure);
// 1.20, 0.90.
double Minimum(Figure figure);
// The conditions the figure is rated at: "冷水进/出口 12/7 ℃，冷却水进/出口 30/35 ℃".
const char* Conditions(Figure figure);

struct Judgement {
    Figure figure;
    double value;
    double minimum;
    double margin; // value - minimum
    bool complies;
};

struct Outcome {
    std::vector<Judgement> figures; // each figure given, cooling first
    std::size_t deciding;           // the figure of the smallest margin, the first of equals
    bool complies;                  // every figure complies
    double margin;                  // the deciding figure's
};

// Nothing where neither figure is given.
std::optional<Outcome> Judge(std::optional<double> cooling, std::optional<double> heating);

inline constexpr char kNoFigure[] = "没有制冷性能系数或供热性能系数";

// Each figure's part ("制冷性能系数限值为1.200000，实际制冷性能系数大于或等于限值"), joined with
// "；", then "，符合！" or "，不符合！".
std::string VerdictText(const Outcome& outcome);

} // namespace absorption
