#pragma once

#include <cmath>
#include <vector>

#include "chart/series.h"

namespace qta::bench {

// A sweep from 2000 to 8000 r/min with a resonance peak at 4500 and some noise: `count` points
// in ascending speed, as a large record's sweep section gives them.
inline std::vector<Series::NewPoint> ResonanceSweep(int count) {
  std::vector<Series::NewPoint> points;
  points.reserve(count);
  for (int i = 0; i < count; ++i) {
    const double x = 2000 + 6000.0 * i / count;
    const double resonance = 20 / (1 + std::pow((x - 4500) / 150, 2));
    points.push_back({x, 2 + resonance + std::sin(i * 0.37) * 0.8});
  }
  return points;
}

}  // namespace qta::bench
