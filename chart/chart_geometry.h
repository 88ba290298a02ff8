#pragma once

#include <vector>

#include "chart/axis_labels.h"
#include "chart/chart.h"
#include "chart/pixel_map.h"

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

// The look's fixed measures, in pixels or in percent of the chart's width or height.
inline constexpr int kMarginTopPercent = 5;
inline constexpr int kMarginLeftPercent = 2;
inline constexpr int kMarginRightPercent = 4;
inline constexpr int kMarginBottomPercent = 0;
// An axis offset moves the axis with its texts towards the plot (positive) or away from it, and
// the plot gives way: the bottom axis is lifted 3 % of the height, the left axis moved 1 % of
// the width towards the chart's edge, so nothing of an axis ever lies on the plot.
inline constexpr int kBottomAxisOffsetPercent = 3;
inline constexpr int kLeftAxisOffsetPercent = -1;
inline constexpr int kFrameWidth = 2;  // drawn just outside the plot rectangle
inline constexpr int kTickLength = 7;  // bottom axis; the left axis has no ticks
inline constexpr int kTextGap = 2;     // between ticks, labels, titles and the frame
// Larger charts are laid out as if of this size; no screen or picture is this large.
inline constexpr int kMaxChartSide = 1 << 15;

// Where everything of a chart stands at its current size.
struct ChartLayout {
  PixelRect
      plot;  // inside the frame: the minimum of each axis on one edge, the maximum on the other
  PixelMap x_map;
  PixelMap y_map;
  std::vector<AxisLabel> bottom_labels;
  std::vector<AxisLabel> left_labels;
  int tick_top = 0;          // first row of the bottom axis's ticks
  int bottom_label_top = 0;  // top row of the bottom labels, each centred on its pixel
  int left_label_right = 0;  // right column of the left labels, each centred on its pixel
  PixelRect bottom_title;    // the horizontal title, centred in this box
  PixelRect left_title;      // the vertical title reading upwards, centred in this box
};

// Laid out from the chart's size and axes alone, with the fixed text extents of axis_labels.h.
ChartLayout LayOut(const Chart& chart);

// The part of the layout that pixel positions and the hit test need.
struct PlotMapping {
  PixelRect plot;
  PixelMap x_map;
  PixelMap y_map;
};
PlotMapping MapPlot(const Chart& chart);

// The plot rectangle of a chart at its current size: what the axis ranges map onto.
PixelRect PlotArea(const Chart& chart);

// Whole-pixel positions of an x or a y value in the chart's client coordinates: the minimum at the
// left or bottom edge of the plot, the maximum at the right or top edge; y pixels grow downwards.
int XPixel(const Chart& chart, double x);
int YPixel(const Chart& chart, double y);

// The index of the point of `series` under the pixel (mx, my), or -1. The points taken run from
// the first whose x is not below the horizontal minimum to the first whose x is not below the
// maximum (or the last). The first of them, in index order, whose own pixel is the mouse's
// answers with its index; one whose segment from the previous point lies under the mouse answers
// with the previous point's index. A segment lies under the mouse when the mouse is less than
// one pixel from its line, measured along its shorter direction, and between its ends along each
// direction in which they differ. Found by bisection on the ascending x, in O(log n) plus the
// points in the mouse's pixel column.
int HitTest(const Chart& chart, const Series& series, int mx, int my);

// The cursor the chart shows with the mouse at (mx, my): that of the first series, in drawing
// order, whose cursor is set and which has a point or segment under the mouse; the chart's
// default cursor elsewhere.
Cursor CursorUnderMouse(const Chart& chart, int mx, int my);

}  // namespace qta
