#pragma once

#include "chart/chart.h"
#include "chart/series.h"
#include "evaluation/evaluation.h"

namespace qta {

struct Viewer;

// The before/after comparison chart of the evaluation: the pre-aging sweep in blue and the
// post-aging re-scan in red on one chart, with the speed range of the sweep chart and an
// acceleration scale that leaves room for the legend; each measured resonance point marked with
// a diamond in its curve's colour and each measured half-power band drawn as a dashed line at its
// level between its two crossings, with a short tick across each end. It takes the sweep chart's
// size, as its picture in the report stands beside the sweep chart's.
struct ComparisonChart {
  ComparisonChart(const Viewer& viewer, const Evaluation& evaluation);
  ComparisonChart(const ComparisonChart&) = delete;
  ComparisonChart& operator=(const ComparisonChart&) = delete;

  Series before_band;
  Series after_band;
  Series before;
  Series after;
  Series resonances;
  Chart chart;  // draws the series above in this order
};

// The acceleration axis from 0 for a highest point: its top at least 1.6 times that point, in at
// most six steps of 1, 2 or 5 times a power of ten; 0 to 1 when there is no point above 0.
Axis AccelerationAxis(double highest);

}  // namespace qta
