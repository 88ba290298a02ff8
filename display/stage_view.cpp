/*
 * Reads one stage's block from Work_Data through the bounds held in Stage_Span and turns it into a
 * StageView.
 */
#include "display/stage_view.h"

#include <algorithm>
#include <cstdint>

#include "viewer/viewer.h"

namespace qta {

StageView ViewOfStage(const Viewer& v, int k) {
  StageView stage;
  if (k < 0 || k >= kStageCapacity) return stage;
  const std::int32_t start = std::clamp(v.Stage_Span[2 * k], 0, kWorkCapacity);
  const std::int32_t end = std::clamp(v.Stage_Span[2 * k + 1], start, kWorkCapacity);
  stage.end = start;
  // A block starts with time and then speed; with fewer than two values the view is empty and ends
  // at its start.
  if (end - start < 2) return stage;

  stage.time = v.Work_Data[start];
  stage.speed = v.Work_Data[start + 1];
  std::int32_t pos = start + 2;
  stage.points.reserve((end - pos) / 2);
  // A trailing odd value is dropped: a block from 10 to 17 yields pairs at 12 and 14, and end 16.
  for (; pos + 1 < end; pos += 2) {
    stage.points.push_back({v.Work_Data[pos] * 0.5, v.Work_Data[pos + 1] * 0.01});
  }
  stage.end = pos;
  return stage;
}

int StagesOfLoad(const Viewer& v) {
  return static_cast<int>(
      std::clamp<std::int64_t>(std::int64_t{v.Stage_Count} - 1, 0, kStageCapacity));
}

void DrawStageCurve(const StageView& stage, Series& curve) {
  curve.AddAll(stage.points, clWindowText);
}

}  // namespace qta
