/*
 * Maps axis values to client pixels over a plot rectangle set by fixed margins of the chart's
 * size.
 */
#include "display/chart_geometry.h"

#include <cmath>

namespace qta {

// Provisional: the chart component replaces this with its real layout.
PixelRect PlotArea(const Chart& chart) {
  return {chart.width / 10, chart.height / 10, chart.width - 10, chart.height - chart.height / 10};
}

int XPixel(const Chart& chart, double x) {
  const PixelRect r = PlotArea(chart);
  const double span = chart.bottom.Maximum() - chart.bottom.Minimum();
  // Linear in the bottom axis: on a 640 x 400 chart with the axis from 0 to 100, x 50 gives 64 +
  // round(0.5 x 566) = 347.
  return r.left + static_cast<int>(std::lround((x - chart.bottom.Minimum()) / span * (r.right - r.left)));
}

int YPixel(const Chart& chart, double y) {
  const PixelRect r = PlotArea(chart);
  const double span = chart.left.Maximum() - chart.left.Minimum();
  return r.bottom - static_cast<int>(std::lround((y - chart.left.Minimum()) / span * (r.bottom - r.top)));
}

int HitTest(const Chart&, const Series&, int, int) { return -1; }

}  // namespace qta
