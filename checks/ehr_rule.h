// Heating pump electricity-to-heat ratio (EHR), GB 50189-2005 clause 5.2.8.
// Pure arithmetic: every operation rounds to double, in the order written here.
#pragma once

namespace ehr {

// The band of the total length of the outdoor main lines (m), compared at eps: up to 500 m,
// from 1000 m, or in between.
enum class LengthBand { UpTo500, From1000, Between };
LengthBand Band(double totalLength);

// alpha by that band: up to 500 m 0.0115, from 1000 m 0.0069, in between 0.0092.
double Alpha(double totalLength);

// EHR1 = N / (Q x (eta x 0.01)); N shaft power (kW), Q heat load (kW), eta in %.
double ActualRatio(double shaftPower, double heatLoad, double efficiencyPercent);

// EHR2 = ((sum L x alpha) + 14) x 0.0056 / delta t.
double AllowedRatio(double deltaT, double totalLength);

// Complies unless EHR1 - EHR2 > eps.
bool Complies(double actualRatio, double allowedRatio);

inline constexpr char kActualLinePrefix[] = "EHR1 = N / Qη = ";
inline constexpr char kAllowedLinePrefix[] = "EHR2 = 0.0056(14 + α∑L) / △t = ";
inline constexpr char kCompliantText[] = "EHR1小于或等于EHR2, 符合!";
inline constexpr char kNonCompliantText[] = "EHR1大于EHR2, 不符合!";
inline constexpr char kEfficiencyMessage[] = "非法输入，请检查电机和传动效率值(0~100)";

} // namespace ehr
