#pragma once

#include <cstddef>
#include <optional>

#include "evaluation/curve.h"

namespace qta {

// The measures of an aging curve (acceleration in G against time in s) over its time span T,
// from its first to its last point.
inline constexpr std::size_t kStageMinPoints = 5;
inline constexpr double kSmoothingReach = 0.025;  // of T to either side of a point
inline constexpr double kStartSpan = 0.1;         // of T from the first point
inline constexpr double kEndSpan = 0.2;           // of T up to the last point
inline constexpr double kFlatBand = 0.05;         // of the end level, to either side
inline constexpr double kShapeMargin = 1.05;      // a rise or a fall of more than 5 %

enum class StageShape { RiseFlat, RiseFallFlat, Flat, Unsettled };

// start_g: the mean of the points within the first 10 % of T (t - t_first <= 0.1 T, so at least
// the first point); end_g: the mean of the points within the last 20 % (t_last - t <= 0.2 T);
// max_g: the greatest value of the smoothed curve, whose value at each point is the mean of the
// points within 2.5 % of T of it (|t - t_i| <= 0.025 T). flat: the smoothed curve lies within
// 5 % of end_g (|s - end_g| <= 0.05 |end_g|) at every point of the last 20 %.
struct StageFigures {
  double start_g = 0;
  double end_g = 0;
  double max_g = 0;
  bool flat = false;
  // Nothing where the smoothed curve is not above 0 G at every point: rises and falls by 5 % of
  // a level of 0 or below say nothing (a stage that never vibrated is all 0 G).
  std::optional<StageShape> shape;
};

// The shape: rise-flat when flat, end_g >= 1.05 start_g and max_g <= 1.05 end_g; rise-fall-flat
// when flat, max_g > 1.05 end_g and max_g > 1.05 start_g; flat when flat otherwise; unsettled
// when not flat; none where the smoothed curve is not above 0 G everywhere. Nothing for a curve
// of fewer than 5 points.
std::optional<StageFigures> MeasureStage(const Curve& stage);

}  // namespace qta
