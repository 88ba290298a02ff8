#pragma once

#include <cstdint>
#include <vector>

#include "chart/series.h"

namespace qta {

struct Viewer;

// One aging stage as the aging chart shows it, read from its block in Work_Data.
struct StageView {
  double time = 0;                       // aging time in minutes
  double speed = 0;                      // aging speed in r/min
  std::vector<Series::NewPoint> points;  // x in seconds, y in G, in stored order
  std::int32_t end = 0;                  // the position just after the block's last pair
};

// Stage k (counted from 0) from the stage table: its time, its speed and a point for each stored
// pair (time value x 0.5 s, acceleration value x 0.01 G). A stage with an empty block, or outside
// the stage table, has time 0, speed 0 and no points. Reads nothing outside Work_Data.
StageView ViewOfStage(const Viewer& viewer, int k);

// The number of stages of the load: Stage_Count - 1, within 0 and the stage table's size.
int StagesOfLoad(const Viewer& viewer);

// Adds the stage's points to `curve` as ShowStage draws them into Series20: by the series'
// storage rule, in the window's text colour.
void DrawStageCurve(const StageView& stage, Series& curve);

}  // namespace qta
