/*
 * Evaluate measures the pre-aging sweep over all its points, then the re-scan only over the points
 * near the pre-aging resonance, then each stage curve, and from these measures sets the six items
 * and `achieved`. EvaluateRecord turns the record's charted series into Curves and passes them to
 * Evaluate. Each item is nothing when any measure it needs is missing, and a missing item never
 * makes `achieved` true.
 */
#include "evaluation/evaluation.h"

#include <algorithm>
#include <memory>

#include "chart/series.h"
#include "display/stage_view.h"
#include "evaluation/resolution.h"
#include "viewer/viewer.h"

namespace qta {
namespace {

// The `holds` passed in is only read when `known` is true, so callers can guard their dereferences
// with `known &&`.
std::optional<bool> Compare(bool known, bool holds) {
  if (!known) return std::nullopt;
  return holds;
}

// Whether some stage with a shape has `shape`; nothing when no stage has a shape.
std::optional<bool> SomeStageIs(const std::vector<StageMeasure>& stages, StageShape shape) {
  // `found` stays empty until the first stage with a shape, then becomes false, and once true it
  // stays true: shapes Flat, RiseFlat give true for RiseFlat.
  std::optional<bool> found;
  for (const StageMeasure& stage : stages) {
    if (!stage.figures || !stage.figures->shape) continue;
    found = found.value_or(false) || stage.figures->shape == shape;
  }
  return found;
}

Curve CurveOf(const Series& series) { return {series.Xs(), series.Ys()}; }

}  // namespace

Evaluation Evaluate(const Curve& before, const Curve& after, const std::vector<Curve>& stages) {
  Evaluation e;
  e.before_points = before.Size();
  e.after_points = after.Size();
  if (before.Size() >= kSweepMinPoints) e.before = MeasureSweep(before, 0, before.Size());
  // The re-scan is measured only where the pre-aging resonance exists, and only over the index
  // range of its points inside that resonance's window.
  if (after.Size() >= kSweepMinPoints && e.before) {
    const IndexRange near = PointsWithin(after, ResonanceWindowOf(e.before->resonance_rpm));
    e.after = MeasureSweep(after, near.from, near.to);
  }
  for (const Curve& stage : stages) e.stages.push_back({stage.Size(), MeasureStage(stage)});

  EvaluationItems& items = e.items;
  items.a = SomeStageIs(e.stages, StageShape::RiseFlat);
  items.b = SomeStageIs(e.stages, StageShape::RiseFallFlat);
  const bool both = e.before && e.after;
  // Compared at the resolution the values are shown at.
  items.c =
      Compare(both, both && LessAt(kAccelerationResolution, e.before->peak_g, e.after->peak_g));
  items.d = Compare(
      both, both && LessAt(kSpeedResolution, e.after->resonance_rpm, e.before->resonance_rpm));
  // Item e needs both sweeps and both bandwidths, so its result is nothing when either band could
  // not be measured.
  const bool widths = both && e.before->bandwidth_rpm && e.after->bandwidth_rpm;
  items.e = Compare(
      widths, widths && LessAt(BandResolution(*e.before->bandwidth_rpm, *e.after->bandwidth_rpm),
                               *e.after->bandwidth_rpm, *e.before->bandwidth_rpm));
  items.f = Compare(both, both && e.after->peaks > e.before->peaks);
  e.achieved = false;
  // An item that is nothing counts as not holding here.
  for (const std::optional<bool>& item : {items.a, items.b, items.c, items.d, items.e, items.f}) {
    e.achieved = e.achieved || item.value_or(false);
  }
  return e;
}

Evaluation EvaluateRecord(const Viewer& viewer) {
  // Each stage's points kept by the series' storage rule, as ShowStage adds them.
  std::vector<std::unique_ptr<Series>> charted;
  std::vector<Curve> stages;
  for (int k = 0; k < StagesOfLoad(viewer); ++k) {
    charted.push_back(std::make_unique<Series>("stage", SeriesKind::Line, clWindowText));
    charted.back()->AddAll(ViewOfStage(viewer, k).points, clWindowText);
    stages.push_back(CurveOf(*charted.back()));
  }
  return Evaluate(CurveOf(viewer.Series1), CurveOf(viewer.Series3), stages);
}

}  // namespace qta
