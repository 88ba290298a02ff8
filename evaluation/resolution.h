#pragma once

#include <string>

namespace qta {

// The resolution at which the evaluation shows measured values and compares them before and
// after aging: a value counts as its whole number of steps (rounded half away from zero), so two
// values that print alike are alike. The instrument records accelerations in hundredths of a G.
struct Resolution {
  int decimals = 0;  // a step is 10^-decimals of the unit
};

inline constexpr Resolution kAccelerationResolution{2};  // 0.01 G
inline constexpr Resolution kSpeedResolution{0};         // 1 rpm
inline constexpr Resolution kFineSpeedResolution{1};     // 0.1 rpm
// Half-power bands narrower than this (rpm) are shown and compared in tenths of a rpm.
inline constexpr double kFineBandBelow = 10;

// The standard acceleration of gravity: m/s² in one g, the unit the instrument calls G.
inline constexpr double kStandardGravity = 9.80665;
inline constexpr Resolution kMetricAccelerationResolution{1};  // 0.1 m/s²

// The resolution of two half-power bandwidths shown side by side: tenths of a rpm where either is
// under 10 rpm, whole rpm otherwise.
Resolution BandResolution(double before_rpm, double after_rpm);

// Whether `value` is less than `than` by at least one step of the resolution.
bool LessAt(Resolution resolution, double value, double than);

// The value to the resolution's decimals, trailing zeros kept ("5.80", "176", "0.0"); a value too
// large to count in steps as the general real format writes it.
std::string ResolvedText(Resolution resolution, double value);

// An acceleration in g as m/s², from its value at 0.01 g to 0.1 m/s² ("40.2" for 4.1 g), so that
// values alike at 0.01 g are alike in m/s².
std::string MetricAccelerationText(double g);

}  // namespace qta
