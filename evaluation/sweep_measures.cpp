#include "evaluation/sweep_measures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace qta {
namespace {

// Where the curve crosses `level` between the point `below` it and its neighbour `toward` the peak,
// which lies at or above the level, so the two accelerations differ.
double Crossing(const Curve& curve, std::size_t below, std::size_t toward, double level) {
  const double x0 = curve.x[below];
  const double y0 = curve.y[below];
  return x0 + (level - y0) * (curve.x[toward] - x0) / (curve.y[toward] - y0);
}

// A maximum kept while merging: its acceleration and the lowest point of the curve between it and
// the maximum kept before it (infinity for the first).
struct KeptPeak {
  double value;
  double lowest_before;
};

}  // namespace

std::optional<double> HalfPowerBand::Width() const {
  if (!left_rpm || !right_rpm) return std::nullopt;
  return *right_rpm - *left_rpm;
}

HalfPowerBand HalfPowerBandOf(const Curve& sweep, std::size_t peak) {
  HalfPowerBand band;
  const double peak_g = sweep.y[peak];
  band.level_g = peak_g / std::sqrt(2.0);
  if (!(peak_g > 0)) return band;
  for (std::size_t i = peak; i-- > 0;) {
    if (sweep.y[i] < band.level_g) {
      band.left_rpm = Crossing(sweep, i, i + 1, band.level_g);
      break;
    }
  }
  for (std::size_t i = peak + 1; i < sweep.Size(); ++i) {
    if (sweep.y[i] < band.level_g) {
      band.right_rpm = Crossing(sweep, i, i - 1, band.level_g);
      break;
    }
  }
  return band;
}

// One pass over the runs of equal accelerations. Merging from the left only ever joins the newest
// maximum with the one kept before it, so the kept maxima form a stack; each remembers the lowest
// point between it and the maximum kept before it, which is all a later merge needs.
int PeakCount(const Curve& sweep) {
  const std::size_t n = sweep.Size();
  if (n == 0) return 0;
  const double floor = kPeakFloor * *std::max_element(sweep.y.begin(), sweep.y.end());
  std::vector<KeptPeak> kept;
  // The lowest point since the last kept maximum.
  double lowest = std::numeric_limits<double>::infinity();
  for (std::size_t first = 0; first < n;) {
    const double value = sweep.y[first];
    std::size_t last = first;
    while (last + 1 < n && sweep.y[last + 1] == value) ++last;
    const bool maximum =
        (first == 0 || sweep.y[first - 1] < value) && (last + 1 == n || sweep.y[last + 1] < value);
    first = last + 1;
    if (!maximum || value < floor) {
      lowest = std::min(lowest, value);
      continue;
    }
    // Merge with the kept maxima from the newest back; a kept one at least as high absorbs the
    // new one, and the curve since it then runs over the new one's valley.
    double valley = lowest;
    bool absorbed = false;
    while (!kept.empty() && valley >= kPeakValley * std::min(kept.back().value, value)) {
      if (kept.back().value >= value) {
        absorbed = true;
        break;
      }
      valley = std::min(valley, kept.back().lowest_before);
      kept.pop_back();
    }
    if (absorbed) {
      lowest = valley;
    } else {
      kept.push_back({value, valley});
      lowest = std::numeric_limits<double>::infinity();
    }
  }
  return static_cast<int>(kept.size());
}

std::optional<SweepMeasure> MeasureSweep(const Curve& sweep, std::size_t from, std::size_t to) {
  if (from >= to || to > sweep.Size()) return std::nullopt;
  SweepMeasure measure;
  measure.peak_index = from;
  for (std::size_t i = from + 1; i < to; ++i) {
    if (sweep.y[i] > sweep.y[measure.peak_index]) measure.peak_index = i;
  }
  measure.resonance_rpm = sweep.x[measure.peak_index];
  measure.peak_g = sweep.y[measure.peak_index];
  measure.band = HalfPowerBandOf(sweep, measure.peak_index);
  measure.bandwidth_rpm = measure.band.Width();
  measure.peaks = PeakCount(sweep);
  return measure;
}

SpeedWindow ResonanceWindowOf(double resonance_rpm) {
  const double reach = kResonanceWindow * std::abs(resonance_rpm);
  return {resonance_rpm - reach, resonance_rpm + reach};
}

IndexRange PointsWithin(const Curve& sweep, const SpeedWindow& window) {
  const auto begin = sweep.x.begin();
  const auto from =
      std::partition_point(begin, sweep.x.end(), [&](double x) { return x < window.low; });
  const auto to =
      std::partition_point(from, sweep.x.end(), [&](double x) { return x <= window.high; });
  return {static_cast<std::size_t>(from - begin), static_cast<std::size_t>(to - begin)};
}

}  // namespace qta
