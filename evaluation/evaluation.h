#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "evaluation/curve.h"
#include "evaluation/stage_measures.h"
#include "evaluation/sweep_measures.h"

namespace qta {

struct Viewer;

// The six items of the parameter-curve observation method (JB/T 5926-2005, 5.1), each true,
// false, or nothing when its inputs could not be measured.
struct EvaluationItems {
  std::optional<bool> a;  // some aging curve rises, then flattens
  std::optional<bool> b;  // some aging curve rises, falls, then flattens
  // c to e compare at the resolution of resolution.h: 0.01 G, 1 rpm (bands under 10 rpm 0.1 rpm).
  std::optional<bool> c;  // the post-aging peak acceleration is higher
  std::optional<bool> d;  // the post-aging resonance speed is lower
  std::optional<bool> e;  // the post-aging half-power band is narrower
  std::optional<bool> f;  // the resonance peak has split (more peaks after aging)
};

struct StageMeasure {
  std::size_t points = 0;
  std::optional<StageFigures> figures;  // nothing below 5 points
};

struct Evaluation {
  std::size_t before_points = 0;
  std::size_t after_points = 0;
  // Nothing for a sweep of fewer than 3 points; the re-scan also without a pre-aging resonance
  // or without a point within 15 % of its speed.
  std::optional<SweepMeasure> before;
  std::optional<SweepMeasure> after;
  std::vector<StageMeasure> stages;
  EvaluationItems items;
  bool achieved = false;  // some item is true
};

// The evaluation of a pre-aging sweep, a post-aging re-scan and the aging curves, each with its x
// values ascending.
Evaluation Evaluate(const Curve& before, const Curve& after, const std::vector<Curve>& stages);

// The evaluation of the record on view, its curves as charted: Series1, Series3 and each stage of
// the load as ShowStage draws it.
Evaluation EvaluateRecord(const Viewer& viewer);

}  // namespace qta
