#pragma once

#include <string>
#include <vector>

#include "chart/axis.h"
#include "chart/chart_layout.h"
#include "chart/series.h"

namespace qta {

// One row of a chart's legend: a sample of the series as it is drawn, and its text.
struct LegendEntry {
  const Series* series;
  std::string text;
};

// One chart: its axes, its series in drawing order (later ones on top) and its size on screen.
// The series themselves belong to the viewer.
struct Chart {
  Chart(std::string name, Axis bottom, Axis left)
      : name(std::move(name)), bottom(std::move(bottom)), left(std::move(left)) {}
  Chart(const Chart&) = delete;
  Chart& operator=(const Chart&) = delete;

  std::string name;
  Axis bottom;
  Axis left;
  std::vector<Series*> series;
  std::vector<LegendEntry> legend;  // drawn in the plot's top right corner; none when empty
  int width = 640;                  // client size in pixels
  int height = 400;
  Cursor cursor = Cursor::Default;  // the cursor shown after the last mouse move
  // The layout last computed, kept by LayOut (chart_geometry.h) until the size or an axis changes.
  mutable KeptLayout kept_layout;
};

}  // namespace qta
