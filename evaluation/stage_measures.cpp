/*
 * MeasureStage takes the mean of the points near the start and of those near the end of the time
 * span, the highest value of a smoothed copy of the curve, and whether that copy stays near the
 * end level, then derives the shape from these. Smoothed slides a window of times along the curve
 * with two indices that only move forward.
 */
#include "evaluation/stage_measures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qta {
namespace {

double MeanOf(std::span<const double> values) {
  double sum = 0;
  for (const double value : values) sum += value;
  // Callers here always pass at least one value: the start mean includes the first point, the end
  // mean the last, and each smoothing window its own point.
  return sum / static_cast<double>(values.size());
}

// The smoothed curve: at each point the mean of the points within `reach` seconds of it. The
// times ascend, so each window follows the previous one.
std::vector<double> Smoothed(const Curve& stage, double reach) {
  const std::size_t n = stage.Size();
  std::vector<double> smoothed(n);
  std::size_t from = 0;
  std::size_t to = 0;  // one past the window's last point
  for (std::size_t i = 0; i < n; ++i) {
    while (stage.x[i] - stage.x[from] > reach) ++from;
    // `to` is kept past `i` so the window always holds the point itself.
    to = std::max(to, i + 1);
    while (to < n && stage.x[to] - stage.x[i] <= reach) ++to;
    smoothed[i] = MeanOf(stage.y.subspan(from, to - from));
  }
  return smoothed;
}

StageShape ShapeOf(const StageFigures& f) {
  if (!f.flat) return StageShape::Unsettled;
  if (f.end_g >= kShapeMargin * f.start_g && f.max_g <= kShapeMargin * f.end_g) {
    return StageShape::RiseFlat;
  }
  if (f.max_g > kShapeMargin * f.end_g && f.max_g > kShapeMargin * f.start_g) {
    return StageShape::RiseFallFlat;
  }
  return StageShape::Flat;
}

}  // namespace

std::optional<StageFigures> MeasureStage(const Curve& stage) {
  const std::size_t n = stage.Size();
  if (n < kStageMinPoints) return std::nullopt;
  const double first = stage.x.front();
  const double last = stage.x.back();
  // With all times equal the span is 0, so every point falls into the start and end means and each
  // smoothing window holds every point at that time.
  const double span = last - first;

  std::size_t start_count = 0;
  while (start_count < n && stage.x[start_count] - first <= kStartSpan * span) ++start_count;
  std::size_t end_from = n;
  while (end_from > 0 && last - stage.x[end_from - 1] <= kEndSpan * span) --end_from;

  StageFigures f;
  // At least the first point counts, as its distance from `first` is 0.
  f.start_g = MeanOf(stage.y.first(start_count));
  f.end_g = MeanOf(stage.y.subspan(end_from));
  const std::vector<double> smoothed = Smoothed(stage, kSmoothingReach * span);
  f.max_g = *std::max_element(smoothed.begin(), smoothed.end());
  f.flat =
      std::all_of(smoothed.begin() + static_cast<std::ptrdiff_t>(end_from), smoothed.end(),
                  [&](double s) { return std::abs(s - f.end_g) <= kFlatBand * std::abs(f.end_g); });
  // A shape is set only where every smoothed value is above 0.
  if (std::all_of(smoothed.begin(), smoothed.end(), [](double s) { return s > 0; })) {
    // With start 1.0, end 1.2 and max 1.22, end ≥ 1.05 and max ≤ 1.26, so a flat curve is
    // RiseFlat; with max 1.3 it is RiseFallFlat.
    f.shape = ShapeOf(f);
  }
  return f;
}

}  // namespace qta
