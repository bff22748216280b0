// Fan power per unit air volume (Ws), GB 50189-2005 clause 5.3.26.
// Every operation rounds to double, in the order written here.
#pragma once

namespace fan {

// Ws = P / ((eta x 0.01) x 3600); P total pressure (Pa), eta total efficiency in %.
double UnitPower(double totalPressure, double efficiencyPercent);

// The picked limit raised by the allowances of the ticked boxes: (limit + preheat) + wet film.
double EffectiveLimit(double pickedLimit, bool preheatCoil, double preheatAllowance, bool wetFilm,
                      double wetFilmAllowance);

// Complies unless Ws > limit, compared exactly.
bool Complies(double unitPower, double limit);

inline constexpr char kTableTitle[] = "表5.3.26 风机的单位风量耗功率限值 [W/(m^3/h)]";
inline constexpr char kLimitPrefix[] = "单位风量耗功率限值[W/(m^3/h)]: ";
inline constexpr char kPreheatCoilAllowance[] = "0.035"; // preheating coil in a severe cold region
inline constexpr char kWetFilmAllowance[] = "0.053";     // wet-film humidification
inline constexpr char kNoAllowance[] = "0.0";
inline constexpr char kCompliantText[] = "计算单位风量耗功率小于或等于限值！符合！";
inline constexpr char kNonCompliantText[] = "计算单位风量耗功率大于限值！不符合！";
inline constexpr char kEfficiencyMessage[] = "非法输入，请检查总效率值(0~100)";

} // namespace fan
