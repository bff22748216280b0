// Transport energy efficiency ratio (ER) of an air-conditioning water system,
// GB 50189-2005 clause 5.3.27. Every operation rounds to double, in the order written here.
#pragma once

namespace water {

// ER = (H x 0.002342) / ((eta x 0.01) x delta t); H pump head (m), eta in %, delta t in degC.
double TransportRatio(double head, double deltaT, double efficiencyPercent);

// Complies unless ER - maximum > eps.
bool Complies(double transportRatio, double maximum);

inline constexpr char kTableTitle[] = "表5.3.27 空气调节冷热水系统的最大输送能效比(ER)";
inline constexpr char kLimitPrefix[] = "最大输送能效比：";
inline constexpr char kCompliantText[] = "计算输送能效比小于最大输送能效比！符合！";
inline constexpr char kNonCompliantText[] = "计算输送能效比大于最大输送能效比！不符合！";
inline constexpr char kEfficiencyMessage[] = "非法输入，请检查水泵设计点效率值(0~100)";

} // namespace water
