#pragma once

#include <memory>

#include "chart/chart.h"

namespace qta {

// What the operator does to a chart's view, in the chart's client pixels. Each changes only the
// axes' views (see Axis), through the layout's pixel maps; the charts' series, ranges and size
// stay. Each returns whether the view changed.

enum class ZoomAxes { Both, Horizontal, Vertical };

// A zoom rectangle narrower or lower than this, in pixels, is taken for a slip of the hand.
inline constexpr int kLeastZoomRectangle = 4;

// Zooms by `factor` (below 1 in, above 1 out) about the pixel (px, py), whose values stay where
// they are; a pixel off the plot counts as the nearest pixel on it. A zoom in stops at the axis's
// least view width; a zoom out comes back through the views zoomed in from, ends at home, and keeps
// the view within the axis's range and the curves' extent.
bool ZoomAbout(Chart& chart, int px, int py, double factor, ZoomAxes axes = ZoomAxes::Both);

// Zooms by `factor` with the middle of the curve on view in the view's middle: on each axis, the
// middle of the extent of the curves' points within the horizontal view (of all points where none
// is within it; the view's middle on a chart without curve points), as far as the axis's range
// and the curves' extent let the view move; so the curve stays in view, however far it zooms in.
// As ZoomAbout, a zoom in stops at the least width and a zoom out comes back through the views
// zoomed in from.
bool ZoomAboutCurves(Chart& chart, double factor);

// Zooms into the rectangle between the pixels (x0, y0) and (x1, y1), cut to the plot. One less
// than kLeastZoomRectangle pixels wide or high changes nothing.
bool ZoomToRectangle(Chart& chart, int x0, int y0, int x1, int y1);

// Moves what the plot shows by (dx, dy) pixels, as a drag does; only the axes that are zoomed
// move, and a view stops kViewMarginShare of its width past the ends of the curves (of the
// axis's range on a chart without curve points).
bool PanByPixels(Chart& chart, int dx, int dy);

// The vertical view fitted to the points of the line series within the horizontal view
// (FittedRange; the flat case with a margin of kViewMarginShare of the axis's range); home where
// no point lies in view. The fitted view starts afresh (Axis::FitTo): a zoom out widens it.
bool FitVertical(Chart& chart);

// Both views home.
bool HomeView(Chart& chart);

// Whether either axis is away from home.
bool IsZoomed(const Chart& chart);

// A chart that draws as `chart` does at home: the same name, size, legend and series (still
// `chart`'s own), its axes at their ranges. The report and saved pictures draw it.
std::unique_ptr<Chart> ChartAtHome(const Chart& chart);

}  // namespace qta
