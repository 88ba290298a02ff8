#include "chart/chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace qta {
namespace {

int PercentOf(int length, int percent) {
  return static_cast<int>(std::lround(length * (percent / 100.0)));
}

int WidestLabel(const std::vector<AxisLabel>& labels) {
  int widest = 0;
  for (const AxisLabel& label : labels) widest = std::max(widest, EstimatedLabelWidth(label.text));
  return widest;
}

// The plot, its maps and the left labels, on which the plot's left edge depends.
struct Frame {
  PlotMapping mapping;
  std::vector<AxisLabel> left_labels;
  int left_start = 0;
};

Frame FrameOf(const Chart& chart) {
  const int width = std::clamp(chart.width, 0, kMaxChartSide);
  const int height = std::clamp(chart.height, 0, kMaxChartSide);
  Frame frame;
  PixelRect& plot = frame.mapping.plot;

  // Top and bottom first: the left labels, and so the plot's left edge, depend on the height.
  plot.top = PercentOf(height, kMarginTopPercent) + kFrameWidth;
  const int bottom_end =
      height - PercentOf(height, kMarginBottomPercent + kBottomAxisOffsetPercent);
  plot.bottom =
      bottom_end - 1 -
      (kFrameWidth + kTickLength + kTextGap + kLabelLineHeight + kTextGap + kBottomTitleLineHeight);
  plot.bottom = std::max(plot.bottom, plot.top);
  frame.mapping.y_map = PixelMap(chart.left.Minimum(), chart.left.Maximum(), plot.bottom, plot.top);
  frame.left_labels = AxisLabels(chart.left, frame.mapping.y_map, AxisSide::Left);

  frame.left_start = PercentOf(width, kMarginLeftPercent + kLeftAxisOffsetPercent);
  const int label_width = WidestLabel(frame.left_labels);
  plot.left =
      frame.left_start + kLeftTitleLineHeight + kTextGap + label_width + kTextGap + kFrameWidth;
  plot.right = width - PercentOf(width, kMarginRightPercent) - 1 - kFrameWidth;
  plot.right = std::max(plot.right, plot.left);
  frame.mapping.x_map =
      PixelMap(chart.bottom.Minimum(), chart.bottom.Maximum(), plot.left, plot.right);
  return frame;
}

}  // namespace

ChartLayout LayOut(const Chart& chart) {
  Frame frame = FrameOf(chart);
  ChartLayout layout;
  layout.plot = frame.mapping.plot;
  layout.x_map = frame.mapping.x_map;
  layout.y_map = frame.mapping.y_map;
  layout.left_labels = std::move(frame.left_labels);
  layout.bottom_labels = AxisLabels(chart.bottom, layout.x_map, AxisSide::Bottom);

  const PixelRect& plot = layout.plot;
  layout.tick_top = plot.bottom + 1 + kFrameWidth;
  layout.bottom_label_top = layout.tick_top + kTickLength + kTextGap;
  const int title_top = layout.bottom_label_top + kLabelLineHeight + kTextGap;
  layout.bottom_title = {plot.left, title_top, plot.right, title_top + kBottomTitleLineHeight - 1};
  layout.left_label_right = plot.left - kFrameWidth - kTextGap - 1;
  layout.left_title = {frame.left_start, plot.top, frame.left_start + kLeftTitleLineHeight - 1,
                       plot.bottom};
  return layout;
}

PlotMapping MapPlot(const Chart& chart) { return FrameOf(chart).mapping; }

PixelRect PlotArea(const Chart& chart) { return MapPlot(chart).plot; }

int XPixel(const Chart& chart, double x) { return MapPlot(chart).x_map(x); }

int YPixel(const Chart& chart, double y) { return MapPlot(chart).y_map(y); }

}  // namespace qta
