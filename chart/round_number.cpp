#include "chart/round_number.h"

#include <cmath>

namespace qta {
namespace {

constexpr double kMantissas[] = {1.0, 2.0, 5.0};

// The least round number above `threshold` (> 0). Counted from the decade at or below it; a decade
// one too low costs a round more.
double FirstAbove(double threshold) {
  double decade = std::pow(10.0, std::floor(std::log10(threshold)));
  for (; std::isfinite(decade); decade *= 10) {
    for (double mantissa : kMantissas) {
      if (mantissa * decade > threshold) return mantissa * decade;
    }
  }
  return decade;
}

}  // namespace

double RoundNumberAbove(double value) { return FirstAbove(value * (1 + kRoundNumberTolerance)); }

double RoundNumberAtOrAbove(double value) {
  return FirstAbove(value * (1 - kRoundNumberTolerance));
}

double RoundNumberAtOrBelow(double value) {
  if (!(value > 0)) return 0;
  const double threshold = value * (1 + kRoundNumberTolerance);
  // Counted down from the decade above the value's; each decade as a power of its own, so that
  // 0.01 is the double nearest a hundredth.
  for (double exponent = std::floor(std::log10(value)) + 1;; --exponent) {
    const double decade = std::pow(10.0, exponent);
    for (int i = 2; i >= 0; --i) {
      if (kMantissas[i] * decade <= threshold) return kMantissas[i] * decade;
    }
    if (decade == 0) return 0;
  }
}

}  // namespace qta
