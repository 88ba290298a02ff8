#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/axis_labels.h"
#include "chart/pixel_map.h"
#include "chart/view_range.h"

namespace qta {

// A rectangle in a chart's client pixels; right and bottom are inside the rectangle.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where everything of a chart stands at one size and one set of axis views.
struct ChartLayout {
  PixelRect
      plot;  // inside the frame: the minimum of each view on one edge, the maximum on the other
  PixelMap x_map;
  PixelMap y_map;
  std::vector<AxisLabel> bottom_labels;
  std::vector<AxisLabel> left_labels;
  int tick_top = 0;          // first row of the bottom axis's ticks
  int bottom_label_top = 0;  // top row of the bottom labels, each centred on its pixel
  int left_label_right = 0;  // right column of the left labels, each centred on its pixel
  // The bands kept for the titles, each centred on the plot: the horizontal title's rows (it may
  // use the chart's width) and the vertical title's columns (it reads upwards).
  PixelRect bottom_title;
  PixelRect left_title;
};

// What a chart's layout is computed from: its size and each axis's view, range, label step and
// label pattern. The titles take fixed room, so they are not among them.
struct LayoutInputs {
  struct Scale {
    ValueRange view;
    ValueRange range;
    double increment = 0;
    std::string pattern;
    friend bool operator==(const Scale&, const Scale&) = default;
  };
  int width = 0;
  int height = 0;
  Scale bottom;
  Scale left;
  friend bool operator==(const LayoutInputs&, const LayoutInputs&) = default;
};

// A chart's layout together with the inputs it was computed from.
struct KeptLayout {
  std::optional<LayoutInputs> inputs;
  ChartLayout layout;
};

}  // namespace qta
