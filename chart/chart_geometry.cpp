/*
 * Lays out a chart's plot rectangle, axis label positions and title boxes from its pixel size and
 * its two axes. The result is kept in the chart's kept_layout and recomputed only when a layout
 * input changes. The vertical extent is computed first because the left labels depend on it. The
 * widest estimated left label then sets the plot's left edge, and only after that are the bottom
 * labels placed.
 */
#include "chart/chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace qta {
namespace {

int PercentOf(int length, int percent) {
  // Rounds half away from zero: 10 percent of 640 gives 64.
  return static_cast<int>(std::lround(length * (percent / 100.0)));
}

int WidestLabel(const std::vector<AxisLabel>& labels) {
  int widest = 0;
  // With no labels the widest is 0, so the left edge then reserves room only for the title, the
  // gaps and the frame.
  for (const AxisLabel& label : labels) widest = std::max(widest, EstimatedLabelWidth(label.text));
  return widest;
}

LayoutInputs::Scale ScaleOf(const Axis& axis) {
  return {axis.View(), axis.Range(), axis.Increment(), axis.Pattern()};
}

PixelMap MapOf(const Axis& axis, int pixel_at_minimum, int pixel_at_maximum) {
  const ValueRange view = axis.View();
  return PixelMap(view.minimum, view.maximum, pixel_at_minimum, pixel_at_maximum);
}

ChartLayout Compute(const Chart& chart) {
  // Sizes are clamped, so a negative width or height lays out as 0.
  const int width = std::clamp(chart.width, 0, kMaxChartSide);
  const int height = std::clamp(chart.height, 0, kMaxChartSide);
  ChartLayout layout;
  PixelRect& plot = layout.plot;

  // Top and bottom first: the left labels, and so the plot's left edge, depend on the height.
  plot.top = PercentOf(height, kMarginTopPercent) + kFrameWidth;
  const int bottom_end =
      height - PercentOf(height, kMarginBottomPercent + kBottomAxisOffsetPercent);
  plot.bottom =
      bottom_end - 1 -
      (kFrameWidth + kTickLength + kTextGap + kLabelLineHeight + kTextGap + kBottomTitleLineHeight);
  // On a chart too short for its margins, the plot shrinks to a single row instead of turning
  // upside down.
  plot.bottom = std::max(plot.bottom, plot.top);
  // The minimum maps to the bottom edge, so values grow upward.
  layout.y_map = MapOf(chart.left, plot.bottom, plot.top);
  layout.left_labels = AxisLabels(chart.left, layout.y_map, AxisSide::Left);

  const int left_start = PercentOf(width, kMarginLeftPercent + kLeftAxisOffsetPercent);
  plot.left = left_start + kLeftTitleLineHeight + kTextGap + WidestLabel(layout.left_labels) +
              kTextGap + kFrameWidth;
  plot.right = width - PercentOf(width, kMarginRightPercent) - 1 - kFrameWidth;
  plot.right = std::max(plot.right, plot.left);
  layout.x_map = MapOf(chart.bottom, plot.left, plot.right);
  layout.bottom_labels = AxisLabels(chart.bottom, layout.x_map, AxisSide::Bottom);

  layout.tick_top = plot.bottom + 1 + kFrameWidth;
  layout.bottom_label_top = layout.tick_top + kTickLength + kTextGap;
  const int title_top = layout.bottom_label_top + kLabelLineHeight + kTextGap;
  layout.bottom_title = {plot.left, title_top, plot.right, title_top + kBottomTitleLineHeight - 1};
  layout.left_label_right = plot.left - kFrameWidth - kTextGap - 1;
  layout.left_title = {left_start, plot.top, left_start + kLeftTitleLineHeight - 1, plot.bottom};
  return layout;
}

}  // namespace

const ChartLayout& LayOut(const Chart& chart) {
  LayoutInputs inputs{chart.width, chart.height, ScaleOf(chart.bottom), ScaleOf(chart.left)};
  KeptLayout& kept = chart.kept_layout;
  // The inputs cover the size and each axis's view, range, step and pattern; any difference
  // recomputes the whole layout.
  if (kept.inputs != inputs) {
    kept.layout = Compute(chart);
    kept.inputs = std::move(inputs);
  }
  // The reference points into the chart, and its contents change on the next call whose inputs
  // differ.
  return kept.layout;
}

PixelRect PlotArea(const Chart& chart) { return LayOut(chart).plot; }

int XPixel(const Chart& chart, double x) { return LayOut(chart).x_map(x); }

int YPixel(const Chart& chart, double y) { return LayOut(chart).y_map(y); }

}  // namespace qta
