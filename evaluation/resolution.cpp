/*
 * Counts a value as its whole number of steps at a resolution and both compares and writes values
 * through that count, so that two values compared alike also print alike.
 */
#include "evaluation/resolution.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "numbers/numbers.h"

namespace qta {
namespace {

// Beyond this many steps a double no longer holds every whole step.
constexpr double kMostSteps = 1e15;

double StepsOf(Resolution resolution, double value) {
  // std::round rounds halves away from zero: 2.5 at 0 decimals is 3 steps, -2.5 is -3.
  return std::round(value * std::pow(10.0, resolution.decimals));
}

}  // namespace

Resolution BandResolution(double before_rpm, double after_rpm) {
  return before_rpm < kFineBandBelow || after_rpm < kFineBandBelow ? kFineSpeedResolution
                                                                   : kSpeedResolution;
}

bool LessAt(Resolution resolution, double value, double than) {
  return StepsOf(resolution, value) < StepsOf(resolution, than);
}

std::string ResolvedText(Resolution resolution, double value) {
  const double steps = StepsOf(resolution, value);
  // Also taken for NaN, as the negated test is then true.
  if (!(std::abs(steps) < kMostSteps)) return RealText(value);
  const std::string digits = IntText(std::llabs(static_cast<std::int64_t>(steps)));
  const auto decimals = static_cast<std::size_t>(resolution.decimals);
  // At least one digit before the point: 5 hundredths are "0.05".
  const std::string padded =
      std::string(digits.size() <= decimals ? decimals + 1 - digits.size() : 0, '0') + digits;
  const std::size_t whole = padded.size() - decimals;
  // The sign comes from the steps, so a value that rounds to zero steps prints with no minus sign.
  std::string text = steps < 0 ? "-" : "";
  text += padded.substr(0, whole);
  if (decimals > 0) text += "." + padded.substr(whole);
  return text;
}

std::string MetricAccelerationText(double g) {
  // The value is rounded to hundredths of a g before conversion: 4.1 g is 410 hundredths, 4.1 ×
  // 9.80665 is about 40.207, written "40.2".
  const double hundredths = StepsOf(kAccelerationResolution, g);
  if (!(std::abs(hundredths) < kMostSteps)) return RealText(g * kStandardGravity);
  return ResolvedText(
      kMetricAccelerationResolution,
      hundredths / std::pow(10.0, kAccelerationResolution.decimals) * kStandardGravity);
}

}  // namespace qta
