#pragma once

#include "chart/chart.h"

namespace qta {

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

// The chart's layout at its current size and axis views, with the fixed text extents of
// axis_labels.h. It is computed once and kept in the chart until the size or an axis changes,
// so that drawing, the hit test and the readouts share one layout. The reference stays valid as
// long as the chart; it shows the layout of the chart's latest size and axes.
const ChartLayout& LayOut(const Chart& chart);

// The plot rectangle of a chart at its current size: what the axis views map onto.
PixelRect PlotArea(const Chart& chart);

// Whole-pixel positions of an x or a y value in the chart's client coordinates: the view's minimum
// at the left or bottom edge of the plot, its maximum at the right or top edge; y pixels grow
// downwards.
int XPixel(const Chart& chart, double x);
int YPixel(const Chart& chart, double y);

// The index of the point of `series` under the pixel (mx, my) of the chart laid out as `layout`,
// or -1. The points taken run from the first whose x is not below the horizontal view's minimum to
// the first whose x is not below its maximum (or the last). The first of them, in index order,
// whose own pixel is the mouse's answers with its index; one whose segment from the previous point
// lies under the mouse answers with the previous point's index. A segment lies under the mouse when
// the mouse is less than one pixel from its line, measured along its shorter direction, and between
// its ends along each direction in which they differ. Found by bisection on the ascending x, in
// O(log n) plus the points in the mouse's pixel column.
int HitTest(const Chart& chart, const ChartLayout& layout, const Series& series, int mx, int my);

// The cursor the chart shows with the mouse at (mx, my): that of the first series, in drawing
// order, whose cursor is set and which has a point or segment under the mouse; the chart's
// default cursor elsewhere.
Cursor CursorUnderMouse(const Chart& chart, const ChartLayout& layout, int mx, int my);

}  // namespace qta
