#pragma once

#include "display/chart.h"

namespace qta {

// A rectangle in a chart's client pixels; right and bottom are inside the rectangle.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The plot rectangle of a chart at its current size: what the axis ranges map onto.
PixelRect PlotArea(const Chart& chart);

// Whole-pixel positions of an x or a y value in the chart's client coordinates: the minimum at the
// left or bottom edge of the plot, the maximum at the right or top edge; y pixels grow downwards.
int XPixel(const Chart& chart, double x);
int YPixel(const Chart& chart, double y);

// The index of the point of `series` under the pixel (mx, my), or -1: a point's own pixel, or a
// segment under the mouse reporting its left end.
int HitTest(const Chart& chart, const Series& series, int mx, int my);

}  // namespace qta
