#pragma once

#include <cstddef>
#include <optional>

#include "evaluation/curve.h"

namespace qta {

inline constexpr std::size_t kSweepMinPoints = 3;
// The re-scan's resonance is looked for within this fraction of the pre-aging resonance speed.
inline constexpr double kResonanceWindow = 0.15;
// Local maxima below this fraction of the sweep's greatest acceleration are not peaks.
inline constexpr double kPeakFloor = 0.5;
// Two neighbouring peaks are one while the curve between them stays at this fraction of the lower.
inline constexpr double kPeakValley = 0.9;

// The half-power band of a peak: the level peak / sqrt(2) and where the curve crosses it on
// either side of the peak, each by linear interpolation between the first point below the level
// (walking away from the peak) and its neighbour towards the peak. A side without a point below
// the level, or a peak not above 0, has no crossing.
struct HalfPowerBand {
  double level_g = 0;
  std::optional<double> left_rpm;
  std::optional<double> right_rpm;

  std::optional<double> Width() const;
};

HalfPowerBand HalfPowerBandOf(const Curve& sweep, std::size_t peak);

// The number of peaks of a sweep: its local maxima (a point with no higher neighbour, a run of
// equal points counting once) of at least half its greatest acceleration, where neighbours in
// speed merge, keeping the higher, while the curve between them never falls below 90 % of the
// lower of the two; merged from the left until no pair merges. 0 for an empty sweep.
int PeakCount(const Curve& sweep);

// The resonance of a sweep among its points from index `from` up to (not including) `to`: the
// first point of the greatest acceleration there, its half-power band and the sweep's peaks,
// both over the whole sweep.
struct SweepMeasure {
  std::size_t peak_index = 0;
  double resonance_rpm = 0;
  double peak_g = 0;
  HalfPowerBand band;
  std::optional<double> bandwidth_rpm;
  int peaks = 0;
};

// Nothing when the range holds no point.
std::optional<SweepMeasure> MeasureSweep(const Curve& sweep, std::size_t from, std::size_t to);

// The speeds within 15 % of a resonance speed, and the index range of a sweep's points there.
struct SpeedWindow {
  double low = 0;
  double high = 0;
};
SpeedWindow ResonanceWindowOf(double resonance_rpm);
struct IndexRange {
  std::size_t from = 0;
  std::size_t to = 0;
};
IndexRange PointsWithin(const Curve& sweep, const SpeedWindow& window);

}  // namespace qta
